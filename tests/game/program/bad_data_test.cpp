// The real game on missing or damaged data: one message naming the file and the place looked in,
// a failing exit status, and no abort. The unstaged program in its build folder (where a build
// folder named "levels" lies) and the staged one pointed at wrong folders with --data.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sandbox.h"
#include "talvek/plat/fs.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuiltGame = TALVEK_BINARY_DIR "/game/halvard";
const std::string kStagedGame = TALVEK_BINARY_DIR "/stage/game/halvard";
const std::string kStagedData = TALVEK_BINARY_DIR "/stage/game/data";

struct Outcome {
  bool exited = false;  // ended by exit, not by a signal
  int status = -1;
  std::string errors;
  std::string boxes;  // the transcript of message boxes
};

// Runs the program in `folder` with its error output and the message boxes captured.
Outcome RunGame(const std::string& program, const std::string& folder, const std::string& arguments) {
  std::string errorFile = plat::fs::GetCurrentDirectory() + "/errors.txt";
  std::string boxLog = std::getenv("TALVEK_MSGBOX_LOG");
  fs::remove(boxLog);
  std::string command = "cd '" + folder + "' && exec '" + program + "' --headless " + arguments +
                        " >/dev/null 2>'" + errorFile + "'";
  int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.exited = WIFEXITED(raw);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.errors = testing_support::ReadFile(errorFile);
  outcome.boxes = testing_support::ReadFile(boxLog);
  return outcome;
}

// One message box, naming the problem (`problem`), the folder looked in and the --data option.
void ExpectOneDataMessage(const Outcome& outcome, const std::string& problem, const std::string& where) {
  EXPECT_TRUE(outcome.exited) << "ended by a signal: " << outcome.errors;
  EXPECT_EQ(outcome.status, 1);
  auto boxes = testing_support::Lines(outcome.boxes);
  ASSERT_EQ(boxes.size(), 1u) << outcome.boxes;
  EXPECT_NE(boxes[0].find(problem), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(where), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("--data"), std::string::npos) << boxes[0];
  EXPECT_EQ(outcome.errors.find("terminate called"), std::string::npos) << outcome.errors;
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BadData, TheUnstagedProgramInItsBuildFolderSaysWhereItLookedAndStops) {
  ASSERT_TRUE(fs::is_regular_file(kBuiltGame)) << "the game was not built";
  ASSERT_TRUE(fs::is_directory(TALVEK_BINARY_DIR "/game/levels")) << "the build folder changed";
  ExpectOneDataMessage(RunGame(kBuiltGame, TALVEK_BINARY_DIR "/game", ""), "levels\": is a folder, not a file",
                       TALVEK_BINARY_DIR "/game");
}

TEST(BadData, EachKindOfBadLevelListGivesOneMessageNamingIt) {
  ASSERT_TRUE(fs::is_regular_file(kStagedGame)) << "the game was not staged";
  std::string levelList = testing_support::ReadFile(kStagedData + "/levels");
  ASSERT_FALSE(levelList.empty());
  struct Case {
    const char* what;
    const char* problem;
    void (*make)(const fs::path& data, const std::string& levels);
  } cases[] = {
      {"no such folder", "there is no folder", [](const fs::path&, const std::string&) {}},
      {"a folder without the data", "the level list \"levels\" is missing",
       [](const fs::path& data, const std::string&) { fs::create_directories(data / "other"); }},
      {"a folder in place of the file", "levels\": is a folder, not a file",
       [](const fs::path& data, const std::string&) { fs::create_directories(data / "levels"); }},
      {"an empty file", "\"levels\" lists no levels",
       [](const fs::path& data, const std::string&) { Write(data / "levels", ""); }},
      {"a file cut short", "\"levels\" lists no levels", [](const fs::path& data, const std::string& levels) {
         Write(data / "levels", levels.substr(0, levels.find("levels:")));
       }},
      {"binary garbage", "\"levels\": not a text file", [](const fs::path& data, const std::string&) {
         std::string garbage;
         for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
         Write(data / "levels", garbage);
       }},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path data = fs::absolute("data" + std::to_string(number++));
    c.make(data, levelList);
    ExpectOneDataMessage(RunGame(kStagedGame, plat::fs::GetCurrentDirectory(), "--data '" + data.string() + "'"),
                         c.problem, data.string());
  }
}

// The texts and the sound list are not needed to play: an empty one is named in a message box and
// the game plays on.
TEST(BadData, AnEmptyMessageOrSoundListIsNamedAndTheGamePlaysOn) {
  ASSERT_TRUE(fs::is_regular_file(kStagedGame)) << "the game was not staged";
  const std::string demo = TALVEK_FIXTURES_DIR "/demos/level01_exit.demo";
  struct Case {
    const char* file;
    const char* problem;
  } cases[] = {
      {"messages", "\"messages\" holds no texts"},
      {"samples", "\"samples\" lists no sounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path data = fs::absolute(std::string("empty-") + c.file);
    fs::copy(kStagedData, data, fs::copy_options::recursive);
    Write(data / c.file, "");
    Outcome outcome = RunGame(kStagedGame, plat::fs::GetCurrentDirectory(),
                              "--data '" + data.string() + "' --timedemo '" + demo + "'");
    EXPECT_TRUE(outcome.exited) << outcome.errors;
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(outcome.boxes.find(c.problem), std::string::npos) << outcome.boxes;
  }
}

TEST(BadData, ADemoFileThatIsAFolderIsRefusedByName) {
  ASSERT_TRUE(fs::is_regular_file(kStagedGame)) << "the game was not staged";
  fs::create_directories("a.demo");
  Outcome outcome = RunGame(kStagedGame, plat::fs::GetCurrentDirectory(), "--playdemo a.demo");
  EXPECT_TRUE(outcome.exited) << outcome.errors;
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.errors.find("a.demo\": is a folder, not a file"), std::string::npos) << outcome.errors;
}

}  // namespace
