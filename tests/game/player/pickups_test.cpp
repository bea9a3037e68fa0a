// What each pick-up kind does to the ship and where it stops; the floating pick-up's drift,
// reroll and taking; the upgrade maker's patterns; the drop decision.
#include <functional>
#include <map>
#include <set>

#include "player_test_support.h"

namespace {

using player_test::PlayerWorld;

// One table row: the pickup's kind and amount, a setup run on the ship first, the value
// ApplyPickup must return (1 taken, -1 refused), and a reader with the value it must then give.
struct PickupCase {
  const char* name;
  int kind;
  int amount;
  std::function<void(PlayerShip&)> before;
  int result;
  std::function<float(const PlayerShip&)> read;
  float expected;
};

// Each reader turns one ship stat into a float so every row can be compared with the same
// EXPECT_FLOAT_EQ.
float Fuel(const PlayerShip& s) { return s.fuel; }
float Hull(const PlayerShip& s) { return static_cast<float>(s.hull); }
float Ammo0(const PlayerShip& s) { return static_cast<float>(s.ammo[0]); }
float Ammo1(const PlayerShip& s) { return static_cast<float>(s.ammo[1]); }
float Rockets(const PlayerShip& s) { return static_cast<float>(s.ammo[2]); }
float Bombs(const PlayerShip& s) { return static_cast<float>(s.bombs); }

const std::vector<PickupCase>& Cases() {
  // Worked rows: fuel 85 plus 20 passes 99, so the tank is set to 100.9 rather than 105; the
  // double-shot row packs doubleTimer * 1000 + tripleTimer, so 739000 reads as double 739 and
  // triple 0; kind 50 is unknown yet still returns 1 and leaves the hull at 100.
  static const std::vector<PickupCase> cases = {
      {"fuel adds", 1, 20, [](PlayerShip& s) { s.fuel = 50; }, 1, Fuel, 70.0f},
      {"fuel kind 0 too", 0, 20, [](PlayerShip& s) { s.fuel = 50; }, 1, Fuel, 70.0f},
      {"fuel above 99 fills up", 1, 20, [](PlayerShip& s) { s.fuel = 85; }, 1, Fuel, 100.9f},
      {"full tank refuses fuel", 1, 20, [](PlayerShip& s) { s.fuel = 99.0f; }, -1, Fuel, 99.0f},
      {"energy adds", 2, 25, [](PlayerShip& s) { s.hull = 50; }, 1, Hull, 75},
      {"energy caps at 100", 2, 25, [](PlayerShip& s) { s.hull = 99; }, 1, Hull, 100},
      {"full hull refuses", 2, 25, [](PlayerShip& s) { s.hull = 100; }, -1, Hull, 100},
      {"ammo adds", 3, 15, [](PlayerShip& s) { s.ammo[0] = 50; }, 1, Ammo0, 65},
      {"ammo caps at 199", 3, 15, [](PlayerShip& s) { s.ammo[0] = 198; }, 1, Ammo0, 199},
      {"full ammo refuses", 3, 15, [](PlayerShip& s) { s.ammo[0] = 199; }, -1, Ammo0, 199},
      {"green ammo caps at 40", 4, 7, [](PlayerShip& s) { s.ammo[1] = 39; }, 1, Ammo1, 40},
      {"full green ammo refuses", 4, 7, [](PlayerShip& s) { s.ammo[1] = 40; }, -1, Ammo1, 40},
      {"rockets cap at 20", 5, 3, [](PlayerShip& s) { s.ammo[2] = 19; }, 1, Rockets, 20},
      {"full rockets refuse", 5, 3, [](PlayerShip& s) { s.ammo[2] = 20; }, -1, Rockets, 20},
      {"bombs cap at 3", 6, 1, [](PlayerShip& s) { s.bombs = 2; }, 1, Bombs, 3},
      {"full bombs refuse", 6, 1, [](PlayerShip& s) { s.bombs = 3; }, -1, Bombs, 3},
      {"long shot", 7, 1, [](PlayerShip&) {}, 1, [](const PlayerShip& s) { return float(s.longShot); }, 1},
      {"double shot ends triple", 8, 1, [](PlayerShip& s) { s.tripleTimer = 300; s.doubleTimer = -1; }, 1,
       [](const PlayerShip& s) { return float(s.doubleTimer * 1000 + s.tripleTimer); }, 739000},
      {"triple shot ends double", 9, 1, [](PlayerShip& s) { s.doubleTimer = 300; s.tripleTimer = 10; }, 1,
       [](const PlayerShip& s) { return float(s.tripleTimer * 1000 + s.doubleTimer); }, 750000},
      {"friend time", 10, 1, [](PlayerShip& s) { s.friendTimer = 5; }, 1,
       [](const PlayerShip& s) { return float(s.friendTimer); }, 745},
      {"unknown kinds are taken", 50, 1, [](PlayerShip&) {}, 1, Hull, 100},
  };
  return cases;
}

class ApplyPickupTable : public PlayerWorld, public testing::WithParamInterface<size_t> {};

TEST_P(ApplyPickupTable, EachKindHasItsEffectAndCap) {
  const PickupCase& c = Cases()[GetParam()];
  PlayerShip* ship = FlyingShip();
  c.before(*ship);
  EXPECT_EQ(ship->ApplyPickup(c.amount, c.kind), c.result) << c.name;
  EXPECT_FLOAT_EQ(c.read(*ship), c.expected) << c.name;
}

// The range end is exclusive and must equal the table's 21 rows, or rows go untested or the index
// runs past the end.
INSTANTIATE_TEST_SUITE_P(Kinds, ApplyPickupTable, testing::Range<size_t>(0, 21));

class Pickups : public PlayerWorld {};

TEST_F(Pickups, MissionItemsAreRecordedInTheProgressList) {
  PlayerShip* ship = FlyingShip();
  // With lastIndex at -1 the list is empty; the first mission item goes to slot 0 with value 2 and
  // the second marks slot 1 present, so lastIndex ends at 1 and collected at 2.
  theWorld->mission.lastIndex = -1;
  EXPECT_EQ(ship->ApplyPickup(2, 20), 1);
  EXPECT_EQ(ship->ApplyPickup(0, 22), 1);
  EXPECT_EQ(theWorld->mission.lastIndex, 1);
  EXPECT_EQ(theWorld->mission.collected, 2);
  EXPECT_EQ(theWorld->mission.lastKind, 22);
  EXPECT_EQ(theWorld->mission.values[0], 2);
  EXPECT_EQ(theWorld->mission.present[1], 1);
  theWorld->mission.lastIndex = 10;
  EXPECT_EQ(ship->ApplyPickup(4, 21), 1) << "a full list still counts the item";
  EXPECT_EQ(theWorld->mission.lastIndex, 11);
}

TEST_F(Pickups, TakingADoubleShotWhileTheTripleRunsEndsTheTriple) {
  PlayerShip* ship = FlyingShip(60, 100);
  // The triple shot is taken first, then the double, so the double is the one that must win.
  ship->ApplyPickup(1, 9);
  ship->ApplyPickup(1, 8);
  Press(kControlFire);
  // fireCounter is preset so held fire shoots on this very update, as the two-shot count expects.
  ship->fireCounter = 10;
  Tick();
  EXPECT_EQ(Living<OCPocisk>().size(), 2u) << "a double shot, not a triple";
}

TEST_F(Pickups, AFullTankLeavesTheFuelPickupLying) {
  PlayerShip* ship = FlyingShip(160, 100);
  ship->holdValue = 1;
  OCUpgrade* fuel = SpawnPickup(160, 100, 1, 20, true);
  ASSERT_NE(fuel, nullptr);
  // The flying ship's tank is still near its starting 100.9, so for these updates the fuel pickup
  // is refused and stays alive and unhit.
  Tick(3);
  EXPECT_EQ(fuel->alive, 1);
  EXPECT_TRUE(fuel->obj->InUse());
  EXPECT_EQ(fuel->obj->hitState, 0);
  ship->fuel = 40;
  Tick(2);
  EXPECT_EQ(fuel->alive, 0) << "taken once there is room";
  // 40 plus 20 gives 60, less a little fuel burned over the updates, hence the tolerance.
  EXPECT_NEAR(ship->fuel, 60.0f, 0.2f);
  EXPECT_EQ(Living<OCUpgradeOtoczka>().size(), 1u);
}

TEST_F(Pickups, StartTakesKindAmountAndSpriteFromTheRecord) {
  struct Case {
    int kind;
    int amount;
    const char* sprite;
  };
  const Case cases[] = {{1, 20, "sprUpgradeFuel"},   {2, 25, "sprUpgradeEnergy"},  {3, 5, "sprUpgradeAmmo"},
                        {3, 15, "sprUpgradeAmmo2x"}, {4, 7, "sprUpgradeAmmo2"},    {5, 3, "sprUpgradeRakieta"},
                        {6, 1, "sprUpgradeBomb"},    {7, 1, "sprUpgradeFire"},     {8, 1, "sprUpgradeDbl"},
                        {9, 1, "sprUpgradeTrio"},    {10, 1, "sprUpgradeFriend"}};
  for (const Case& c : cases) {
    OCUpgrade* pickup = SpawnPickup(50, 50, c.kind, c.amount, false);
    EXPECT_EQ(pickup->obj->Kind(), c.kind);
    EXPECT_EQ(pickup->obj->counter, c.amount);
    EXPECT_EQ(pickup->obj->sprite, SpriteId(c.sprite)) << c.sprite;
    EXPECT_EQ(pickup->fixed, 0);
    EXPECT_GE(pickup->driftDirection, 1);
    EXPECT_LE(pickup->driftDirection, 3);
  }
}

TEST_F(Pickups, AShotPickupTurnsIntoAnotherKind) {
  theWorld->levelIndex = 5;
  for (int kind = 1; kind <= 9; ++kind) {
    OCUpgrade* pickup = SpawnPickup(200, 40, kind, 10, true);
    // A hitState of 20 marks the pickup as shot; one Update then rerolls its kind, sprite and
    // amount while it keeps floating.
    pickup->obj->hitState = 20;
    pickup->Update();
    EXPECT_NE(pickup->kind, kind);
    EXPECT_EQ(pickup->obj->Kind(), pickup->kind);
    EXPECT_EQ(pickup->obj->sprite, SpriteId(PickupSprite(pickup->kind, pickup->obj->counter)));
    EXPECT_EQ(pickup->obj->hitState, 0);
    EXPECT_EQ(pickup->obj->state, 0) << "still floating";
    Discard(pickup);
  }
}

TEST_F(Pickups, RerollsKeepToTheKindsOfTheLevel) {
  struct Case {
    int levelIndex;
    std::set<int> allowed;
  };
  // Each level index widens the set: 0 lacks kinds 4, 5, 9 and 10, 2 adds 4, and 3 allows all ten.
  // 2000 rerolls make missing an allowed kind very unlikely, and the equality also catches any
  // kind outside the set.
  const Case cases[] = {{0, {1, 2, 3, 6, 7, 8}}, {2, {1, 2, 3, 4, 6, 7, 8}}, {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  for (const Case& c : cases) {
    theWorld->levelIndex = c.levelIndex;
    OCUpgrade* pickup = SpawnPickup(200, 40, 1, 10, true);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      pickup->RerollKind();
      seen.insert(pickup->kind);
    }
    EXPECT_EQ(seen, c.allowed) << "level index " << c.levelIndex;
    Discard(pickup);
  }
}

TEST_F(Pickups, RerolledAmountsFollowTheKind) {
  theWorld->levelIndex = 5;
  OCUpgrade* pickup = SpawnPickup(200, 40, 1, 10, true);
  // Fuel and energy reroll to 23, plain ammo to 10, green ammo to 7, rockets to 3 and every other
  // kind to 1.
  const std::map<int, int> amounts = {{1, 23}, {2, 23}, {3, 10}, {4, 7}, {5, 3}, {6, 1},
                                      {7, 1},  {8, 1},  {9, 1},  {10, 1}};
  for (int i = 0; i < 200; ++i) {
    pickup->RerollKind();
    EXPECT_EQ(pickup->obj->counter, amounts.at(pickup->kind)) << "kind " << pickup->kind;
  }
}

TEST_F(Pickups, ADropDriftsToAStopWithoutEnteringScenery) {
  // For each direction the pickup moves between 31 and 44 in summed x and y over 30 updates and
  // then stands still; direction 1 goes up, 2 goes down, and 3 keeps its height.
  for (int direction = 1; direction <= 3; ++direction) {
    OCUpgrade* pickup = SpawnPickup(200, 100, 1, 20, false);
    pickup->driftDirection = direction;
    int x = pickup->obj->x, y = pickup->obj->y;
    for (int i = 0; i < 30; ++i) pickup->Update();
    int moved = std::abs(pickup->obj->x - x) + std::abs(pickup->obj->y - y);
    EXPECT_GT(moved, 30) << "direction " << direction;
    EXPECT_LT(moved, 45) << "direction " << direction;
    int stoppedX = pickup->obj->x, stoppedY = pickup->obj->y;
    pickup->Update();
    EXPECT_EQ(pickup->obj->x, stoppedX);
    EXPECT_EQ(pickup->obj->y, stoppedY);
    if (direction == 1) {
      EXPECT_LT(pickup->obj->y, y);
    }
    if (direction == 2) {
      EXPECT_GT(pickup->obj->y, y);
    }
    if (direction == 3) {
      EXPECT_EQ(pickup->obj->y, y);
    }
    Discard(pickup);
  }
  Thing(200, 230, "SprS_d1");  // a wall whose top is at y 130
  // The pickup sits 10 above the wall's top and drifts down, so the update must refuse the move
  // and leave it at y 120.
  OCUpgrade* blocked = SpawnPickup(200, 120, 1, 20, false);
  blocked->driftDirection = 2;
  theWorld->current->Frame();  // paints the map
  blocked->Update();
  EXPECT_EQ(blocked->obj->y, 120) << "the wall lies within four steps";
}

TEST_F(Pickups, TheUpgradeMakerLaysOutItsPattern) {
  struct Case {
    int s;
    int count;
    size_t made;
  };
  // Each row is the record's difficulty s, its count field and the number of pickups made: s 0 to
  // 3 make exactly count, s 10 with count 2 makes 4, s 20 with count 1 makes 9, and s 0 with count
  // 9 makes only 5.
  const Case cases[] = {{0, 3, 3}, {1, 5, 5}, {2, 2, 2}, {3, 5, 5}, {10, 2, 4}, {20, 1, 9}, {0, 9, 5}};
  for (const Case& c : cases) {
    // Pickups from the previous row are freed so the count below holds only this maker's.
    for (OCUpgrade* old : Living<OCUpgrade>()) Discard(old);
    ChildRecord record = WithFields(Child(kActionPlane, 160, 60, nullptr), c.s, c.count, 0);
    OCUpgradeMaker* maker = SpawnChild<OCUpgradeMaker>("OCUpgradeMaker", record);
    EXPECT_EQ(maker->difficulty, c.s);
    maker->Update();
    // The maker lays out its whole pattern in a single update and then ends itself.
    EXPECT_EQ(maker->alive, 0);
    auto made = Living<OCUpgrade>();
    EXPECT_EQ(made.size(), c.made) << "S " << c.s;
    for (OCUpgrade* p : made) {
      EXPECT_TRUE(p->kind == 3 || p->kind == 4) << "ammunition before the third level";
      EXPECT_EQ(p->obj->counter, 10);
      EXPECT_EQ(p->fixed, 1);
    }
  }
}

TEST_F(Pickups, TheMakerSkipsPointsInScenery) {
  Thing(140, 100, "SprS_d1");  // covers x 130..149: the first point of the row (140, 60)
  theWorld->current->Frame();
  ChildRecord record = WithFields(Child(kActionPlane, 160, 60, nullptr), 0, 3, 0);
  OCUpgradeMaker* maker = SpawnChild<OCUpgradeMaker>("OCUpgradeMaker", record);
  maker->Update();
  // The first of the row's three points lies inside the wall, so only two pickups are made.
  EXPECT_EQ(Living<OCUpgrade>().size(), 2u);
}

TEST_F(Pickups, DropsGoWhereThePlayerIsShort) {
  struct Case {
    const char* name;
    int ammo;
    float fuel;
    int hull;
    int kind;  // the kind always dropped, 0 when it varies
    int minDrops;
    int maxDrops;
  };
  // Each case makes 200 drop attempts. A well-supplied ship gets from 1 to 60 drops, while low
  // ammo, hull or fuel gets a drop every time: all ammunition for low ammo, over three quarters
  // energy for low hull, and over three fifths fuel for low fuel.
  const Case cases[] = {
      {"well supplied: seldom", 50, 80, 80, 0, 1, 60},
      {"low ammo: ammunition", 2, 80, 80, 3, 200, 200},
      {"low hull: mostly energy", 50, 80, 15, 0, 200, 200},
      {"low fuel: mostly fuel", 50, 5, 80, 0, 200, 200},
  };
  for (const Case& c : cases) {
    // Slot 0 keeps the ship from the previous case, so it is reused and only its stock is reset.
    PlayerShip* ship = CurrentShip() != nullptr ? CurrentShip() : FlyingShip();
    ship->ammo[0] = c.ammo;
    ship->fuel = c.fuel;
    ship->hull = c.hull;
    world_test::Recorder* dying = AddRecorder();
    dying->obj->x = 100;
    dying->obj->y = 50;
    std::map<int, int> kinds;
    int drops = 0;
    for (int i = 0; i < 200; ++i) {
      size_t before = Living<OCUpgrade>().size();
      // Offsets of 9999 leave the drop exactly on the dying object, as the offset test shows for
      // x, which is how the new pickup is found below.
      DropPickup(dying, 9999, 9999);
      auto now = Living<OCUpgrade>();
      if (now.size() > before) {
        ++drops;
        OCUpgrade* made = nullptr;
        for (OCUpgrade* p : now)
          if (p->obj->x == 100 && p->obj->y == 50) made = p;
        ASSERT_NE(made, nullptr);
        ++kinds[made->kind];
        // Freeing each drop keeps the before-and-after count right for the next attempt.
        Discard(made);
      }
    }
    EXPECT_GE(drops, c.minDrops) << c.name;
    EXPECT_LE(drops, c.maxDrops) << c.name;
    if (c.kind != 0) {
      EXPECT_EQ(kinds[c.kind], drops) << c.name;
    }
    // These thresholds pick out only the low-hull (15) and low-fuel (5) cases.
    if (c.hull < 21) {
      EXPECT_GT(kinds[2], drops * 3 / 4) << c.name;
    }
    if (c.fuel < 10) {
      EXPECT_GT(kinds[1], drops * 3 / 5) << c.name;
    }
    Discard(dying);
  }
}

TEST_F(Pickups, ADropAtAnOffset) {
  FlyingShip();
  // Empty ammunition makes a drop certain, as the low-ammo case shows.
  CurrentShip()->ammo[0] = 0;
  world_test::Recorder* dying = AddRecorder();
  dying->obj->x = 100;
  dying->obj->y = 50;
  DropPickup(dying, 10, 9999);
  auto made = Living<OCUpgrade>();
  ASSERT_EQ(made.size(), 1u);
  // An x offset of 10 moves the drop from 100 to 110, while 9999 for y leaves it at 50.
  EXPECT_EQ(made[0]->obj->x, 110);
  EXPECT_EQ(made[0]->obj->y, 50);
}

}  // namespace
