// The status panel: the ammo box's timing, the timer icons' blinking and warning, the bars'
// positions and easing, the mission icons and the full redraw a level start asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "mission_test_support.h"
#include "pendra/screen.h"
#include "pendra/audio_device.h"
#include "player/status_ammo_box.h"
#include "player/status_bars.h"
#include "player/status_mission_icons.h"
#include "player/status_panel.h"
#include "player/status_timer_icons.h"

namespace {

using mission_test::MissionTest;

// Builds on MissionTest's ship (weapon 0 with 50 shots, a full hull and a full tank), so every
// test starts from a panel that leaves the ammo box down. Tests that run several cases reset
// statusRecords so that each case starts from fresh records.
class StatusPanel : public MissionTest {
 protected:
  const Obj& Box() const { return statusRecords.ammoBox; }
  // Steps until the box is down again; the ticks spent in each state.
  std::vector<int> BoxTimeline(int maxTicks = 200) {
    // One counter per box state, indexed by Box().state, so the states must lie between 0 and 3.
    std::vector<int> ticks(4, 0);
    for (int tick = 0; tick < maxTicks; ++tick) {
      StatusStep();
      ++ticks[static_cast<size_t>(Box().state)];
      // The tick > 0 check lets the first step pass even if the box is still down then, so the
      // loop cannot end before the rise has begun.
      if (Box().state == kBoxHidden && tick > 0) break;
    }
    return ticks;
  }
};

TEST_F(StatusPanel, SwitchingWeaponsRaisesTheAmmoBoxFor45TicksAndLowersItAgain) {
  StatusStep();
  EXPECT_EQ(Box().state, kBoxHidden) << "weapon 0 with 50 shots leaves the box down";
  EXPECT_EQ(Box().y, kBoxDownY);
  ship->weapon = 1;
  std::vector<int> ticks = BoxTimeline();
  EXPECT_EQ(ticks[kBoxShown], kBoxShownTicks);
  EXPECT_EQ(ticks[kBoxRising] + ticks[kBoxShown] + ticks[kBoxSinking], 8 + 45 + 8)
      << "8 ticks up from 216 (2 a tick), 45 shown at 200, 8 ticks down again";
  EXPECT_EQ(Box().state, kBoxHidden);
  EXPECT_EQ(Box().y, kBoxDownY);
  EXPECT_EQ(Box().counter, 1) << "it remembers the weapon it was raised for";
}

TEST_F(StatusPanel, AWeaponRunningLowKeepsTheBoxUp) {
  struct Case {
    int weapon;
    int ammo;
    bool staysUp;
  };
  // Each case sits at a weapon's edge: weapon 0 keeps the box up at 4 shots but not at 5, weapon 1
  // at 0 but not at 1, and weapon 2 at 0.
  for (Case c : {Case{0, 4, true}, Case{0, 5, false}, Case{1, 0, true}, Case{1, 1, false}, Case{2, 0, true}}) {
    statusRecords = StatusRecords{};
    ship->weapon = c.weapon;
    ship->ammo[0] = 50;
    ship->ammo[1] = ship->ammo[2] = 5;
    ship->ammo[c.weapon] = c.ammo;
    statusRecords.ammoBox.counter = c.weapon;  // no weapon change: only the ammunition counts
    // 200 ticks is well past the 8 + 45 + 8 that a raised box needs to come down, so only a weapon
    // running low can still hold it up at the end.
    for (int tick = 0; tick < 200; ++tick) StatusStep();
    EXPECT_EQ(Box().state == kBoxShown && Box().y == kBoxUpY, c.staysUp)
        << "weapon " << c.weapon << " with " << c.ammo << " shots";
  }
}

// The shown/hidden pattern of the wingman icon over `ticks` ticks at a fixed time left.
std::string BlinkPattern(PlayerShip* ship, int timerTicks, int ticks) {
  ship->friendTimer = timerTicks;
  std::string pattern;
  for (int tick = 0; tick < ticks; ++tick) {
    StatusStep();
    // A tick counts as shown only when the blink phase is on and the icon's counter holds time
    // left. With 0 s the counter stays 0, so the pattern is all dots.
    bool shown = statusRecords.wingmanBlink > 0 && statusRecords.wingman.counter != 0;
    pattern += shown ? '#' : '.';
  }
  return pattern;
}

TEST_F(StatusPanel, TimerIconsBlinkFasterAsTheirTimeRunsOut) {
  struct Case {
    int seconds;
    const char* pattern;  // after the first cycle settled
  };
  const Case cases[] = {
      {6, "############"},  // steady
      {4, "####...####..."},  // 4 in 7
      {2, "##....##....##"},  // 2 in 6
      {1, "#.#.#.#.#.#.#."},  // every other tick
      {0, "............"},    // no time left: no icon
  };
  for (const Case& c : cases) {
    statusRecords = StatusRecords{};
    // The extra 5 ticks put the time left just past a whole second, well inside the band for
    // c.seconds for all 40 steps.
    std::string pattern = BlinkPattern(ship, c.seconds * kTicksPerSecond + 5, 40);
    // The cycle settles within the first few ticks.
    EXPECT_NE(pattern.find(c.pattern, 0), std::string::npos) << c.seconds << " s: " << pattern;
    // The pattern must start within the first eight ticks, not merely turn up somewhere in the 40.
    EXPECT_LT(pattern.find(c.pattern, 0), 8u) << c.seconds << " s: " << pattern;
  }
}

TEST_F(StatusPanel, TheUpgradeWarningPlaysOnceAt120TicksLeft) {
  if (!pendra::AudioReady()) GTEST_SKIP() << "no sound device";
  LoadSilentSamples({"comp_upg_time_out"});
  ship->doubleTimer = 130;
  int playsAt120 = 0;
  // The timer is counted down by hand, one step per value from 130 to 101. The 3-second silent
  // sample outlasts the loop, so the channel count is the number of times it was played.
  for (; ship->doubleTimer > 100; --ship->doubleTimer) {
    StatusStep();
    if (ship->doubleTimer == 121) {
      EXPECT_EQ(ChannelsPlaying(), 0) << "not before 120";
    }
    if (ship->doubleTimer == kUpgradeWarningTicks) playsAt120 = ChannelsPlaying();
  }
  EXPECT_EQ(playsAt120, 1);
  EXPECT_EQ(ChannelsPlaying(), 1) << "played once, still sounding, never again";
  EXPECT_TRUE(IsPlaying("comp_upg_time_out"));
}

TEST_F(StatusPanel, TheUpgradeIconShowsTheShotRunningAndItsSeconds) {
  // The icon's counter is in whole seconds: 10 * kTicksPerSecond ticks reads as 10.
  ship->tripleTimer = 10 * kTicksPerSecond;
  ship->doubleTimer = 3 * kTicksPerSecond;
  StatusStep();
  EXPECT_EQ(statusRecords.upgrade.counter, 10) << "the triple shot wins";
  // A timer of -1 stands for a shot that is not running.
  ship->tripleTimer = -1;
  StatusStep();
  EXPECT_EQ(statusRecords.upgrade.counter, 3);
  ship->doubleTimer = -1;
  StatusStep();
  EXPECT_EQ(statusRecords.upgrade.counter, 0);
}

TEST_F(StatusPanel, BarsStandAtZeroWhenFullAndAtMinus36WhenEmpty) {
  struct Case {
    float displayed;
    int offset;
    int x;
  };
  // A hull reads out of 100 and fuel out of kFullFuel. 2.0 of 100 gives -36 + 0.72 = -35.28, and
  // 99.5 gives -0.18. The expected -35 and 0 show that the result is cut toward zero.
  for (Case c : {Case{100.0f, 36, 0}, Case{0.0f, 36, -36}, Case{50.0f, 36, -18}, Case{kFullFuel, 37, 0},
                 Case{0.0f, 37, -37}, Case{99.5f, 36, 0}, Case{2.0f, 36, -35}})
    EXPECT_EQ(BarX(c.displayed, c.offset), c.x) << c.displayed << " with offset " << c.offset;
  StatusStep();
  EXPECT_EQ(statusRecords.energyBar.x, 0) << "a full hull";
  EXPECT_EQ(statusRecords.secondBar.x, 0) << "a full tank";
  ship->hull = 0;
  ship->fuel = 0.0f;
  int ticks = 0;
  // The 100-tick bound keeps the loop finite if the bar never gets there. Easing by a quarter a
  // tick reaches -36 well inside it.
  while (statusRecords.energyBar.x != -36 && ticks < 100) {
    StatusStep();
    ++ticks;
  }
  EXPECT_EQ(statusRecords.energyBar.x, -36);
  EXPECT_FLOAT_EQ(ship->hullScale, 0.0f) << "the displayed hull drops to 0 once it reads 1";
  // The fuel bar travels 37, so it is given 30 more ticks to finish.
  for (int more = 0; more < 30; ++more) StatusStep();
  EXPECT_EQ(statusRecords.secondBar.x, -37);
  EXPECT_FLOAT_EQ(ship->fuelScale, 0.0f);
}

TEST_F(StatusPanel, TheDisplayedValueMovesAQuarterOfTheWayEachTick) {
  // 100 + (0 - 100) / 4 = 75. The same rule gives 20 + (60 - 20) / 4 = 30, and 1.5 + (1.0 - 1.5) /
  // 4 = 1.375.
  EXPECT_FLOAT_EQ(EaseDisplayed(100.0f, 0.0f), 75.0f);
  EXPECT_FLOAT_EQ(EaseDisplayed(75.0f, 0.0f), 56.25f);
  EXPECT_FLOAT_EQ(EaseDisplayed(20.0f, 60.0f), 30.0f);
  EXPECT_FLOAT_EQ(EaseDisplayed(1.5f, 0.0f), 0.0f) << "an emptied value that reads 1 goes to 0";
  EXPECT_FLOAT_EQ(EaseDisplayed(1.5f, 1.0f), 1.375f) << "only when the value itself is 0";
}

TEST_F(StatusPanel, ACountedMissionShowsItsIconThenTheGateIconAtItsGoal) {
  RegisterStandardSprites();
  struct Case {
    int kind;
    const char* icon;
    int goalIndex;
    const char* goalIcon;
  };
  // Pilots and monks reach their goal at index 4 (five found), generators at index 2.
  for (Case c : {Case{kMissionPilots, "SprPilot", 4, "SprBramaIcon"}, Case{kMissionMonks, "SprMnich1", 4, "SprMnichPodestIcon"},
                 Case{kMissionGenerators, "SprGeneratorIcon", 2, "SprBramaIcon"}}) {
    statusRecords = StatusRecords{};
    theWorld->mission.lastKind = c.kind;
    theWorld->mission.lastIndex = -1;
    StatusStep();
    const Obj& icon = statusRecords.missionIcons[0];
    EXPECT_EQ(icon.sprite, SpriteId(c.icon)) << "shown before anything is found";
    EXPECT_EQ(icon.x, 302);
    EXPECT_EQ(icon.y, 190);
    // lastIndex is the index of the last item found, so goalIndex - 1 is one item short of the
    // goal.
    theWorld->mission.lastIndex = c.goalIndex - 1;
    for (int tick = 0; tick < 20; ++tick) StatusStep();
    EXPECT_EQ(icon.sprite, SpriteId(c.icon)) << "one short of the goal";
    theWorld->mission.lastIndex = c.goalIndex;
    for (int tick = 0; tick < 20; ++tick) StatusStep();
    EXPECT_EQ(icon.sprite, SpriteId(c.goalIcon)) << c.kind;
    EXPECT_EQ(icon.x, 302 + 8) << "slid 8 pixels aside and stopped";
  }
}

TEST_F(StatusPanel, ACollectedKeyFadesInUnderItsBeam) {
  RegisterStandardSprites();
  // The beam gets 12 frames so that its animation has a length to run; the other sprites stay at
  // one frame.
  PutSprite(SpriteId("sprKeyPrad"), world_test::MakeSprite(12));
  MissionProgress& progress = theWorld->mission;
  progress.lastKind = kMissionKeys;
  progress.lastIndex = 1;
  // Values hold key numbers counted from 0, while the sprite names count from 1: key 2 shows
  // SPRkey3 and key 0 shows SprKey1.
  progress.values[0] = 2;
  progress.values[1] = 0;
  progress.present[0] = progress.present[1] = 1;
  StatusStep();
  const Obj& first = statusRecords.missionIcons[0];
  const Obj& second = statusRecords.missionIcons[1];
  EXPECT_EQ(first.sprite, SpriteId("SPRkey3")) << "key number 2";
  EXPECT_EQ(second.sprite, SpriteId("SprKey1"));
  EXPECT_EQ(first.x, 307);
  // Keys line up leftward, 13 pixels apart, from x 307; the key at index 1 is the newest.
  EXPECT_EQ(second.x, 307 - 13);
  EXPECT_EQ(first.y, 188);
  EXPECT_EQ(statusRecords.keyBeam.state, 1) << "the beam runs";
  EXPECT_EQ(statusRecords.keyBeam.y, second.y + 2);
  EXPECT_LT(second.counter, 255) << "fading in";
  for (int tick = 0; tick < 12; ++tick) StatusStep();
  EXPECT_EQ(statusRecords.keyBeam.state, 1) << "the beam plays its 12 frames at one per two ticks";
  EXPECT_EQ(second.counter, 0) << "25 a tick down to 0 while the beam runs";
  // 12 frames at one per two ticks take 24 ticks, so 32 ticks after the first step the beam is
  // over.
  for (int tick = 0; tick < 20; ++tick) StatusStep();
  EXPECT_EQ(statusRecords.keyBeam.state, 0) << "the beam has ended";
  progress.lastIndex = -1;
  StatusStep();
  EXPECT_FALSE(first.InUse()) << "an emptied list clears the keys";
}

TEST_F(StatusPanel, TheLevelStartsRequestClearsEveryRecord) {
  // ammo[2] is left at 0, which raises the box, and the wingman timer starts the blinking, so both
  // records are in use before the redraw.
  ship->weapon = 2;
  ship->friendTimer = 100;
  StatusStep();
  ASSERT_TRUE(statusRecords.ammoBox.InUse());
  ASSERT_NE(statusRecords.wingmanBlink, 0);
  theWorld->panelRedraw = 1;
  // With weapon 0 and no wingman time, a fresh set-up leaves the box down; a box carried over
  // would still be on its way up.
  ship->weapon = 0;
  ship->friendTimer = 0;
  StatusStep();
  EXPECT_EQ(theWorld->panelRedraw, 0);
  EXPECT_EQ(statusRecords.ammoBox.state, kBoxHidden) << "set up afresh, not carried over";
  EXPECT_EQ(statusRecords.ammoBox.y, kBoxDownY);
}

TEST_F(StatusPanel, InstallingPlugsTheStepAndTheDrawIntoTheWorld) {
  InstallStatusPanel();
  EXPECT_EQ(worldHooks.statusStep, &StatusStep);
  EXPECT_EQ(worldHooks.statusDraw, &StatusDraw);
}

}  // namespace

