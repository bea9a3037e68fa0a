#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "proc_test_support.h"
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
    std::string text;
    DWORD error = CreateProcess(commandLine, folder, process, &text);
    EXPECT_EQ(error, ERROR_SUCCESS) << text;
    return error == ERROR_SUCCESS ? process.WaitForExit() : ALL_BITS;
  }
};

TEST_F(Spawn, RunsInTheGivenFolderAndReturnsTheExitCode) {
  std::string folder = FolderWithProgram("game", "halvard");
  EXPECT_EQ(Run("halvard --child exit 42", folder), 42u);
  EXPECT_EQ(Run("halvard --child exit 0", folder), 0u);
  EXPECT_EQ(Run("halvard --child report seen.txt", folder), 0u);
  EXPECT_EQ(ReadWholeFile(folder + "/seen.txt"),
            "halvard --child report seen.txt\n" + folder + "\n");
}

TEST_F(Spawn, TheChildSeesTheSameArgumentsInItsCommandLine) {
  std::string folder = FolderWithProgram("my games", "start");
  // Quoted blanks and doubled quotes come back as the same tokens.
  std::string commandLine = "start --child report \"out file.txt\" \"File\\SearchPath=*.VOL\" a\"\"b";
  EXPECT_EQ(Run(commandLine, folder), 0u);
  std::string seen = ReadWholeFile(folder + "/out file.txt");
  std::string expected = JoinCommandLine(
      {"start", "--child", "report", "out file.txt", "File\\SearchPath=*.VOL", "a\"b"});
  EXPECT_EQ(seen, expected + "\n" + folder + "\n");
}

TEST_F(Spawn, ProgramPathsAreRelativeToTheFolderNotToThisProcess) {
  std::string medium = Folder("medium");
  FolderWithProgram("medium/setup", "Install");
  EXPECT_EQ(Run("setup\\Install.exe --child exit 5", medium), 5u);
  EXPECT_EQ(Run("setup/Install --child exit 6", medium), 6u);
  EXPECT_EQ(Run(medium + "/setup/Install --child exit 8", ""), 8u);
}

TEST_F(Spawn, ExeFallsBackToTheBareNameOnlyWhenTheExeIsMissing) {
  std::string folder = FolderWithProgram("install", "Trouble");
  EXPECT_EQ(Run("Trouble.exe --child exit 3", folder), 3u);
  EXPECT_EQ(Run("Trouble.EXE --child exit 4", folder), 4u);
}

TEST_F(Spawn, AnExistingExeIsStartedEvenWhenTheBareNameExistsToo) {
  std::string folder = FolderWithProgram("both", "play");
  // "play.exe" exists but is no program: it must be the one tried, and fail.
  WriteWholeFile(folder + "/play.exe", "not a program\n");
  chmod((folder + "/play.exe").c_str(), 0755);
  Process process;
  EXPECT_EQ(CreateProcess("play.exe --child exit 0", folder, process), ERROR_BAD_EXE_FORMAT);
  EXPECT_FALSE(process.Valid());
}

struct StartFailure {
  const char* name;
  const char* commandLine;
  const char* folder;  // below the test root; nullptr: the test root itself
  DWORD error;
};

const StartFailure kStartFailures[] = {
    {"MissingProgram", "nothere.exe --child exit 0", nullptr, ERROR_FILE_NOT_FOUND},
    {"MissingProgramFolder", "gone\\halvard.exe", nullptr, ERROR_PATH_NOT_FOUND},
    {"MissingWorkingFolder", "halvard --child exit 0", "no-such-folder", ERROR_DIRECTORY},
    {"DriveLetter", "C:\\GAMES\\halvard.exe", nullptr, ERROR_PATH_NOT_FOUND},
    {"EmptyCommandLine", "   ", nullptr, ERROR_INVALID_PARAMETER},
    {"NotExecutable", "plain.txt", nullptr, ERROR_ACCESS_DENIED},
    {"Folder", "subfolder", nullptr, ERROR_ACCESS_DENIED},
};

class SpawnFailure : public Spawn, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(SpawnFailure, ReportsTheErrorAndItsText) {
  const StartFailure& failure = GetParam();
  FolderWithProgram(".", "halvard");
  Folder("subfolder");
  WriteWholeFile(root_ + "/plain.txt", "text\n");
  std::string folder = failure.folder ? root_ + "/" + failure.folder : root_;
  Process process;
  std::string text;
  EXPECT_EQ(CreateProcess(failure.commandLine, folder, process, &text), failure.error);
  EXPECT_FALSE(process.Valid());
  EXPECT_FALSE(text.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnFailure, ::testing::ValuesIn(kStartFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawn, AScriptWithoutInterpreterLineIsNeverHandedToAShell) {
  std::string folder = Folder("medium");
  std::string marker = folder + "/shell-ran";
  WriteWholeFile(folder + "/Trouble.exe", "touch '" + marker + "'\n");
  chmod((folder + "/Trouble.exe").c_str(), 0755);
  Process process;
  std::string text;
  EXPECT_EQ(CreateProcess("Trouble.exe", folder, process, &text), ERROR_BAD_EXE_FORMAT);
  EXPECT_EQ(text, "Exec format error");
  EXPECT_FALSE(FileExists(marker));
}

TEST_F(Spawn, ExecReplacesTheProgramWithTheGivenCommandLineAndFolder) {
  std::string folder = FolderWithProgram("install", "install");
  std::string temp = FolderWithProgram("tmp", "rruninst.exe");
  std::string commandLine =
      "install --child exec rruninst.exe \"rruninst.exe --child report uninstall-seen.txt\" " + temp;
  EXPECT_EQ(Run(commandLine, folder), 0u);
  EXPECT_EQ(ReadWholeFile(temp + "/uninstall-seen.txt"),
            "rruninst.exe --child report uninstall-seen.txt\n" + temp + "\n");
}

TEST_F(Spawn, ExecOfAMissingProgramReturnsAndTheProgramGoesOn) {
  std::string folder = FolderWithProgram("install", "install");
  EXPECT_EQ(Run("install --child exec nothere.exe nothere.exe " + folder, folder), 99u);
}

}  // namespace
