/*
 * Shows the platform core's message boxes with SDL and answers the core's questions about the
 * window and the display from SDL's state. ButtonsFor turns a box type into a button set, an icon
 * kind and the answers Return and Escape give. ShowMessageBox builds SDL's button list from that,
 * converts both texts with AnsiToUtf8 and maps the pressed button, or a dismissal, to an answer.
 * The quit and window queries go straight to the window and queue functions, and InstallBackend
 * registers one static instance as the core's backend.
 */
#include "talvek/sdl/backend.h"

#include "talvek/plat/text.h"
#include "talvek/sdl/window.h"

namespace plat::sdl {
namespace {

// Button labels; an answer outside the seven known ids is labelled "?".
const char* ButtonText(int answer) {
  switch (answer) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    default: return "?";
  }
}

Uint32 IconFlags(UINT type) {
  // Only the icon bits count: error and exclamation get their SDL kinds, and any other icon, or
  // none, shows as information.
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// Escape answers Cancel where there is one, No for yes/no, and OK for a lone OK.
int EscapeAnswer(const MessageBoxButtons& buttons) {
  // Cancel is looked for before No, so Yes/No/Cancel escapes to Cancel. Abort/Retry/Ignore has
  // neither and more than one button, so it gets 0 and no Escape button.
  for (int i = 0; i < buttons.count; ++i)
    if (buttons.answers[i] == IDCANCEL) return IDCANCEL;
  for (int i = 0; i < buttons.count; ++i)
    if (buttons.answers[i] == IDNO) return IDNO;
  return buttons.count == 1 ? buttons.answers[0] : 0;
}

}  // namespace

MessageBoxButtons ButtonsFor(UINT type) {
  // Indexed by the box type's button bits. Zeros pad the short sets and are dropped below, so set
  // 1 gives a count of 2, with OK and then Cancel.
  static const int kSets[][3] = {{IDOK, 0, 0},         {IDOK, IDCANCEL, 0},
                                 {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                 {IDYES, IDNO, 0},     {IDRETRY, IDCANCEL, 0}};
  UINT set = type & MB_TYPEMASK;
  // An out-of-range set falls back to a lone OK rather than reading past the table.
  if (set > 5) set = 0;
  MessageBoxButtons buttons;
  buttons.flags = IconFlags(type);
  for (int answer : kSets[set])
    if (answer) buttons.answers[buttons.count++] = answer;
  buttons.returnAnswer = plat::ui::DefaultAnswer(type);
  buttons.escapeAnswer = EscapeAnswer(buttons);
  return buttons;
}

bool SdlBackend::ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                                UINT type, int& answer) {
  // False means nothing was shown: with no video, or with the dummy or offscreen drivers, there is
  // no screen to put a box on.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)
    return false;
  MessageBoxButtons layout = ButtonsFor(type);
  SDL_MessageBoxButtonData buttons[3];
  for (int i = 0; i < layout.count; ++i) {
    Uint32 flags = 0;
    // One button may carry both flags, as a lone OK does, where Return and Escape both give OK.
    if (layout.answers[i] == layout.returnAnswer) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (layout.answers[i] == layout.escapeAnswer) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[i] = {flags, layout.answers[i], ButtonText(layout.answers[i])};
  }
  std::string utf8Text = plat::text::AnsiToUtf8(text);
  std::string utf8Caption = plat::text::AnsiToUtf8(caption);
  // With no owner given, the box is parented to the main window.
  SDL_Window* parent = SdlWindowOf(owner ? owner : MainWindow());
  SDL_MessageBoxData data{layout.flags, parent, utf8Caption.c_str(), utf8Text.c_str(),
                          layout.count, buttons, nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  // Closing the box without a button counts as Escape.
  answer = pressed > 0 ? pressed : (layout.escapeAnswer ? layout.escapeAnswer : layout.returnAnswer);
  return true;
}

HWND SdlBackend::ActiveOwner() { return MainWindow(); }

bool SdlBackend::IsMinimized(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  return sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlBackend::IsForeground(HWND window) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) return false;
  // The dummy driver never gives focus; a headless program counts as in front.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && SDL_strcmp(driver, "dummy") == 0) return true;
  return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlBackend::IsWindow(HWND window) { return plat::sdl::IsWindow(window); }

bool SdlBackend::TakePendingQuit(int& exitCode) { return plat::sdl::TakePendingQuit(exitCode); }

void SdlBackend::PostQuit(int exitCode) { PostQuitMessage(exitCode); }

void SdlBackend::DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) {
  // All three stay 0 when video is not running or display 0's mode cannot be read.
  width = height = bitsPerPixel = 0;
  SDL_DisplayMode mode;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(0, &mode) != 0) return;
  width = static_cast<unsigned>(mode.w);
  height = static_cast<unsigned>(mode.h);
  bitsPerPixel = SDL_BITSPERPIXEL(mode.format);
}

SdlBackend& InstallBackend() {
  // A function-local static, so repeated calls install the same object again.
  static SdlBackend backend;
  plat::ui::SetBackend(&backend);
  return backend;
}

}  // namespace plat::sdl
