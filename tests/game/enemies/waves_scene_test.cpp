// The rushing and wave ships in a level of their own: a wave maker's screen, the spinning tops,
// the asteroids and the ball.
#include <gtest/gtest.h>

#include <string>

#include "enemy_scene.h"
#include "enemies/waves/wave_ships.h"

namespace {

// Names the primitive types the level file uses, plus the background wall line.
constexpr char kTypes[] =
    "TYPE_PRIMITIVE:\nt_zero\nt_rand\nt_anim\nt_saver\nt_statekNadlatywacz\nt_statekbaczek\nt_statekAbaczek\n"
    "t_asteroid\nt_StatekKula\n"
    "TYPE_MAIN:\nback_plane\nwalls:\nsprJaskTlo1 back_plane t_zero x=0 y=0\n";
constexpr char kLevelBin[] = "lev:\nNNNN\nStartX:\n0\nStartY:\n0\n";
// Lists every sprite the scene's screens use, with their suffixes.
constexpr char kSprites[] =
    "spr:\nsprJaskTlo1\nsprJaskSrodek1\nsprJaskDZ1,CS\nsprJaskGZ1,CS\nsprStatekNadlatywacz23,CSA\n"
    "sprStatekBaczek1,CSA\nsprStatekABaczek1,CSA\nsprAsteroid,CSA\nsprAsteroid2,CSA\nsprStatekKula,CSA\n"
    "sprPociskDzialko,CSA\n";

// Builds one screen, "[LOC_0_" plus the column, with the background, the middle plane and two wall
// pieces, then the given ship lines on the action plane.
std::string ScreenLines(int column, const std::string& ships) {
  return "\n[LOC_0_" + std::to_string(column) + "]\n\nback_plane:\nt_zero,0,0,sprJaskTlo1,0,0,0,0,0\n\n" +
         "middle_plane:\nt_zero,0,0,sprJaskSrodek1,0,0,0,0,0\n\naction_plane:\n" +
         "t_zero,0,0,sprJaskDZ1,0,0,0,0,0\nt_zero,0,0,sprJaskGZ1,0,0,0,0,0\n" + ships;
}

// Four screens in one row: the wave maker, the spinning tops, the asteroids and the ball.
std::string LevelFile() {
  std::string level = "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n";
  level += ScreenLines(0, "t_statekNadlatywacz,160,100,sprStatekNadlatywacz23,0,0,3,0,0\n");
  level += ScreenLines(1,
                       "t_statekbaczek,0,0,sprStatekBaczek1,0,0,3,120,0\n"
                       "t_statekbaczek,0,0,sprStatekBaczek1,0,0,3,240,1\n"
                       "t_statekAbaczek,0,0,sprStatekABaczek1,0,0,3,90,0\n");
  level += ScreenLines(2,
                       "t_asteroid,0,0,sprAsteroid,0,0,3,0,0\n"
                       "t_asteroid,0,0,sprAsteroid,0,0,3,180,0\n");
  level += ScreenLines(3, "t_StatekKula,160,82,sprStatekKula,0,1,3,0,0\n");
  return level;
}

class WaveScene : public enemy_scene::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    StartScene("waves", {kTypes, kLevelBin, kSprites, LevelFile()});
  }
};

TEST_F(WaveScene, EveryWaveShipOfTheLevelFileIsBuiltAndFlies) {
  // The first screen's only ship line makes a wave maker.
  ASSERT_EQ(Here<OCNadlatywaczMaker>().size(), 1u);
  Park(40, 100);
  Tick(6);
  // At least three ships within six ticks of entering.
  EXPECT_GE(Here<OCStatekNadlatywacz>().size(), 3u) << "the wave sent on entering";
  Draw("1-incoming-wave");
  // The player is parked again before every tick.
  for (int i = 0; i < 40; ++i) {
    Park(40, 100);
    Tick();
  }
  Draw("2-incoming-singles");

  Visit(1, 30, 30);
  // The tops' lines build two of one class and one of another.
  ASSERT_EQ(Here<OFCStatekBaczek>().size(), 2u);
  ASSERT_EQ(Here<OOCStatekBaczek>().size(), 1u);
  for (int i = 0; i < 30; ++i) {
    Park(30, 30);
    Tick();
  }
  Draw("3-spinning-tops");

  Visit(2, 20, 20);
  ASSERT_EQ(Here<OPCStatekAsteroid>().size(), 2u);
  Tick(10);
  Draw("4-asteroids-circling");
  OPCStatekAsteroid* asteroid = Here<OPCStatekAsteroid>()[0];
  // A hit large enough to destroy the asteroid, so that it bursts.
  asteroid->obj->hitState = 100;
  Tick(3);
  EXPECT_FALSE(Here<OPCStatekAsteroid2>().empty()) << "a shot-down asteroid bursts into fragments";
  Tick(6);
  Draw("5-asteroid-fragments");

  Visit(3, 40, 82);
  ASSERT_EQ(Here<OJCStatekKula>().size(), 1u);
  for (int i = 0; i < 40; ++i) {
    Park(40, 82);
    Tick();
  }
  Draw("6-ball-rushing");
}

}  // namespace
