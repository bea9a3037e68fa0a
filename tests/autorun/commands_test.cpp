/*
 * Checks the menu's command helpers, which are pure functions with no fixture. They map element
 * labels to `Command` values and build the command line that starts a program from a folder with
 * an optional search path. They also choose that search path from the install mode and turn
 * DirectX setup return codes into a message and a success flag. One check splits a built command
 * line back into words with `SplitCommandLine`, to show the quoting survives the trip into the
 * started program.
 */
#include "menu/commands.h"

#include <gtest/gtest.h>

#include "talvek/plat/proc.h"

namespace autorun {
namespace {

// Only the whole label `button.<name>` matches a command, in any case. Different prefixes like
// `picture.play`, an extra character like `button.play2`, and the empty label all give
// `Command::None`.
TEST(Commands, LabelsCompareWithoutRegardToCase) {
  struct Case {
    const char* label;
    Command command;
  } cases[] = {{"button.exit", Command::Exit},         {"BUTTON.PLAY", Command::Play},
               {"Button.Install", Command::Install},   {"button.uninstall", Command::Uninstall},
               {"button.trouble", Command::Trouble},   {"button.directx", Command::DirectX},
               {"button.readme", Command::Readme},     {"button.license", Command::License},
               {"button.ordering", Command::Ordering}, {"button.home", Command::Home},
               {"picture.play", Command::None},        {"button.play2", Command::None},
               {"", Command::None}};
  for (const Case& c : cases) EXPECT_EQ(CommandOf(c.label), c.command) << c.label;
}

// A null folder leaves the command as given. A folder is joined with one slash, so `/games/sr/`
// gives no double slash. The program path is quoted only when it holds a blank. A search path
// becomes one quoted `File\SearchPath=` argument after the program.
TEST(Commands, CommandLinesKeepTheProgramNameArgumentsAndSearchPath) {
  struct Case {
    const char* folder;
    const char* command;
    const char* search;
    const char* expected;
  } cases[] = {
      {nullptr, "Install.exe", nullptr, "Install.exe"},
      {"/games/sr", "Install.exe #uninstall", nullptr, "/games/sr/Install.exe #uninstall"},
      {"/games/sr/", "Trouble.exe", nullptr, "/games/sr/Trouble.exe"},
      // The default install folder holds a blank: the program's path is quoted.
      {"/home/u/.local/share/Storm Reach", "start.exe", "*.VOL",
       "\"/home/u/.local/share/Storm Reach/start.exe\" \"File\\SearchPath=*.VOL\""},
      {"/g", "start.exe", "*.VOL;/media/cd/*.VOL", "/g/start.exe \"File\\SearchPath=*.VOL;/media/cd/*.VOL\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgramCommandLine(c.folder, c.command, c.search), c.expected) << c.command;
  // What the started program's command line reads back.
  auto words = plat::proc::SplitCommandLine(
      ProgramCommandLine("/a b", "start.exe", "*.VOL;/c d/*.VOL"));
  // Exactly two words come back: the quotes are gone, and the blanks inside both the path and the
  // search argument are kept.
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0], "/a b/start.exe");
  EXPECT_EQ(words[1], "File\\SearchPath=*.VOL;/c d/*.VOL");
}

// Mode 2 searches only `*.VOL` beside the program. Modes 1 and 0 add the medium's `*.VOL`, and a
// trailing slash on the medium path is not doubled.
TEST(Commands, PlaySearchPathAddsTheMediumUnlessTheInstallIsFull) {
  EXPECT_EQ(PlaySearchPath(2, "/media/cd"), "*.VOL");
  EXPECT_EQ(PlaySearchPath(1, "/media/cd"), "*.VOL;/media/cd/*.VOL");
  EXPECT_EQ(PlaySearchPath(0, "/media/cd/"), "*.VOL;/media/cd/*.VOL");
}

// `asks` is an out value that each call sets. It starts true here, and code 0 turns it false, so
// it is not only ever raised. Unknown codes such as -10 and 7 give the same fallback text.
// `DirectXSucceeded` counts 1 as success and -1 as failure.
TEST(Commands, DirectXResults) {
  bool asks = true;
  EXPECT_EQ(DirectXResultText(0, asks), "Instalacja DirectX zakończona pomyślnie.");
  EXPECT_FALSE(asks);
  EXPECT_NE(DirectXResultText(1, asks).find("Czy chcesz zamknąć system teraz?"), std::string::npos);
  EXPECT_TRUE(asks);
  EXPECT_EQ(DirectXResultText(-6, asks), "Błąd instalacji DirectX!\nZbyt mało miejsca na dysku.");
  EXPECT_EQ(DirectXResultText(-10, asks).rfind("Wystąpił nieznany błąd", 0), 0u);
  EXPECT_EQ(DirectXResultText(7, asks), DirectXResultText(-10, asks));
  EXPECT_TRUE(DirectXSucceeded(1));
  EXPECT_FALSE(DirectXSucceeded(-1));
}

}  // namespace
}  // namespace autorun
