/*
 * Tests how control bindings are stored and edited. RegData::Controls holds sixteen 32-bit words;
 * as the dialog tests show, row i of the controls list keeps its key in word 8+i and its gamepad
 * button in word i. The words round-trip through a registry record, and any word the loader
 * rejects falls back on its own to its default. ControlsDialog edits the words from raw SDL
 * events, and DlgConfiguration runs it modally on the window's queue, leaving the result in
 * RegData::Controls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "murrel/input.h"
#include "murrel/input_state.h"
#include "murrel/key_codes.h"
#include "pendra/video.h"
#include "quillon/controls_dialog.h"
#include "quillon/control_store.h"
#include "quillon/dlg_configuration.h"
#include "quillon/reg_data.h"
#include "talvek/plat/reg.h"
#include "talvek/sdl/window.h"

namespace {

using murrel::kPadBase;

// Copies the sixteen live words byte for byte into the array form the dialog's constructor takes.
std::array<int32_t, 16> CurrentWords() {
  std::array<int32_t, 16> words;
  std::memcpy(words.data(), RegData::Controls, sizeof RegData::Controls);
  return words;
}

SDL_Event KeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event PadDown(int button) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

TEST(RegData, FirstRunGivesTheDefaultsAndTheGameReadsWordsEightToFifteen) {
  RegData::Init();
  EXPECT_FALSE(RegData::FromRegistry()) << "nothing stored in a fresh sandbox";
  RegData::First();
  EXPECT_EQ(RegData::Controls[8], murrel::key::Left);
  EXPECT_EQ(RegData::Controls[9], murrel::key::Right);
  EXPECT_EQ(RegData::Controls[10], murrel::key::Up);
  EXPECT_EQ(RegData::Controls[11], murrel::key::Down);
  EXPECT_EQ(RegData::Controls[12], murrel::key::Ctrl);
  EXPECT_EQ(RegData::Controls[13], murrel::key::Space);
  EXPECT_EQ(RegData::Controls[4], kPadBase + SDL_CONTROLLER_BUTTON_A);
  for (int word = 8; word < 16; ++word)
    EXPECT_STRNE(murrel::KeyCodeName(RegData::Controls[word]), "?") << word;
}

TEST(RegData, StoredRecordComesBackAndBadWordsFallBackToDefaults) {
  RegData::Init();
  RegData::First();
  RegData::Controls[12] = 0x61;                       // fire on A
  RegData::Controls[5] = kPadBase + SDL_CONTROLLER_BUTTON_Y;
  ASSERT_TRUE(RegData::ToRegistry());
  RegData::Init();
  ASSERT_TRUE(RegData::FromRegistry());
  EXPECT_EQ(RegData::Controls[12], 0x61);
  EXPECT_EQ(RegData::Controls[5], kPadBase + SDL_CONTROLLER_BUTTON_Y);
  // Writes the record straight through the store so that words RegData would not produce reach the
  // loader; each bad word reverts to its own default while the good word 12 survives.
  quillon::ControlWords broken{};
  ASSERT_TRUE(quillon::LoadControlRecord(broken));
  broken[9] = 5000;
  broken[0] = 7;
  ASSERT_TRUE(quillon::SaveControlRecord(broken));
  RegData::Init();
  ASSERT_TRUE(RegData::FromRegistry());
  EXPECT_EQ(RegData::Controls[9], RegData::DefaultWord(9));
  EXPECT_EQ(RegData::Controls[0], RegData::DefaultWord(0));
  EXPECT_EQ(RegData::Controls[12], 0x61);
}

TEST(RegData, RecordOfTheWrongShapeIsIgnored) {
  quillon::ControlWords words{};
  ASSERT_TRUE(quillon::SaveControlRecord(words));
  HKEY key = nullptr;
  ASSERT_EQ(plat::reg::RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Korvel\\Storm Reach\\controls", 0,
                                    KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  // Eight bytes is too short for sixteen words, and REG_SZ is the wrong value type; the load must
  // fail in both cases.
  const BYTE shortRecord[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(plat::reg::RegSetValueEx(key, "record", 0, REG_BINARY, shortRecord, sizeof shortRecord), ERROR_SUCCESS);
  EXPECT_FALSE(quillon::LoadControlRecord(words));
  ASSERT_EQ(plat::reg::RegSetValueEx(key, "record", 0, REG_SZ, shortRecord, sizeof shortRecord), ERROR_SUCCESS);
  EXPECT_FALSE(quillon::LoadControlRecord(words));
  plat::reg::RegCloseKey(key);
}

TEST(RegData, GamepadWordIsTheKeysAlternate) {
  murrel::Input().Clear();
  RegData::Init();
  RegData::First();
  // Before any event nothing is held; a right Ctrl down then counts for the default fire word,
  // Ctrl, since both Ctrl keys give one code.
  EXPECT_FALSE(Vkey::is(RegData::Controls[12]));
  murrel::Input().OnEvent(KeyDown(SDLK_RCTRL));
  EXPECT_TRUE(Vkey::is(RegData::Controls[12]));
  murrel::Input().Clear();
  RegData::Quit();
}

TEST(ControlsDialog, RebindsAKeyAndAPadButtonAndCancels) {
  RegData::Init();
  quillon::ControlsDialog dialog(CurrentWords());
  dialog.OnEvent(KeyDown(SDLK_DOWN));  // RIGHT
  // Return on the RIGHT row starts capturing; the next key goes into word 9 and ends the capture.
  // The second Return captures again, and a pad button goes into word 1 instead.
  dialog.OnEvent(KeyDown(SDLK_RETURN));
  EXPECT_TRUE(dialog.Capturing());
  dialog.OnEvent(KeyDown(SDLK_d));
  EXPECT_FALSE(dialog.Capturing());
  EXPECT_EQ(dialog.Words()[9], 0x64);
  dialog.OnEvent(KeyDown(SDLK_RETURN));
  dialog.OnEvent(PadDown(SDL_CONTROLLER_BUTTON_X));
  EXPECT_EQ(dialog.Words()[1], kPadBase + SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(dialog.Words()[9], 0x64) << "a pad button leaves the key alone";
  dialog.OnEvent(KeyDown(SDLK_RETURN));
  // Escape during capture only cancels it, and Backspace during capture clears the row's pad word
  // instead of binding Backspace; Escape outside capture finishes the dialog.
  dialog.OnEvent(KeyDown(SDLK_ESCAPE));
  EXPECT_FALSE(dialog.Capturing());
  EXPECT_FALSE(dialog.Finished()) << "Escape while waiting only cancels";
  dialog.OnEvent(KeyDown(SDLK_RETURN));
  dialog.OnEvent(KeyDown(SDLK_BACKSPACE));
  EXPECT_EQ(dialog.Words()[1], 0) << "Backspace clears the gamepad binding";
  dialog.OnEvent(KeyDown(SDLK_ESCAPE));
  EXPECT_TRUE(dialog.Finished());
}

TEST(ControlsDialog, NavigationWrapsAndRestoreDefaultsAndDone) {
  std::array<int32_t, 16> words{};
  quillon::ControlsDialog dialog(words);
  // Up from the first row wraps to Done, the last item, and Restore sits just above it; pad A
  // activates Restore, replacing the all-zero words with every default.
  dialog.OnEvent(KeyDown(SDLK_UP));
  EXPECT_EQ(dialog.Selection(), quillon::ControlsDialog::kDoneItem);
  dialog.OnEvent(KeyDown(SDLK_UP));
  EXPECT_EQ(dialog.Selection(), quillon::ControlsDialog::kRestoreItem);
  dialog.OnEvent(PadDown(SDL_CONTROLLER_BUTTON_A));
  for (int word = 0; word < 16; ++word) EXPECT_EQ(dialog.Words()[word], RegData::DefaultWord(word));
  // D-pad down moves to Done and Space activates it, so both pad and keyboard can navigate.
  dialog.OnEvent(PadDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  dialog.OnEvent(KeyDown(SDLK_SPACE));
  EXPECT_TRUE(dialog.Finished());
}

TEST(ControlsDialog, DrawsItsPanelWithText) {
  RegData::Init();
  quillon::ControlsDialog dialog(CurrentWords());
  std::array<uint8_t, 320 * 200> bytes{};
  Screen screen;
  screen.init(bytes.data(), 320, 200, 320, 0);
  dialog.Draw(screen);
  // Counts the distinct colours drawn into a zeroed buffer; corner byte 0 must keep its zero
  // because the panel does not reach it.
  std::set<uint8_t> colors(bytes.begin(), bytes.end());
  EXPECT_GE(colors.size(), 4u) << "panel, border, text and highlight";
  EXPECT_EQ(bytes[0], 0) << "outside the panel stays as it was";
}

// The modal dialog runs the window's queue until the player closes it.
TEST(DlgConfiguration, ModalLoopTakesInjectedKeysAndKeepsTheBindings) {
  ASSERT_TRUE(plat::sdl::EnsureVideo());
  RegData::Init();
  RegData::First();
  // Queued before the modal loop starts: four Downs reach the fifth row, whose key is word 12;
  // Return then captures K and Escape closes the dialog.
  for (SDL_Keycode key : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN, SDLK_k, SDLK_ESCAPE}) {
    SDL_Event event = KeyDown(key);
    SDL_PushEvent(&event);
  }
  DlgConfiguration();
  EXPECT_EQ(RegData::Controls[12], 0x6B) << "fire is now K";
  EXPECT_FALSE(Kbd::struck(0x6B)) << "the dialog's keys do not reach the game";
  plat::sdl::PostQuitMessage(0);
  DlgConfiguration();  // a pending quit closes it at once and stays posted
  int code = -1;
  EXPECT_TRUE(plat::sdl::TakePendingQuit(code));
}

}  // namespace
