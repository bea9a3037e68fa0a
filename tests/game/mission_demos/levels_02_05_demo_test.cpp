// Recorded runs of levels 2 to 5 replayed headless, each from the start to the level's end: the
// five pilots taken home through the gate, the five monks brought to the monk gate, the exit
// reached before the countdown runs out, the three generators shot and the gate passed. Each run
// ends with the banner and the front end going on to the next level; the countdown run is also
// flown again and played back. The recordings are fixtures (tests/fixtures/demos); the bot that
// flew them records them afresh with --gtest_also_run_disabled_tests --gtest_filter=*RecordFixtures*.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "demo_runner.h"
#include "flight_bot.h"
#include "flight_log.h"
#include "levels_02_05_routes.h"
#include "player/mission_kinds.h"

namespace {

const std::string kFixtures = std::string(TALVEK_FIXTURES_DIR) + "/demos/";

struct LevelRun {
  const char* name;
  int level;  // 1-based, as --warp takes it
  const char* directory;
  const char* demo;  // the fixture
  std::vector<RoutePoint> (*route)();
  int missionKind;
  int missionItems;  // items the mission asks for (none on the timed level)
  long maxTicks;
};

const LevelRun kRuns[] = {
    {"Level02Pilots", 2, "level02", "level02_mission.demo", &levels_02_05::Level02Route, kMissionPilots, 5, 9000},
    {"Level03Monks", 3, "level03_jungle", "level03_mission.demo", &levels_02_05::Level03Route, kMissionMonks, 5, 9000},
    {"Level04Countdown", 4, "level04", "level04_exit.demo", &levels_02_05::Level04Route, kMissionTimed, 0, 7200},
    {"Level05Generators", 5, "level05", "level05_mission.demo", &levels_02_05::Level05Route, kMissionGenerators, 3, 9000},
};
constexpr int kCountdownRun = 2;

void PrintTo(const LevelRun& run, std::ostream* out) { *out << run.name; }

// A run goes on while the front end is still in the run's level.
bool GoesOn(FlightLog& log, const LevelRun& run) {
  log.Observe();
  return log.levelIndex == run.level - 1;
}

FlightLog Record(const std::string& file, const LevelRun& run) {
  FlightBot bot(run.route());
  FlightLog log;
  EXPECT_TRUE(RecordRun(file, run.level, [&] { return bot.NextInput(); }, [&] { return GoesOn(log, run); },
                        run.maxTicks));
  return log;
}

FlightLog Play(const std::string& file, const LevelRun& run) {
  FlightLog log;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(PlayFlight(file, [&] { return GoesOn(log, run); }));
  testing::internal::GetCapturedStdout();
  return log;
}

// What a replay must repeat tick for tick: the level's course and where the ship ended. (Counts
// taken from the screen, such as hits and drops, can fall between two observed ticks when the
// headless player runs more than one tick in a step; the countdown starts when its notice has been
// drawn, so its ticks left depend on the frames drawn.)
std::string Outcome(const FlightLog& log) {
  char text[256];
  std::snprintf(text, sizeof text,
                "ticks %ld died %d at (%d,%d) check-point (%d,%d) banner at %ld level %d mission %d items %d "
                "ship at (%d,%d) %d,%d",
                log.ticks, log.died, log.deathRow, log.deathColumn, log.checkPointRow, log.checkPointColumn,
                log.bannerTick, log.levelIndex, log.missionKind, log.missionItems, log.row, log.column,
                log.x, log.y);
  return text;
}

void ExpectCompleted(const FlightLog& log, const LevelRun& run) {
  SCOPED_TRACE(log.Summary());
  EXPECT_EQ(log.missionKind, run.missionKind) << "the level's mission";
  EXPECT_EQ(log.missionItems, run.missionItems) << "every item the mission asks for, and no more";
  if (run.missionKind == kMissionTimed) {
    // The countdown only falls, and at 0 the bomb goes off: time left at the end means it never did.
    EXPECT_GT(log.timeLeft, 0) << "the exit was reached before the countdown ran out";
  }
  EXPECT_TRUE(log.bannerShown) << "the mission complete banner";
  EXPECT_EQ(log.levelIndex, run.level) << "outcome 3: the front end went on to the next level";
}

class LevelRunDemo : public testing::TestWithParam<LevelRun> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(StagedData() + "/" + GetParam().directory + "/level"))
      FAIL() << "the staged game data is not built: build the stage first";
  }
};

TEST_P(LevelRunDemo, ARecordedRunCompletesTheLevel) {
  const LevelRun& run = GetParam();
  ExpectCompleted(Play(kFixtures + run.demo, run), run);
}

TEST_P(LevelRunDemo, DISABLED_RecordFixtures) {
  const LevelRun& run = GetParam();
  std::filesystem::create_directories(kFixtures);
  ExpectCompleted(Record(run.demo, run), run);
  if (!HasFailure())
    std::filesystem::copy_file(run.demo, kFixtures + run.demo, std::filesystem::copy_options::overwrite_existing);
}

// Flown once more and played back: the countdown level, the shortest of the four runs.
TEST(LevelRunReplay, ACountdownRunFlownAgainPlaysBackTheSame) {
  const LevelRun& run = kRuns[kCountdownRun];
  ASSERT_TRUE(std::filesystem::exists(StagedData() + "/" + run.directory + "/level")) << "build the stage first";
  FlightLog flown = Record("run.demo", run);
  ExpectCompleted(flown, run);
  FlightLog replayed = Play("run.demo", run);
  EXPECT_EQ(Outcome(replayed), Outcome(flown)) << "the input alone repeats the run";
}

INSTANTIATE_TEST_SUITE_P(Levels02To05, LevelRunDemo, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<LevelRun>& info) { return std::string(info.param.name); });

}  // namespace
