// Recorded runs of levels 6 to 9 replayed headless, each from its start through its mission to
// the gate: every mission item collected, the gate taking the ship, the banner, and the front end
// going on to the next level. The recordings are fixtures (tests/fixtures/demos); the bot that
// flew them records them afresh with --gtest_also_run_disabled_tests --gtest_filter=*RecordFixtures*.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "demo_runner.h"
#include "flight_bot.h"
#include "flight_log.h"
#include "levels_06_09_routes.h"
#include "player/mission_kinds.h"
#include "world/game_world.h"

namespace {

const std::string kFixtures = std::string(TALVEK_FIXTURES_DIR) + "/demos/";

struct LevelFlight {
  const char* name;
  int level;  // 1-based, as --warp takes it
  std::vector<RoutePoint> (*route)();
  long maxTicks;
  int missionKind;
  const char* itemCells;  // where the items were collected, in order
  int items;
};

const LevelFlight kFlights[] = {
    {"Level06", 6, &levels_06_09::Level06Route, 6000, kMissionKeys, "(0,6)(2,1)(3,10)", 3},
    {"Level07", 7, &levels_06_09::Level07Route, 6000, kMissionPilots, "(1,1)(0,7)(3,2)(2,9)(4,10)", 5},
    {"Level08", 8, &levels_06_09::Level08Route, 6000, kMissionMonks, "(0,5)(1,3)(3,5)(3,7)(4,8)", 5},
    {"Level09", 9, &levels_06_09::Level09Route, 6000, kMissionKeys, "(1,1)(4,1)(1,7)", 3},
};

// Test names and failures show the level by its name.
void PrintTo(const LevelFlight& flight, std::ostream* out) { *out << flight.name; }

std::string DemoFile(const LevelFlight& flight) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d_mission.demo", flight.level);
  return name;
}

// The flight log, and what the mission did: the items collected (and where), and the kind.
struct MissionLog {
  FlightLog flight;
  int level = 0;
  int items = 0;
  int kind = 0;
  std::string itemCells;

  void Observe() {
    flight.Observe();
    if (theWorld == nullptr || theWorld->current == nullptr || flight.levelIndex != level - 1) return;
    const MissionProgress& progress = theWorld->mission;
    int collected = progress.lastIndex + 1;
    if (progress.lastKind != 0) kind = progress.lastKind;
    if (collected > items) {
      itemCells += "(" + std::to_string(theWorld->row) + "," + std::to_string(theWorld->column) + ")";
      items = collected;
    }
  }
  std::string Summary() const {
    return flight.Summary() + "; mission kind " + std::to_string(kind) + " items " + std::to_string(items) + " at " +
           itemCells;
  }
};

// A run ends when the front end has gone past the level.
bool GoesOn(MissionLog& log) {
  log.Observe();
  return log.flight.levelIndex == log.level - 1;
}

// The first key of the core kept by the check-point after it. The check that the input alone
// repeats a run flies this short part: the ambience waits for its random sounds by the sound
// device's clock, not by ticks, so a long headless run drifts from its recording.
bool UntilTheFirstKeyIsKept(MissionLog& log) {
  log.Observe();
  return !(log.items >= 1 && log.flight.checkPointRow == 1 && log.flight.checkPointColumn == 5);
}

using RunGoesOn = bool (*)(MissionLog&);

MissionLog Record(const LevelFlight& flight, const std::string& file, RunGoesOn goesOn = &GoesOn) {
  FlightBot bot(flight.route());
  bot.ResumeFromLatestPoint();
  MissionLog log;
  log.level = flight.level;
  EXPECT_TRUE(RecordRun(file, flight.level, [&] { return bot.NextInput(); }, [&] { return goesOn(log); },
                        flight.maxTicks));
  if (goesOn == &GoesOn && !bot.Done())
    ADD_FAILURE() << "the bot stopped at route point " << bot.PointIndex() << ": " << log.Summary();
  return log;
}

MissionLog Play(const LevelFlight& flight, const std::string& file, RunGoesOn goesOn = &GoesOn) {
  MissionLog log;
  log.level = flight.level;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(PlayFlight(file, [&] { return goesOn(log); }));
  testing::internal::GetCapturedStdout();
  return log;
}

void ExpectMissionDone(const LevelFlight& flight, const MissionLog& log) {
  SCOPED_TRACE(log.Summary());
  EXPECT_EQ(log.kind, flight.missionKind) << "the level's mission";
  EXPECT_EQ(log.items, flight.items) << "every mission item collected";
  EXPECT_EQ(log.itemCells, flight.itemCells) << "each in its own dead end";
  EXPECT_TRUE(log.flight.bannerShown) << "the gate took the ship and the mission complete banner came";
  EXPECT_EQ(log.flight.levelIndex, flight.level) << "outcome 3: the front end went on to the next level";
}

class StagedGame : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(StagedData() + "/level06/level")) FAIL() << "the staged game data is not built: build the stage first";
  }
};

class LevelsSixToNineDemo : public StagedGame, public testing::WithParamInterface<LevelFlight> {};

TEST_P(LevelsSixToNineDemo, ARecordedRunCollectsTheMissionAndEndsTheLevel) {
  const LevelFlight& flight = GetParam();
  ExpectMissionDone(flight, Play(flight, kFixtures + DemoFile(flight)));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsSixToNineDemo, testing::ValuesIn(kFlights),
                         [](const testing::TestParamInfo<LevelFlight>& info) { return std::string(info.param.name); });

using LevelsSixToNineRecording = StagedGame;

TEST_F(LevelsSixToNineRecording, ARecordedRunPlaysBackTheSame) {
  const LevelFlight& core = kFlights[0];
  MissionLog flown = Record(core, "flight.demo", &UntilTheFirstKeyIsKept);
  EXPECT_EQ(flown.itemCells, "(0,6)") << flown.Summary();
  MissionLog replayed = Play(core, "flight.demo", &UntilTheFirstKeyIsKept);
  EXPECT_EQ(replayed.Summary(), flown.Summary()) << "the input alone repeats the run";
}

TEST_P(LevelsSixToNineDemo, DISABLED_RecordFixtures) {
  const LevelFlight& flight = GetParam();
  std::filesystem::create_directories(kFixtures);
  std::string file = DemoFile(flight);
  MissionLog log = Record(flight, file);
  ExpectMissionDone(flight, log);
  std::printf("%s: %s\n", flight.name, log.Summary().c_str());
  if (!testing::Test::HasFailure())
    std::filesystem::copy_file(file, kFixtures + file, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
