/*
 * Checks how CreateProcess finds and starts a program. The program path is taken relative to the
 * given working folder, and backslashes and any letter case are accepted. A name ending in .exe
 * falls back to the bare name only when no such file exists, and each kind of start failure sets a
 * fixed error code and message text. The started program is this test binary under a linked name;
 * its "--child" role reports its command line and folder, exits with a code, or calls Exec.
 * TALVEK_FAIL fault points and a script without an interpreter line check the failure paths.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "proc_test_support.h"
#include "talvek/plat/errors.h"
#include "talvek/plat/proc.h"

namespace {

using plat::proc::CreateProcess;
using plat::proc::JoinCommandLine;
using plat::proc::Process;
using talvek_test::FileExists;
using talvek_test::ReadWholeFile;
using talvek_test::SelfPath;
using talvek_test::WriteWholeFile;

class Spawn : public talvek_test::FreshRoot {
 protected:
  // A folder holding a link to this test program under `name`.
  std::string FolderWithProgram(const std::string& folder, const std::string& name) {
    std::string path = Folder(folder);
    EXPECT_EQ(symlink(SelfPath().c_str(), (path + "/" + name).c_str()), 0);
    return path;
  }

  // Starts, waits and returns the exit code; fails the test when the start fails.
  DWORD Run(const std::string& commandLine, const std::string& folder) {
    Process process;
    DWORD error = CreateProcess(commandLine, folder, process);
    EXPECT_EQ(error, ERROR_SUCCESS) << plat::err::LastErrorText();
    // A failed start returns ALL_BITS, so the test's exit-code comparison fails as well.
    return error == ERROR_SUCCESS ? process.WaitForExit() : ALL_BITS;
  }
};

TEST_F(Spawn, RunsInTheGivenFolderAndReturnsTheExitCode) {
  std::string folder = FolderWithProgram("game", "halvard");
  EXPECT_EQ(Run("halvard --child exit 42", folder), 42u);
  EXPECT_EQ(Run("halvard --child exit 0", folder), 0u);
  EXPECT_EQ(Run("halvard --child report seen.txt", folder), 0u);
  // The report role writes the command line it sees and its current folder, so this shows the
  // child got the same text and ran in folder.
  EXPECT_EQ(ReadWholeFile(folder + "/seen.txt"),
            "halvard --child report seen.txt\n" + folder + "\n");
}

TEST_F(Spawn, TheChildSeesTheSameArgumentsInItsCommandLine) {
  // The folder name holds a blank, so the working folder must reach the child as one path.
  std::string folder = FolderWithProgram("my games", "start");
  // Quoted blanks and doubled quotes come back as the same tokens.
  std::string commandLine = "start --child report \"out file.txt\" \"File\\SearchPath=*.VOL\" a\"\"b";
  EXPECT_EQ(Run(commandLine, folder), 0u);
  std::string seen = ReadWholeFile(folder + "/out file.txt");
  // The expectation is the rejoined form. "out file.txt" keeps its quotes because of the blank,
  // the quoted SearchPath loses them because it has no blank, and a"b is written back as a""b.
  std::string expected = JoinCommandLine(
      {"start", "--child", "report", "out file.txt", "File\\SearchPath=*.VOL", "a\"b"});
  EXPECT_EQ(seen, expected + "\n" + folder + "\n");
}

TEST_F(Spawn, ProgramPathsAreRelativeToTheFolderNotToThisProcess) {
  std::string medium = Folder("medium");
  FolderWithProgram("medium/setup", "Install");
  // Backslashes are read as separators, and Install.exe falls back to the bare Install link, all
  // relative to medium.
  EXPECT_EQ(Run("setup\\Install.exe --child exit 5", medium), 5u);
  EXPECT_EQ(Run("setup/Install --child exit 6", medium), 6u);
  // An absolute program path needs no folder, and the start succeeds with an empty one.
  EXPECT_EQ(Run(medium + "/setup/Install --child exit 8", ""), 8u);
}

TEST_F(Spawn, ExeFallsBackToTheBareNameOnlyWhenTheExeIsMissing) {
  std::string folder = FolderWithProgram("install", "Trouble");
  EXPECT_EQ(Run("Trouble.exe --child exit 3", folder), 3u);
  // The suffix is matched in any case, so .EXE falls back the same way.
  EXPECT_EQ(Run("Trouble.EXE --child exit 4", folder), 4u);
}

TEST_F(Spawn, NamesThatExistAreFoundWhateverTheirCase) {
  std::string folder = FolderWithProgram("Medium/Setup", "Install");
  // On disk the folders are Medium/Setup, yet MEDIUM and SETUP\INSTALL.EXE still find them.
  EXPECT_EQ(Run("SETUP\\INSTALL.EXE --child exit 11", root_ + "/MEDIUM"), 11u);
  EXPECT_EQ(Run("install --child report seen.txt", root_ + "/medium/setup"), 0u);
  // The child sees the name as typed, "install", not the name found on disk.
  EXPECT_EQ(ReadWholeFile(folder + "/seen.txt").substr(0, 7), "install");
}

TEST_F(Spawn, TheSpawnFaultPointFailsTheStart) {
  FolderWithProgram("game", "halvard");
  setenv("TALVEK_FAIL", "spawn", 1);
  Process process;
  DWORD error = CreateProcess("halvard --child exit 0", root_ + "/game", process);
  // Cleared straight after the call so the fault touches only this start.
  unsetenv("TALVEK_FAIL");
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  EXPECT_EQ(plat::err::LastErrorText(), "Permission denied");
  EXPECT_FALSE(process.Valid());
}

TEST_F(Spawn, TheExecFaultPointLeavesTheProgramRunning) {
  std::string folder = FolderWithProgram("install", "install");
  setenv("TALVEK_FAIL", "exec", 1);  // the child inherits it
  DWORD code = Run("install --child exec install \"install --child exit 0\" " + folder, folder);
  unsetenv("TALVEK_FAIL");
  // 99 is what the exec role returns after Exec fails, which shows the program went on running
  // after the refused exec.
  EXPECT_EQ(code, 99u);
}

TEST_F(Spawn, AnExistingExeIsStartedEvenWhenTheBareNameExistsToo) {
  std::string folder = FolderWithProgram("both", "play");
  // "play.exe" exists but is no program: it must be the one tried, and fail.
  WriteWholeFile(folder + "/play.exe", "not a program\n");
  chmod((folder + "/play.exe").c_str(), 0755);
  Process process;
  // The existing .exe is tried even though the bare play link would work, so the start fails with
  // ERROR_BAD_EXE_FORMAT.
  EXPECT_EQ(CreateProcess("play.exe --child exit 0", folder, process), ERROR_BAD_EXE_FORMAT);
  EXPECT_FALSE(process.Valid());
}

struct StartFailure {
  const char* name;
  const char* commandLine;
  const char* folder;  // below the test root; nullptr: the test root itself
  DWORD error;
  const char* text;    // the description a failure box shows
};

// A missing file in an existing folder gives ERROR_FILE_NOT_FOUND, while a missing folder on the
// way gives ERROR_PATH_NOT_FOUND. A drive-letter path, a blank-only command line, a plain file and
// a folder each have their own code and text.
const StartFailure kStartFailures[] = {
    {"MissingProgram", "nothere.exe --child exit 0", nullptr, ERROR_FILE_NOT_FOUND,
     "No such file or directory"},
    {"MissingProgramFolder", "gone\\halvard.exe", nullptr, ERROR_PATH_NOT_FOUND,
     "No such file or directory"},
    {"MissingWorkingFolder", "halvard --child exit 0", "no-such-folder", ERROR_DIRECTORY,
     "The directory name is invalid."},
    {"WorkingFolderIsAFile", "halvard --child exit 0", "plain.txt", ERROR_DIRECTORY,
     "The directory name is invalid."},
    {"DriveLetter", "C:\\GAMES\\halvard.exe", nullptr, ERROR_PATH_NOT_FOUND,
     "The system cannot find the path specified."},
    {"EmptyCommandLine", "   ", nullptr, ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {"NotExecutable", "plain.txt", nullptr, ERROR_ACCESS_DENIED, "Permission denied"},
    {"Folder", "subfolder", nullptr, ERROR_ACCESS_DENIED, "Permission denied"},
};

class SpawnFailure : public Spawn, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(SpawnFailure, ReportsTheErrorAndItsText) {
  const StartFailure& failure = GetParam();
  FolderWithProgram(".", "halvard");
  Folder("subfolder");
  WriteWholeFile(root_ + "/plain.txt", "text\n");
  // A null folder means the test root, where the halvard link, subfolder and plain.txt were just
  // made.
  std::string folder = failure.folder ? root_ + "/" + failure.folder : root_;
  Process process;
  // Cleared first so that the check below proves CreateProcess itself set the last error.
  plat::err::SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(CreateProcess(failure.commandLine, folder, process), failure.error);
  EXPECT_EQ(plat::err::GetLastError(), failure.error);
  EXPECT_EQ(plat::err::LastErrorText(), failure.text);
  EXPECT_FALSE(process.Valid());
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnFailure, ::testing::ValuesIn(kStartFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawn, AScriptWithoutInterpreterLineIsNeverHandedToAShell) {
  std::string folder = Folder("medium");
  std::string marker = folder + "/shell-ran";
  // The file has no interpreter line; if a shell ran it, the marker file would appear.
  WriteWholeFile(folder + "/Trouble.exe", "touch '" + marker + "'\n");
  chmod((folder + "/Trouble.exe").c_str(), 0755);
  Process process;
  EXPECT_EQ(CreateProcess("Trouble.exe", folder, process), ERROR_BAD_EXE_FORMAT);
  EXPECT_EQ(plat::err::LastErrorText(), "Exec format error");
  EXPECT_FALSE(FileExists(marker));
}

TEST_F(Spawn, ExecReplacesTheProgramWithTheGivenCommandLineAndFolder) {
  std::string folder = FolderWithProgram("install", "install");
  std::string temp = FolderWithProgram("tmp", "rruninst.exe");
  // The link in tmp is itself named rruninst.exe, so no fallback is involved.
  std::string commandLine =
      "install --child exec rruninst.exe \"rruninst.exe --child report uninstall-seen.txt\" " + temp;
  EXPECT_EQ(Run(commandLine, folder), 0u);
  // The report written in temp proves Exec used both the new command line and the new folder.
  EXPECT_EQ(ReadWholeFile(temp + "/uninstall-seen.txt"),
            "rruninst.exe --child report uninstall-seen.txt\n" + temp + "\n");
}

TEST_F(Spawn, ExecOfAMissingProgramReturnsAndTheProgramGoesOn) {
  std::string folder = FolderWithProgram("install", "install");
  // The Exec of nothere.exe fails and returns, and the exec role then exits with 99.
  EXPECT_EQ(Run("install --child exec nothere.exe nothere.exe " + folder, folder), 99u);
}

}  // namespace
