/*
 * Checks the SDL message-box backend in three ways: how a box type becomes buttons, default
 * answers and an icon flag; that a box which cannot be shown on the dummy display still answers
 * with its default and is written to the transcript; and that quit requests are queued and taken
 * once. The headless test installs the backend globally and clears it again, so later tests run
 * with no backend.
 */
#include "talvek/sdl/backend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "talvek/plat/env.h"
#include "talvek/sdl/window.h"

namespace {

// One row of the table: the box type given, and the button answers (in display order), Return
// answer, Escape answer and SDL icon flag it must produce.
struct ButtonCase {
  UINT type;
  std::vector<int> answers;
  int returnAnswer;
  int escapeAnswer;
  Uint32 flags;
};

class MessageBoxLayout : public testing::TestWithParam<ButtonCase> {};

TEST_P(MessageBoxLayout, MapsButtonsKeysAndIcon) {
  const ButtonCase& c = GetParam();
  plat::sdl::MessageBoxButtons buttons = plat::sdl::ButtonsFor(c.type);
  EXPECT_EQ(std::vector<int>(buttons.answers, buttons.answers + buttons.count), c.answers);
  EXPECT_EQ(buttons.returnAnswer, c.returnAnswer);
  EXPECT_EQ(buttons.escapeAnswer, c.escapeAnswer);
  EXPECT_EQ(buttons.flags, c.flags);
}

// MB_DEFBUTTON2 moves only the Return answer to the second button. Escape answers the last button
// in every row. Boxes with no icon, or with a question icon, get the information flag.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageBoxLayout,
    testing::Values(
        ButtonCase{48, {IDOK}, IDOK, IDOK, SDL_MESSAGEBOX_WARNING},
        ButtonCase{MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, IDNO,
                   SDL_MESSAGEBOX_INFORMATION},
        ButtonCase{MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO, SDL_MESSAGEBOX_INFORMATION},
        ButtonCase{MB_OKCANCEL | MB_ICONERROR, {IDOK, IDCANCEL}, IDOK, IDCANCEL,
                   SDL_MESSAGEBOX_ERROR},
        ButtonCase{MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL,
                   SDL_MESSAGEBOX_INFORMATION},
        ButtonCase{MB_ICONINFORMATION, {IDOK}, IDOK, IDOK, SDL_MESSAGEBOX_INFORMATION}));

TEST(SdlBackend, HeadlessBoxStillGoesThroughTranscriptAndAnswersTheDefault) {
  ASSERT_TRUE(plat::sdl::EnsureVideo());
  plat::sdl::InstallBackend();
  EXPECT_EQ(plat::ui::MessageBox(nullptr, "Level not specifed\nQuit ?", "Halvard",
                                 MB_YESNO | MB_ICONQUESTION),
            IDYES);
  std::ifstream log(plat::env::Variable("TALVEK_MSGBOX_LOG"));
  std::stringstream text;
  text << log.rdbuf();
  // The transcript line is tab-separated: caption, the type in hex, the text with its newline
  // written as backslash-n, then a final number.
  EXPECT_NE(text.str().find("Halvard\t0x24\tLevel not specifed\\nQuit ?\t6"), std::string::npos)
      << text.str();
  plat::ui::SetBackend(nullptr);
}

// On the dummy display ShowMessageBox reports failure, which is why the MessageBox call above
// falls back to its default answer.
TEST(SdlBackend, DummyDisplayCannotShowABox) {
  ASSERT_TRUE(plat::sdl::EnsureVideo());
  plat::sdl::SdlBackend backend;
  int answer = 0;
  EXPECT_FALSE(backend.ShowMessageBox(nullptr, "text", "caption", 48, answer));
}

TEST(SdlBackend, QuitRequestsGoThroughTheQueue) {
  plat::sdl::SdlBackend backend;
  backend.PostQuit(5);
  int code = 0;
  EXPECT_TRUE(backend.TakePendingQuit(code));
  EXPECT_EQ(code, 5);
  // Taking the quit consumes it, so a second take finds nothing.
  EXPECT_FALSE(backend.TakePendingQuit(code));
}

}  // namespace
