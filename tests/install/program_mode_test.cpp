// The program runs as uninstaller by its file name or by its command line.
#include <gtest/gtest.h>

#include "program_start.h"

namespace {

TEST(ProgramModeTest, UninstallModeByPathOrCommandLine) {
  struct Case {
    const char* module;
    const char* commandLine;
    bool uninstalling;
  } cases[] = {
      {"/cd/Install.exe", "Install.exe", false},
      {"/cd/Install.exe", "Install.exe #uninstall", true},
      {"/tmp/rruninst.exe", "rruninst.exe mode\\run=\"uninstall\"", true},
      {"/games/UNINSTAL.EXE", "UNINSTAL.EXE", true},
      {"/games/Storm Reach/Install.exe", "Install.exe --unattended", false},
      {"/cd/Install.exe", "Install.exe UnInStAlL", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunsAsUninstaller(c.module, c.commandLine), c.uninstalling) << c.commandLine;
}

}  // namespace
