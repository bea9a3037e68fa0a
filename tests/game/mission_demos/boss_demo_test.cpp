// A recorded fight with the boss of the last level, replayed headless: the ship flies from the
// start past a barrel ship, collects the pick-ups of the pick-up cell, passes the check-point,
// creeps into the boss's room and shoots the boss down; the boss beams it away and the level
// ends with outcome 3. The recording is a fixture (tests/fixtures/demos); the pilot that flew it
// records it afresh with --gtest_also_run_disabled_tests --gtest_filter=*RecordFixture*.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "boss_pilot.h"
#include "demo_runner.h"
#include "enemies/boss/boss.h"
#include "flight_log.h"
#include "world/game_world.h"

namespace {

const std::string kFixtures = std::string(TALVEK_FIXTURES_DIR) + "/demos/";
constexpr int kBossLevel = 10;
constexpr long kMaxTicks = 6000;
// The lair (data/level10): the start at (0, 0), a barrel ship at (0, 1), the pick-ups at (1, 1)
// below it, the check-point at (1, 2) and the boss's room at (1, 3).
constexpr MapCell kPickupCell{1, 1};
constexpr MapCell kBossRoom{1, 3};
constexpr int kRight = 345;
constexpr int kDown = 220;

BossPilot Pilot() {
  std::vector<RoutePoint> toPickups = {
      {0, 0, 230, 100, true}, {0, 0, kRight, 100, true}, {0, 1, 160, 100, true},
      {0, 1, 160, kDown, true}, {1, 1, 160, 60},
  };
  std::vector<RoutePoint> toDoor = {
      {1, 1, 160, 100}, {1, 1, kRight, 100}, {1, 2, 160, 100}, {1, 2, 295, 100},
  };
  return BossPilot(std::move(toPickups), kPickupCell, std::move(toDoor), kBossRoom);
}

// What the boss did in the run, besides the flight log.
struct BossLog {
  FlightLog flight;
  int lowestEnergy = 80;
  int lastState = -1;
  bool slowedDown = false;
  long killedAt = -1;

  void Observe() {
    flight.Observe();
    if (theWorld->current == nullptr || theWorld->row != kBossRoom.row || theWorld->column != kBossRoom.column) return;
    for (AObj* behaviour : theWorld->current->aobjs) {
      auto* boss = dynamic_cast<OFCBoss*>(behaviour);
      if (boss == nullptr) continue;
      lowestEnergy = std::min(lowestEnergy, static_cast<int>(boss->energy));
      lastState = boss->obj->state;
      slowedDown |= boss->speed == 4;
      if (boss->energy == 0 && killedAt < 0) killedAt = flight.ticks;
    }
  }
  std::string Summary() const {
    return flight.Summary() + "; boss energy " + std::to_string(lowestEnergy) + " state " + std::to_string(lastState) +
           " slowed " + std::to_string(slowedDown) + " killed at " + std::to_string(killedAt);
  }
};

// The run ends when the front end has gone past the last level.
bool GoesOn(BossLog& log) {
  log.Observe();
  return log.flight.levelIndex == kBossLevel - 1;
}

BossLog Record(const std::string& file) {
  BossPilot pilot = Pilot();
  BossLog log;
  EXPECT_TRUE(RecordRun(file, kBossLevel, [&] { return pilot.NextInput(); }, [&] { return GoesOn(log); }, kMaxTicks));
  return log;
}

BossLog Play(const std::string& file) {
  BossLog log;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(PlayFlight(file, [&] { return GoesOn(log); }));
  testing::internal::GetCapturedStdout();
  return log;
}

void ExpectBossKilled(const BossLog& log) {
  SCOPED_TRACE(log.Summary());
  EXPECT_TRUE(log.flight.fired);
  EXPECT_TRUE(log.flight.tookPickup) << "it collected the pick-ups on the way";
  EXPECT_EQ(log.flight.checkPointRow, 1) << "the check-point before the boss";
  EXPECT_EQ(log.flight.checkPointColumn, 2);
  EXPECT_TRUE(log.slowedDown) << "the boss slowed down when almost beaten";
  EXPECT_EQ(log.lowestEnergy, 0);
  EXPECT_GT(log.killedAt, 0);
  EXPECT_EQ(log.lastState, kBossEnding) << "it took the ship away and showed the banner";
  EXPECT_TRUE(log.flight.bannerShown);
  EXPECT_EQ(log.flight.levelIndex, kBossLevel) << "outcome 3: the front end went past the last level";
}

class BossDemo : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(StagedData() + "/level10/level")) << "build the stage_game target first";
  }
};

TEST_F(BossDemo, ARecordedFightKillsTheBossAndEndsTheGame) { ExpectBossKilled(Play(kFixtures + "level10_boss.demo")); }

TEST_F(BossDemo, AFightFlownAgainPlaysBackTheSame) {
  BossLog flown = Record("boss.demo");
  ExpectBossKilled(flown);
  BossLog replayed = Play("boss.demo");
  EXPECT_EQ(replayed.Summary(), flown.Summary()) << "the input alone repeats the run";
}

TEST_F(BossDemo, DISABLED_RecordFixture) {
  std::filesystem::create_directories(kFixtures);
  ExpectBossKilled(Record("level10_boss.demo"));
  std::filesystem::copy_file("level10_boss.demo", kFixtures + "level10_boss.demo",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
