// The stone head: its socket, its strokes, the strike at a player passing over, the spit, and the
// knock-out it always comes back from.
#include "enemies/projectiles/enemy_shots.h"
#include "hazards_test_support.h"

namespace {

class StoneHead : public hazard_test::HazardWorld {
 protected:
  // By default a head faces kStrokeUp and uses variant 0.
  OPCZaporaGlowa* Head(int x, int y, int difficulty, int facing = kStrokeUp, int variant = 0) {
    return Enemy<OPCZaporaGlowa>("OPCZaporaGlowa", x, y, difficulty, facing, variant);
  }
  std::vector<OFCPociskDzialko*> Spits() { return Living<OFCPociskDzialko>(); }
};

TEST_F(StoneHead, StandsInASocketOfItsOwn) {
  auto* head = Head(105, 212, 2);
  // The socket sits at the head's x and 32 above its y of 212.
  Obj* socket = head->Socket();
  ASSERT_NE(socket, nullptr);
  EXPECT_EQ(socket->sprite, SpriteId("sprZaporaGlowaDn"));
  EXPECT_EQ(socket->x, 105);
  EXPECT_EQ(socket->y, 180);
  EXPECT_EQ(head->obj->sprite, SpriteId("sprZaporaGlowa"));
  EXPECT_EQ(head->energy, 5);
  // No behaviour record of the location points at the socket.
  for (AObj* behaviour : theWorld->current->aobjs)
    EXPECT_TRUE(behaviour == nullptr || behaviour->obj != socket) << "the socket is a plain picture";
}

TEST_F(StoneHead, RisesFasterOnHarderScreensAndSinksAtAnEvenPace) {
  struct Case {
    int difficulty;
    float speedAfterThree;
  } cases[] = {{-1, 2.0f}, {0, 2.3f}, {4, 2.3f}, {5, 2.9f}, {9, 2.9f}};
  FlyingShip(20, 20);
  for (const Case& c : cases) {
    auto* head = Head(105, 212, c.difficulty);
    Tick(3);
    EXPECT_NEAR(head->speed, c.speedAfterThree, 1e-5) << c.difficulty;
    TickUntilState(*head->obj, kEnemyTurning);
    EXPECT_LT(head->obj->y, 160);
    Tick();
    EXPECT_EQ(head->obj->drawFlags, kStrokeDown);
    int before = head->obj->y;
    Tick(5);
    // Five ticks, ten pixels: the head sinks at 2 a tick, whatever its difficulty.
    EXPECT_EQ(head->obj->y, before + 10) << "sinking at the base speed";
    Discard(head);
  }
}

TEST_F(StoneHead, TheSecondVariantStopsRisingLower) {
  FlyingShip(20, 20);
  auto* head = Head(105, 212, 0, kStrokeUp, 1);
  TickUntilState(*head->obj, kEnemyTurning);
  // Variant 0 turns below y 160, while this variant turns between 160 and 169.
  EXPECT_LT(head->obj->y, 170);
  EXPECT_GE(head->obj->y, 160);
}

TEST_F(StoneHead, StrikesUpAtAPlayerPassingOverItAfterTenSinkingTicks) {
  struct Case {
    int playerX, playerY;
    bool strikes;
  } cases[] = {{110, 60, true}, {124, 60, true}, {125, 60, false}, {86, 60, true}, {85, 60, false},
               {110, 199, false}};
  for (const Case& c : cases) {
    FlyingShip(c.playerX, c.playerY);
    auto* head = Head(105, 150, 0, kStrokeDown);
    Tick(9);
    EXPECT_EQ(head->obj->drawFlags, kStrokeDown) << "not within its first ten sinking ticks";
    Tick();
    EXPECT_EQ(head->obj->drawFlags == kStrokeUp, c.strikes) << c.playerX << "," << c.playerY;
    if (c.strikes) {
      // Striking sets the speed to four times 2.0 and resets the sinking count.
      EXPECT_FLOAT_EQ(head->speed, 8.0f) << "four times the base speed";
      EXPECT_EQ(head->sinkTicks, 0);
    }
    Discard(head);
    Discard(theWorld->player);
  }
}

// From S 3 up, with its mouth open, the head spits about every 20 to 39 ticks: towards a player
// on its left two times in three, to the right otherwise.
TEST_F(StoneHead, SpitsMostlyTowardsThePlayer) {
  struct Case {
    int playerX;
    int minLeftPercent, maxLeftPercent;
  } cases[] = {{300, 0, 0}, {20, 55, 80}, {105, 28, 52}};
  for (const Case& c : cases) {
    FlyingShip(c.playerX, 20);
    auto* head = Head(105, 212, 3);
    int left = 0, right = 0;
    for (int round = 0; round < 300; ++round) {
      // Each round restores the timer, frame, height, stroke and speed, so every tick is a fresh
      // chance to spit; afterwards the timer must hold 20 to 39.
      head->timer = -1;
      head->obj->frame = head->obj->animTick = 0;
      head->obj->y = 180;
      head->obj->drawFlags = kStrokeUp;
      head->speed = 2.0f;
      Tick();
      for (OFCPociskDzialko* spit : Spits()) {
        EXPECT_EQ(spit->obj->sprite, SpriteId("sprPociskLufa"));
        EXPECT_EQ(spit->damage, 20);
        EXPECT_EQ(spit->speed, 6);
        EXPECT_EQ(spit->obj->y, head->obj->y - 93) << "level with its mouth";
        (spit->obj->counter == 180 ? left : right) += 1;
        // From its mouth, 12 to the side, and at most one step of 7 on (when its slot came later).
        bool leftwards = spit->obj->counter == 180;
        // For example, a leftward spit at x 86 gives 105 - 12 - 86 = 7, which is one step on from
        // the mouth.
        int fromMouth = leftwards ? 105 - 12 - spit->obj->x : spit->obj->x - 105 - 12;
        EXPECT_TRUE(fromMouth == 0 || fromMouth == 7) << spit->obj->x;
        Discard(spit);
      }
      EXPECT_GE(head->timer, 20);
      EXPECT_LT(head->timer, 40);
    }
    int shots = left + right;
    // When the player is level with the head some rounds yield no spit, while on either side every
    // one of the 300 rounds must yield one.
    if (c.playerX == 105) EXPECT_LT(shots, 300) << "level with it, some spits are held back";
    else EXPECT_EQ(shots, 300);
    EXPECT_GE(left * 100, c.minLeftPercent * shots) << c.playerX;
    EXPECT_LE(left * 100, c.maxLeftPercent * shots) << c.playerX;
    Discard(head);
    Discard(theWorld->player);
  }
}

TEST_F(StoneHead, BelowThreeItNeverSpits) {
  FlyingShip(20, 20);
  auto* head = Head(105, 212, 2);
  for (int i = 0; i < 200; ++i) {
    // Frame 0 is forced every tick just as in the spitting test, yet at difficulty 2 no spit ever
    // appears.
    head->obj->frame = 0;
    Tick();
  }
  EXPECT_TRUE(Spits().empty());
}

// Five points knock it out: it sinks out of sight, to y 233, and after 66 ticks rises again
// with its five points back. Hits while it is down wait for it.
TEST_F(StoneHead, AKnockedOutHeadSinksAndComesBackWithFullEnergy) {
  FlyingShip(20, 20);
  auto* head = Head(105, 165, 0, kStrokeDown);
  // Five points bring the head down at once: state 2, energy 0 and the stone sound.
  head->obj->hitState = 5;
  Tick();
  EXPECT_EQ(head->obj->state, 2);
  EXPECT_EQ(head->energy, 0);
  EXPECT_TRUE(Playing("zakl_kamien"));
  int ticks = 0;
  while (head->obj->state == 2 && ticks < 200) {
    Tick();
    ++ticks;
    // Three points land 20 ticks into the knock-out. They wait until the head comes back and then
    // take 5 down to 2, leaving hitState at 0.
    if (ticks == 20) head->obj->hitState = 3;
  }
  EXPECT_EQ(ticks, 66);
  EXPECT_EQ(head->obj->y, 233);
  EXPECT_EQ(head->obj->drawFlags, kStrokeUp);
  EXPECT_EQ(head->sinkTicks, 0);
  EXPECT_EQ(head->energy, 2) << "five points back, less the hits that waited while it was down";
  EXPECT_EQ(head->obj->hitState, 0);
  Tick();
  EXPECT_LT(head->obj->y, 233) << "rising again";
  EXPECT_NE(head->alive, 0) << "never destroyed";
}

TEST_F(StoneHead, ItsSocketShiftsAsItMoves) {
  FlyingShip(20, 20);
  auto* head = Head(105, 212, 0);
  std::vector<int> frames;
  // The socket's frame is sampled after each of nine ticks from the start of a rise; it runs 2,
  // then 1, then 0, which is backwards.
  for (int i = 0; i < 9; ++i) {
    Tick();
    frames.push_back(head->Socket()->frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 2, 2, 2, 1, 1, 1, 0})) << "backwards while it rises";
}

}  // namespace