namespace {

class StatusPanelDrawing : public StatusPanel {
 protected:
  void SetUp() override {
    StatusPanel::SetUp();
    RegisterStandardSprites();
    // The box stands on its hot-spot at the bottom left, as the game's own does.
    auto* box = new Sprite;
    std::vector<uint8_t> picture(10 * 10, 1);
    box->add_frame(picture.data(), 10, 0, 0, 10, 10, 0, 10, 0);
    PutSprite(SpriteId("sprTabelka"), box);
    PutSprite(SpriteId("sprpasekEnergy"), world_test::MakeSprite(2, 36, 3));
    buffer.assign(320 * 200, 0);
    // A 320 by 200 screen over the buffer, one byte per pixel.
    screen.init(buffer.data(), 320, 200, 320, 0);
  }
  void Draw() {
    // The buffer is cleared before each draw so that every nonzero pixel comes from this draw
    // alone.
    std::fill(buffer.begin(), buffer.end(), 0);
    StatusDraw(&screen);
  }
  // Row-major: pixel (x, y) lies at y * 320 + x.
  uint8_t At(int x, int y) const { return buffer[static_cast<size_t>(y * 320 + x)]; }

  std::vector<uint8_t> buffer;
  Screen screen;
};

TEST_F(StatusPanelDrawing, TheAmmoBoxShowsOnlyWhileItIsUp) {
  StatusStep();
  Draw();
  // (5, 195) falls inside the 10 by 10 box when its bottom-left corner stands at (0, 200).
  EXPECT_EQ(At(5, 195), 0) << "down: not drawn";
  ship->weapon = 1;
  // 20 ticks covers the 8 ticks of rising, so the box is shown by then.
  for (int tick = 0; tick < 20; ++tick) StatusStep();
  Draw();
  EXPECT_NE(At(5, 195), 0) << "up at y 200";
  // 80 ticks in all is past the 61 of a full rise, show and fall.
  for (int tick = 0; tick < 60; ++tick) StatusStep();
  Draw();
  EXPECT_EQ(At(5, 195), 0) << "down again";
}

TEST_F(StatusPanelDrawing, TheHullBarSlidesOutOfSightAsTheHullEmpties) {
  StatusStep();
  Draw();
  // The bar is 36 pixels wide, so at x 0 it covers columns 0 through 35 of row 3.
  EXPECT_NE(At(0, 3), 0) << "full: the bar starts at x 0";
  EXPECT_NE(At(35, 3), 0);
  ship->hull = 50;
  for (int tick = 0; tick < 60; ++tick) StatusStep();
  Draw();
  EXPECT_NE(At(0, 3), 0);
  // At x -18 the bar covers columns 0 through 17, so column 16 is lit and column 19 is dark.
  EXPECT_NE(At(16, 3), 0) << "half: about x -18, 18 pixels left";
  EXPECT_EQ(At(19, 3), 0);
  ship->hull = 0;
  for (int tick = 0; tick < 60; ++tick) StatusStep();
  Draw();
  EXPECT_EQ(At(0, 3), 0) << "empty: x -36, nothing left on screen";
}

}  // namespace
