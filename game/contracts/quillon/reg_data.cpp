/*
 * Holds the player's 16 control words. It fills them with defaults, loads and saves them through
 * the control store, and after each change passes each control's gamepad word to Vkey as its key's
 * alternate. g_stored records whether a record was loaded or saved, and First reads it to decide
 * whether defaults are needed.
 */
#include "quillon/reg_data.h"

#include "common/report.h"
#include "murrel/input.h"
#include "murrel/key_codes.h"
#include "quillon/control_store.h"

int32_t RegData::Controls[16] = {};

namespace {

constexpr int32_t kDefaultKeys[RegData::kControlCount] = {
    murrel::key::Left, murrel::key::Right, murrel::key::Up, murrel::key::Down,
    murrel::key::Ctrl, murrel::key::Space, 0x78 /* X */, 0x7A /* Z */};

constexpr int32_t kDefaultPad[RegData::kControlCount] = {
    murrel::kPadBase + murrel::kJoyLeft, murrel::kPadBase + murrel::kJoyRight,
    murrel::kPadBase + murrel::kJoyUp,   murrel::kPadBase + murrel::kJoyDown,
    murrel::kPadBase + 0 /* A */,        murrel::kPadBase + 1 /* B */,
    murrel::kPadBase + 10 /* RB */,      murrel::kPadBase + 9 /* LB */};

bool Valid(int word, int32_t value) {
  // Key words (8..15) must be 1..255. Gamepad words (0..7) may be 0 for none or lie in [kPadBase,
  // kPadBase + kJoyButtons).
  if (word >= RegData::kKeyWord) return value > 0 && value < 256;
  return value == 0 || (value >= murrel::kPadBase && value < murrel::kPadBase + murrel::kJoyButtons);
}

bool g_stored = false;

}  // namespace

int32_t RegData::DefaultWord(int word) {
  if (word < 0 || word >= 16) return 0;
  // E.g. word 9 gives kDefaultKeys[1], the Right key, and word 3 gives kPadBase + kJoyDown; out of
  // range gives 0.
  return word >= kKeyWord ? kDefaultKeys[word - kKeyWord] : kDefaultPad[word];
}

void RegData::RestoreDefaults() {
  for (int word = 0; word < 16; ++word) Controls[word] = DefaultWord(word);
}

void RegData::Init() {
  RestoreDefaults();
  g_stored = false;
}

int RegData::FromRegistry() {
  quillon::ControlWords words{};
  g_stored = quillon::LoadControlRecord(words);
  if (!g_stored) return 0;
  for (int word = 0; word < 16; ++word) {
    // Each bad word falls back to its own default alone, so one corrupt entry leaves the rest as
    // stored.
    if (Valid(word, words[static_cast<size_t>(word)])) {
      Controls[word] = words[static_cast<size_t>(word)];
    } else {
      contracts::LogProblem("control " + std::to_string(word) + " holds " +
                            std::to_string(words[static_cast<size_t>(word)]) + "; its default is used");
      Controls[word] = DefaultWord(word);
    }
  }
  ApplyAlternates();
  return 1;
}

void RegData::First() {
  if (!g_stored) RestoreDefaults();
  ApplyAlternates();
}

int RegData::ToRegistry() {
  quillon::ControlWords words{};
  for (int word = 0; word < 16; ++word) words[static_cast<size_t>(word)] = Controls[word];
  // The alternates are refreshed even when the save fails, and g_stored turns true only on
  // success.
  ApplyAlternates();
  if (!quillon::SaveControlRecord(words)) return 0;
  g_stored = true;
  return 1;
}

void RegData::Quit() { Vkey::clear_alternates(); }

void RegData::ApplyAlternates() {
  Vkey::clear_alternates();
  for (int control = 0; control < kControlCount; ++control)
    Vkey::set_alternate(Controls[kKeyWord + control], Controls[kPadWord + control]);
}
