// The barriers and hazards in a level of their own, built by the level loader from a level file
// with the game's own pictures and sounds: five screens, one for each group of hazards. With
// ENEMY_SCENE_DIR set, the drawn frames are written there as PNG files to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_scene.h"
#include "enemies/hazards/hazard_rules.h"
#include "enemies/hazards/hazards.h"
#include "enemies/hazards/mushroom_table.h"
#include "enemies/projectiles/enemy_shots.h"

namespace {

// Every type tag that LevelFile's lines begin with is listed under TYPE_PRIMITIVE, and the single
// walls entry puts sprJaskTlo1 on back_plane with t_zero at 0,0.
constexpr char kTypes[] =
    "TYPE_PRIMITIVE:\nt_zero\nt_rand\nt_anim\nt_saver\nt_zaporaSkala\nt_zaporaSwider\nt_zaporaGlowa\n"
    "t_zaporaOszczep\nt_scianaLiana\nt_grzyb\nt_pilabig\nt_wulkan\n"
    "TYPE_MAIN:\nback_plane\nwalls:\nsprJaskTlo1 back_plane t_zero x=0 y=0\n";
// StartX and StartY put the start at column 0, row 0, which is the rock-gate screen the test
// checks before its first Visit.
constexpr char kLevelBin[] = "lev:\nNNNNN\nStartX:\n0\nStartY:\n0\n";
// Every sprite that LevelFile names is listed here, along with the pictures the hazards add for
// themselves, such as sprZaporaGlowaDn and sprZaporaOszczepKolec, which show up as separate
// records in the spear and stone-head tests.
constexpr char kSprites[] =
    "spr:\nsprJaskTlo1\nsprJaskSrodek1\nsprJaskDZ1,CS\nsprJaskGZ1,CS\nsprJaskDO1,CS\nsprJaskGO1,CS\n"
    "sprZaporaSkala,CSA\nsprZaporaSwiderDN,CSA\nsprZaporaSwiderDN2,CSA\nsprZaporaSwiderUP,CSA\n"
    "sprZaporaSwiderUP2,CSA\nsprZaporaGlowa,CSA\nsprZaporaGlowaDn\nsprZaporaOszczepDn,CT\n"
    "sprZaporaOszczepDnPod,CS\nsprZaporaOszczepKolec,CT\nsprScianaLiana,CSA\nsprScianaLianaGuz\n"
    "sprScianaLianaTlo\nsprScianaLianaNad\nsprScianaLianaNad2\nsprGrzyb,CSA\nsprGrzyb@\nsprPilaBig,CT\n"
    "sprWulkan\n";

// One screen of the level file: the cave behind, a floor or a ceiling, and the hazards' lines.
std::string ScreenLines(int column, const std::string& scenery, const std::string& middle, const std::string& hazards) {
  // Builds a section headed [LOC_0_<column>], so column 2 gives [LOC_0_2]. Each screen has the
  // cave on the back and middle planes. The extra middle lines follow the cave record. On the
  // action plane the scenery lines come before the hazards.
  return "\n[LOC_0_" + std::to_string(column) + "]\n\nback_plane:\nt_zero,0,0,sprJaskTlo1,0,0,0,0,0\n\n" +
         "middle_plane:\nt_zero,0,0,sprJaskSrodek1,0,0,0,0,0\n" + middle + "\naction_plane:\n" + scenery + hazards;
}

std::string LevelFile() {
  // Screens choose between a closed and an open floor and ceiling picture; screen 2 has no ceiling
  // at all.
  std::string floor = "t_zero,0,0,sprJaskDZ1,0,0,0,0,0\n", openFloor = "t_zero,0,0,sprJaskDO1,0,0,0,0,0\n";
  std::string ceiling = "t_zero,0,0,sprJaskGZ1,0,0,0,0,0\n", openCeiling = "t_zero,0,0,sprJaskGO1,0,0,0,0,0\n";
  std::string level = "#TO JEST PIERWSZY WYGENEROWANY LEVEL\n";
  // Three rock gates sit on the start screen; the middle one, at 157,97, stands higher than the
  // other two and differs from them in two fields.
  level += ScreenLines(0, floor + ceiling, "",
                  "t_zaporaSkala,105,135,sprZaporaSkala,0,0,3,0,0\n"
                  "t_zaporaSkala,157,97,sprZaporaSkala,0,1,3,1,0\n"
                  "t_zaporaSkala,210,135,sprZaporaSkala,0,0,3,0,0\n");
  // Four drill gates stand in two columns, at x 105 and x 200, each with a DN gate at y 212 and an
  // UP gate at y -17, above the top edge.
  level += ScreenLines(1, openFloor + openCeiling, "",
                  "t_zaporaSwider,105,212,sprZaporaSwiderDN,0,0,3,0,0\n"
                  "t_zaporaSwider,105,-17,sprZaporaSwiderUP,0,1,3,1,0\n"
                  "t_zaporaSwider,200,212,sprZaporaSwiderDN,0,0,3,0,1\n"
                  "t_zaporaSwider,200,-17,sprZaporaSwiderUP,0,1,3,1,1\n");
  // Two stone heads and one spear stand on screen 2, which has an open floor and no ceiling.
  level += ScreenLines(2, openFloor, "",
                  "t_zaporaGlowa,105,212,sprZaporaGlowa,0,0,5,0,0\n"
                  "t_zaporaGlowa,250,190,sprZaporaGlowa,0,0,5,1,0\n"
                  "t_zaporaOszczep,170,225,sprZaporaOszczepDn,0,0,5,1,0\n");
  std::string liana;
  // Six liana segments are stacked 42 apart at x 200, from y 210 up to y 0; the test later cuts
  // the two at y 84 and y 126.
  for (int y : {210, 168, 126, 84, 42, 0}) liana += "t_scianaLiana,200," + std::to_string(y) + ",sprScianaLiana,0,0,3,0,0\n";
  // All six mushrooms start at 100,100; the test expects each of them to have left y 100 by the
  // time it checks.
  for (int i = 0; i < 6; ++i) liana += "t_grzyb,100,100,sprGrzyb,0,0,3,40,170\n";
  level += ScreenLines(3, floor + openCeiling, "", liana);
  // A volcano is also put on the middle plane, yet the test expects only one OCWulkan, the one
  // from the action plane.
  level += ScreenLines(4, floor + ceiling, "t_wulkan,0,0,sprWulkan,0,0,0,0,0\n",
                  "t_pilabig,0,100,sprPilaBig,0,1,3,0,0\n"
                  "t_wulkan,0,0,sprWulkan,0,0,3,0,0\n");  // made last, drawn first: a backdrop
  return level;
}

// The mushroom table is emptied before the scene starts and again after the sounds stop. This
// keeps one test's mushrooms from carrying into the next.
class HazardScene : public enemy_scene::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    ForgetMushrooms();
    StartScene("hazards", {kTypes, kLevelBin, kSprites, LevelFile()});
  }
  void TearDown() override {
    Sounds::stop_all();
    ForgetMushrooms();
    EnemyScene::TearDown();
  }
};

