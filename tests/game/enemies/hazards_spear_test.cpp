// The thrusting spear: its sleeve, the ceiling spikes under an open sky, its strokes and sounds.
#include "hazards_test_support.h"

namespace {

// A fixture that adds a lookup of the loose picture records a spear creates around itself.
class Spear : public hazard_test::HazardWorld {
 protected:
  // The plain records of plane 2 showing the sprite.
  std::vector<const Obj*> Pictures(const char* sprite) {
    // Scans every in-use record of the current location, whatever its plane. A picture left over
    // from an earlier case would therefore be counted, which is why each case kills its own
    // pictures.
    std::vector<const Obj*> found;
    for (const Obj& obj : theWorld->current->objs)
      if (obj.InUse() && obj.sprite == SpriteId(sprite)) found.push_back(&obj);
    return found;
  }
};

TEST_F(Spear, BringsCeilingSpikesOnlyUnderAnOpenSkyAndLeftOfX180) {
  struct Case {
    int row;
    bool cellAbove;
    int x;
    bool spikes;
  } cases[] = {{0, false, 110, true}, {0, false, 179, true}, {0, false, 180, false},
               {3, false, 110, true}, {3, true, 110, false}};
  for (const Case& c : cases) {
    theWorld->row = c.row;
    theWorld->column = 0;
    // On row 0 no slot above is touched. On a lower row the slot above gets either a fresh
    // location or null, and null counts as open sky.
    Location* above = c.cellAbove ? NewLocation(c.row - 1, 0) : nullptr;
    if (c.row > 0) theWorld->locations[c.row - 1][0] = above;
    auto* spear = Enemy<OJCZaporaOszczep>("OJCZaporaOszczep", c.x, 209, 0);
    std::vector<const Obj*> spikes = Pictures("sprZaporaOszczepKolec");
    ASSERT_EQ(spikes.size(), c.spikes ? 2u : 0u) << "row " << c.row << " x " << c.x;
    if (c.spikes) {
      // The two spikes sit at fixed x 105 and x 210 at y -5, wherever the spear itself stands.
      EXPECT_EQ(spikes[0]->x, 105);
      EXPECT_EQ(spikes[1]->x, 210);
      EXPECT_EQ(spikes[0]->y, -5);
    }
    std::vector<const Obj*> sleeves = Pictures("sprZaporaOszczepDnPod");
    ASSERT_EQ(sleeves.size(), 1u);
    EXPECT_EQ(sleeves[0]->x, c.x);
    // The sleeve follows the spear's x and sits 32 above the spear's y of 209.
    EXPECT_EQ(sleeves[0]->y, 177);
    EXPECT_EQ(spear->obj->sprite, SpriteId("sprZaporaOszczepDn"));
    // Removing the pictures, the spear and the location above lets the next case start from an
    // empty location.
    for (const Obj* picture : spikes) KillObj(const_cast<Obj*>(picture));
    KillObj(const_cast<Obj*>(sleeves[0]));
    Discard(spear);
    if (c.row > 0) {
      ReleaseLocation(above);
      theWorld->locations[c.row - 1][0] = nullptr;
    }
  }
}

TEST_F(Spear, StabsUpFasterOnHarderScreensAndDrawsBackAtAnEvenPace) {
  struct Case {
    int difficulty, variant;
    float acceleration;
    int ticksUp, turnY;  // the stab turns at the first tick at or above y 192 (182 for variant 1)
  } cases[] = {{-1, 0, 0.0f, 17, 192}, {2, 0, 0.1f, 11, 192}, {5, 0, 0.3f, 9, 190}, {2, 1, 0.1f, 14, 180}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    auto* spear = Enemy<OJCZaporaOszczep>("OJCZaporaOszczep", 150, 226, c.difficulty, kStrokeUp, c.variant);
    EXPECT_EQ(TickUntilState(*spear->obj, kEnemyTurning), c.ticksUp) << c.difficulty << " variant " << c.variant;
    EXPECT_EQ(spear->obj->y, c.turnY);
    EXPECT_NEAR(spear->speed, 2.0f + c.acceleration * static_cast<float>(c.ticksUp), 1e-4);
    Tick();
    EXPECT_TRUE(Playing("uderzenie")) << "the strike";
    EXPECT_EQ(spear->obj->drawFlags, kStrokeDown);
    EXPECT_FLOAT_EQ(spear->speed, 2.0f);
    int top = spear->obj->y;
    int ticks = TickUntilState(*spear->obj, kEnemyTurning);
    EXPECT_GE(spear->obj->y, 226);
    // The spear draws back at a flat 2 a tick, so the distance covered equals twice the ticks
    // taken.
    EXPECT_EQ(spear->obj->y - top, 2 * ticks);
    Tick();
    EXPECT_TRUE(Playing("plujka_s")) << "drawn back";
    EXPECT_EQ(spear->obj->drawFlags, kStrokeUp);
    Sounds::stop_all();
    Discard(spear);
  }
}

TEST_F(Spear, TakesNoDamage) {
  FlyingShip(20, 20);
  auto* spear = Enemy<OJCZaporaOszczep>("OJCZaporaOszczep", 150, 226, 0);
  // The hit value of 500 is still there after 200 ticks: nothing uses it up, and the spear neither
  // dies nor starts dying.
  spear->obj->hitState = 500;
  Tick(200);
  EXPECT_NE(spear->alive, 0);
  EXPECT_NE(spear->obj->state, kEnemyDying);
  EXPECT_EQ(spear->obj->hitState, 500);
}

}  // namespace
