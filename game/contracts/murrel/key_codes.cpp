/*
 * Maps SDL key symbols to the library's key codes and labels, and names gamepad codes for the
 * control settings. Every lookup scans the constant table linearly and takes the first match. A
 * file-level SDL key chosen by SetScreenshotKey is remapped at play time: PlayKeyCodeOf reports it
 * as key::F12 and PlaySecondKeyCodeOf suppresses its second code. Lookup by SDL key is
 * unambiguous, because each SDL key appears once. Lookup by code or label returns the first of the
 * entries that share it.
 */
#include "murrel/key_codes.h"

#include <strings.h>

namespace murrel {
namespace {

// Some codes occur twice (Alt, Enter, Shift, Ctrl) so that both physical keys raise the same code
// with the same label; the third field gives a key a second code, as P does.
constexpr KeyCodeEntry kTable[] = {
    {0x01, SDLK_F1, 0, "F1"},          {0x02, SDLK_F2, 0, "F2"},
    {0x03, SDLK_F3, 0, "F3"},          {0x04, SDLK_F4, 0, "F4"},
    {0x05, SDLK_F5, 0, "F5"},          {0x06, SDLK_F6, 0, "F6"},
    {0x07, SDLK_F7, 0, "F7"},          {0x08, SDLK_F8, 0, "F8"},
    {0x09, SDLK_F9, 0, "F9"},          {0x0A, SDLK_F10, 0, "F10"},
    {0x0B, SDLK_F11, 0, "F11"},        {0x0C, SDLK_F12, 0, "F12"},
    {0x10, SDLK_TAB, 0, "Tab"},        {0x11, SDLK_BACKSPACE, 0, "Backspace"},
    {0x12, SDLK_INSERT, 0, "Insert"},  {0x13, SDLK_DELETE, 0, "Delete"},
    {0x14, SDLK_HOME, 0, "Home"},      {0x15, SDLK_END, 0, "End"},
    {0x16, SDLK_PAGEUP, 0, "Page Up"}, {0x17, SDLK_PAGEDOWN, 0, "Page Down"},
    {0x18, SDLK_CAPSLOCK, 0, "Caps Lock"},
    {0x19, SDLK_PRINTSCREEN, 0, "Print Screen"},
    {0x1A, SDLK_SCROLLLOCK, 0, "Scroll Lock"},
    {0x1B, SDLK_NUMLOCKCLEAR, 0, "Num Lock"},
    {0x20, SDLK_SPACE, 0, "Space"},    {0x27, SDLK_QUOTE, 0, "'"},
    {0x2C, SDLK_COMMA, 0, ","},        {0x2D, SDLK_MINUS, 0, "-"},
    {0x2E, SDLK_PERIOD, 0, "."},       {0x2F, SDLK_SLASH, 0, "/"},
    {0x30, SDLK_0, 0, "0"},            {0x31, SDLK_1, 0, "1"},
    {0x32, SDLK_2, 0, "2"},            {0x33, SDLK_3, 0, "3"},
    {0x34, SDLK_4, 0, "4"},            {0x35, SDLK_5, 0, "5"},
    {0x36, SDLK_6, 0, "6"},            {0x37, SDLK_7, 0, "7"},
    {0x38, SDLK_8, 0, "8"},            {0x39, SDLK_9, 0, "9"},
    {0x3B, SDLK_SEMICOLON, 0, ";"},    {0x3D, SDLK_EQUALS, 0, "="},
    {0x40, SDLK_LALT, 0, "Alt"},       {0x40, SDLK_RALT, 0, "Alt"},
    {0x43, SDLK_ESCAPE, 0, "Esc"},     {0x44, SDLK_DOWN, 0, "Down"},
    {0x45, SDLK_RETURN, 0, "Enter"},   {0x45, SDLK_KP_ENTER, 0, "Enter"},
    {0x4C, SDLK_LEFT, 0, "Left"},      {0x52, SDLK_RIGHT, 0, "Right"},
    {0x53, SDLK_LSHIFT, 0, "Shift"},   {0x53, SDLK_RSHIFT, 0, "Shift"},
    {0x55, SDLK_UP, 0, "Up"},          {0x5B, SDLK_LEFTBRACKET, 0, "["},
    {0x5C, SDLK_BACKSLASH, 0, "\\"},   {0x5D, SDLK_RIGHTBRACKET, 0, "]"},
    {0x5E, SDLK_LCTRL, 0, "Ctrl"},     {0x5E, SDLK_RCTRL, 0, "Ctrl"},
    {0x60, SDLK_BACKQUOTE, 0, "`"},
    {0x61, SDLK_a, 0, "A"},            {0x62, SDLK_b, 0, "B"},
    {0x63, SDLK_c, 0, "C"},            {0x64, SDLK_d, 0, "D"},
    {0x65, SDLK_e, 0, "E"},            {0x66, SDLK_f, 0, "F"},
    {0x67, SDLK_g, 0, "G"},            {0x68, SDLK_h, 0, "H"},
    {0x69, SDLK_i, 0, "I"},            {0x6A, SDLK_j, 0, "J"},
    {0x6B, SDLK_k, 0, "K"},            {0x6C, SDLK_l, 0, "L"},
    {0x6D, SDLK_m, 0, "M"},            {0x6E, SDLK_n, 0, "N"},
    {0x6F, SDLK_o, 0, "O"},            {0x70, SDLK_p, 0x8D, "P"},
    {0x71, SDLK_q, 0, "Q"},            {0x72, SDLK_r, 0, "R"},
    {0x73, SDLK_s, 0, "S"},            {0x74, SDLK_t, 0, "T"},
    {0x75, SDLK_u, 0, "U"},            {0x76, SDLK_v, 0, "V"},
    {0x77, SDLK_w, 0, "W"},            {0x78, SDLK_x, 0, "X"},
    {0x79, SDLK_y, 0, "Y"},            {0x7A, SDLK_z, 0, "Z"},
    {0x80, SDLK_KP_0, 0, "Pad 0"},     {0x81, SDLK_KP_1, 0, "Pad 1"},
    {0x82, SDLK_KP_2, 0, "Pad 2"},     {0x83, SDLK_KP_3, 0, "Pad 3"},
    {0x84, SDLK_KP_4, 0, "Pad 4"},     {0x85, SDLK_KP_5, 0, "Pad 5"},
    {0x86, SDLK_KP_6, 0, "Pad 6"},     {0x87, SDLK_KP_7, 0, "Pad 7"},
    {0x88, SDLK_KP_8, 0, "Pad 8"},     {0x89, SDLK_KP_9, 0, "Pad 9"},
    {0x8A, SDLK_KP_PERIOD, 0, "Pad ."}, {0x8B, SDLK_KP_PLUS, 0, "Pad +"},
    {0x8C, SDLK_KP_MINUS, 0, "Pad -"}, {0x8D, SDLK_PAUSE, 0, "Pause"},
    {0x8E, SDLK_KP_MULTIPLY, 0, "Pad *"}, {0x8F, SDLK_KP_DIVIDE, 0, "Pad /"},
};

// Indexed by a gamepad code minus kPadBase. Entries 0 to 20 follow SDL's controller button order,
// 21 to 31 are unused (null, shown as "?"), and the last six sit at kJoyLeft through
// kJoyRightTrigger, giving kJoyButtons entries in all.
constexpr const char* kPadNames[kJoyButtons] = {
    "Pad A", "Pad B", "Pad X", "Pad Y", "Pad Back", "Pad Guide", "Pad Start", "Pad L-Stick",
    "Pad R-Stick", "Pad LB", "Pad RB", "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad Misc",
    "Pad Paddle 1", "Pad Paddle 2", "Pad Paddle 3", "Pad Paddle 4", "Pad Touchpad", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Pad Left", "Pad Right", "Pad Up", "Pad Down", "Pad LT", "Pad RT"};

// Shared by SetScreenshotKey and both Play functions; with the default F12, PlayKeyCodeOf behaves
// exactly like KeyCodeOf.
SDL_Keycode screenshotKey = SDLK_F12;

// Returns the first entry for the SDL key, or null for keys the table does not list, which then
// raise no code.
const KeyCodeEntry* FindKey(SDL_Keycode key) {
  for (const KeyCodeEntry& entry : kTable)
    if (entry.key == key) return &entry;
  return nullptr;
}

}  // namespace

std::span<const KeyCodeEntry> KeyCodeTable() { return kTable; }

int KeyCodeOf(SDL_Keycode key) {
  const KeyCodeEntry* entry = FindKey(key);
  return entry ? entry->code : 0;
}

int SecondKeyCodeOf(SDL_Keycode key) {
  const KeyCodeEntry* entry = FindKey(key);
  return entry ? entry->alsoCode : 0;
}

// Because the first match wins, "shift" finds the left Shift entry and "alt" the left Alt entry.
const KeyCodeEntry* KeyByLabel(const char* label) {
  for (const KeyCodeEntry& entry : kTable)
    if (strcasecmp(entry.name, label) == 0) return &entry;
  return nullptr;
}

// Stores the matched entry's SDL key, so choosing "Shift" makes only the left Shift key the
// screenshot key.
bool SetScreenshotKey(const char* label) {
  const KeyCodeEntry* entry = KeyByLabel(label);
  if (entry != nullptr) screenshotKey = entry->key;
  return entry != nullptr;
}

// With Tab chosen, Tab raises key::F12 instead of 0x10. F12 itself still raises key::F12 through
// the table, since its code is 0x0C.
int PlayKeyCodeOf(SDL_Keycode key) { return key == screenshotKey ? key::F12 : KeyCodeOf(key); }

// The screenshot key raises no second code, so choosing P makes it raise F12 only and not Pause.
int PlaySecondKeyCodeOf(SDL_Keycode key) { return key == screenshotKey ? 0 : SecondKeyCodeOf(key); }

const char* KeyCodeName(int code) {
  // Pad codes are checked first; a code from kPadBase + kJoyButtons on falls through to the key
  // table, finds no entry and gets "?".
  if (code >= kPadBase && code < kPadBase + kJoyButtons)
    return kPadNames[code - kPadBase] ? kPadNames[code - kPadBase] : "?";
  for (const KeyCodeEntry& entry : kTable)
    if (entry.code == code) return entry.name;
  return "?";
}

}  // namespace murrel
