// Recorded demos of the first level replayed headless: a flight that fights its way past a
// check-point, shoots enemies down, is shot down itself and restarts at the check-point; and one
// that fights through to the exit and completes the level. The recordings are fixtures (tests/fixtures/demos); the bot that flew
// them records them afresh with --gtest_also_run_disabled_tests --gtest_filter=*RecordFixtures*.
#include <gtest/gtest.h>

#include <filesystem>

#include "demo_runner.h"
#include "flight_bot.h"
#include "flight_log.h"
#include "level01_routes.h"

namespace {

// Ends in a slash; fixture file names are appended to it.
const std::string kFixtures = std::string(TALVEK_FIXTURES_DIR) + "/demos/";
// Tick limits apply only when recording; playback ends through the watch alone.
constexpr long kFightFlightTicks = 4000;
constexpr long kExitFlightTicks = 5000;
constexpr long kTicksAfterRestart = 48;

// The fight ends a little after the ship appeared again.
bool FightGoesOn(FlightLog& log) {
  log.Observe();
  // ticksSinceRestart grows only after the restart, so the run lasts 48 ticks past the ship's
  // reappearance.
  return !(log.restarted && log.ticksSinceRestart > kTicksAfterRestart);
}

bool ExitFlightGoesOn(FlightLog& log) {
  log.Observe();
  // The first level is index 0; the run ends when the front end moves to the next level.
  return log.levelIndex == 0;
}

// Writes `file` in the working directory. The log is filled by the watch after each tick, so it is
// complete when RecordFlight returns.
FlightLog Record(const std::string& file, std::vector<RoutePoint> route, bool (*goesOn)(FlightLog&), long maxTicks) {
  FlightBot bot(std::move(route));
  FlightLog log;
  EXPECT_TRUE(RecordFlight(file, bot, [&] { return goesOn(log); }, maxTicks));
  return log;
}

FlightLog Play(const std::string& file, bool (*goesOn)(FlightLog&)) {
  FlightLog log;
  // PlayFlight flushes stdout before returning, so the timedemo's output is caught here and thrown
  // away.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(PlayFlight(file, [&] { return goesOn(log); }));
  testing::internal::GetCapturedStdout();
  return log;
}

void ExpectFight(const FlightLog& log) {
  // Every failure below carries the whole log line.
  SCOPED_TRACE(log.Summary());
  EXPECT_TRUE(log.fired) << "the ship shot";
  EXPECT_GE(log.kills, 2) << "it shot enemies down";
  EXPECT_TRUE(log.sawDrop) << "one of them dropped a pick-up";
  EXPECT_GT(log.hitsTaken, 2) << "it was hit";
  EXPECT_EQ(log.checkPointRow, 1);
  EXPECT_EQ(log.checkPointColumn, 3);
  EXPECT_TRUE(log.died);
  EXPECT_EQ(log.deathRow, 2);
  EXPECT_EQ(log.deathColumn, 6) << "shot down by the saucers";
  EXPECT_GT(log.deathFuel, 20.0f) << "by enemy fire, not an empty tank";
  // The restart fields stay at their defaults without a restart, so the test stops here.
  ASSERT_TRUE(log.restarted);
  EXPECT_EQ(log.restartRow, 1) << "the restart is at the check-point's location";
  EXPECT_EQ(log.restartColumn, 3);
  EXPECT_EQ(log.restartX, 160);
  EXPECT_EQ(log.restartY, 100);
  EXPECT_EQ(log.checkPointNotices, 1) << "passing it again after the restart shows no second notice";
}

void ExpectExitFlight(const FlightLog& log) {
  SCOPED_TRACE(log.Summary());
  EXPECT_GE(log.kills, 3) << "it fought its way through";
  EXPECT_EQ(log.checkPointRow, 3) << "past the second check-point";
  EXPECT_EQ(log.checkPointColumn, 6);
  EXPECT_TRUE(log.bannerShown) << "the mission complete banner";
  EXPECT_EQ(log.levelIndex, 1) << "outcome 3: the front end went on to the next level";
}

class Level01Demo : public testing::Test {
 protected:
  void SetUp() override {
    // A failure in SetUp skips the test body.
    if (!std::filesystem::exists(StagedData() + "/level01/level")) FAIL() << "the staged game data is not built: build the stage first";
  }
};

TEST_F(Level01Demo, AFightPastACheckPointEndsInADeathByEnemyFireAndARestartThere) {
  ExpectFight(Play(kFixtures + "level01_fight.demo", &FightGoesOn));
}

TEST_F(Level01Demo, AFlightReachesTheExitAndCompletesTheLevel) {
  ExpectExitFlight(Play(kFixtures + "level01_exit.demo", &ExitFlightGoesOn));
}

TEST_F(Level01Demo, ARecordedFlightPlaysBackTheSame) {
  FlightLog flown = Record("flight.demo", level01::FightRoute(), &FightGoesOn, kFightFlightTicks);
  ExpectFight(flown);
  FlightLog replayed = Play("flight.demo", &FightGoesOn);
  // Compares every logged field, each tick count included, between the recording and its playback.
  EXPECT_EQ(replayed.Summary(), flown.Summary()) << "the input alone repeats the run";
}

TEST_F(Level01Demo, DISABLED_RecordFixtures) {
  // Makes sure the fixture folder exists before the copies below.
  std::filesystem::create_directories(kFixtures);
  FlightLog fight = Record("level01_fight.demo", level01::FightRoute(), &FightGoesOn, kFightFlightTicks);
  ExpectFight(fight);
  FlightLog exit = Record("level01_exit.demo", level01::ExitRoute(), &ExitFlightGoesOn, kExitFlightTicks);
  ExpectExitFlight(exit);
  // The demos written in the working directory replace the fixtures.
  for (const char* file : {"level01_fight.demo", "level01_exit.demo"})
    std::filesystem::copy_file(file, kFixtures + file, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