// Walks through screens 0 to 4 in order. Each section first asserts how many of that screen's
// hazards were built, then ticks, pokes at one of them and draws a frame.
TEST_F(HazardScene, EveryHazardOfTheLevelFileIsBuiltAndRuns) {
  ASSERT_EQ(Here<OPCZaporaSkala>().size(), 3u) << "the start screen's rock gates";
  Park(290, 100);
  Tick(20);
  Draw("1-rock-gates");
  OPCZaporaSkala* gate = Here<OPCZaporaSkala>()[0];
  // A hit of 100 at once is enough for the gate to reach kGateDestroyed within 10 ticks.
  gate->obj->hitState = 100;
  Tick(10);
  EXPECT_EQ(gate->obj->state, kGateDestroyed);
  Draw("2-rock-gate-worn-down");

  Visit(1, 290, 100);
  ASSERT_EQ(Here<OPCZaporaSwider>().size(), 4u);
  Tick(12);
  Draw("3-drill-gates");

  Visit(2, 40, 40);
  ASSERT_EQ(Here<OPCZaporaGlowa>().size(), 2u);
  ASSERT_EQ(Here<OJCZaporaOszczep>().size(), 1u);
  // Spits are summed over every tick, so a shot that lives for several ticks is counted several
  // times; the test only checks that the total is above zero.
  int spits = 0;
  for (int i = 0; i < 60; ++i) {
    // The player is put back at 40,40 before every tick, so the heads always see the player in the
    // same place.
    Park(40, 40);
    Tick();
    spits += static_cast<int>(Here<OFCPociskDzialko>().size());
    if (i == 12) Draw("4-stone-heads-and-spear");
  }
  EXPECT_GT(spits, 0) << "the heads spit from S 3 up";
  Draw("5-stone-heads-spitting");
  OPCZaporaGlowa* head = Here<OPCZaporaGlowa>()[0];
  // Five points knock a head out, and state 2 is the knocked-out state the stone-head tests check
  // for.
  head->obj->hitState = 5;
  Tick(20);
  EXPECT_EQ(head->obj->state, 2);
  Draw("6-stone-head-knocked-out");

  Visit(3, 290, 40);
  std::vector<OJCLiana*> wall = Here<OJCLiana>();
  ASSERT_EQ(wall.size(), 6u);
  ASSERT_EQ(Here<OJCGrzyb>().size(), 6u);
  Tick(30);
  Draw("7-liana-and-mushrooms");
  // Grown to 100 by now: seven shots cut a segment through.
  std::vector<OJCLiana*> middle;
  for (OJCLiana* segment : wall)
    if (segment->obj->y == 84 || segment->obj->y == 126) middle.push_back(segment);
  // Seven points go to each of the two middle segments; 16 ticks later both must show frame 6.
  for (OJCLiana* segment : middle) segment->obj->hitState = 7;
  Tick(16);
  for (OJCLiana* segment : middle) EXPECT_EQ(segment->obj->frame, 6) << "cut through";
  Draw("8-liana-cut-open");
  for (OJCGrzyb* mushroom : Here<OJCGrzyb>()) EXPECT_NE(mushroom->obj->y, 100) << "each found the floor";
  Tick(30);
  Draw("9-mushrooms-flying");

  Visit(4, 290, 40);
  ASSERT_EQ(Here<OCWulkan>().size(), 1u) << "the action plane's volcano only";
  ASSERT_EQ(Here<OFCPilaBig>().size(), 1u);
  Tick(20);
  Draw("10-big-saw-and-volcano");
  // Together with the 20 ticks before, the saw has now had 125 ticks on this screen, and by then
  // its x must be above 0.
  Tick(105);  // drawn back off the screen first, then pushed out
  EXPECT_GT(Here<OFCPilaBig>()[0]->obj->x, 0);
  Draw("11-big-saw-out");
}

}  // namespace
