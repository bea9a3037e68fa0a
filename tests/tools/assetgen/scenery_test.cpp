// The wall pieces tile: every theme has pieces for all ten side codes, and no piece puts rock into
// the openings that neighbouring locations share.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "asset_files.h"

namespace {

// One line of walls.txt: sprite name, group, and the side code built by parse.
struct WallLine {
  std::string name, group;
  int code = 0;
};

// Turns the words after name and group into a code. The side bit sits in the high byte, and the
// low byte is 1 for closed, 2 for Open or OpenUp, or 4 for OpenDn; the last matching word wins. A
// line with no side word gets 0 even if it says Open. Example: "name walls CLeft OpenDn" gives
// 0x2000 | 4 = 0x2004.
WallLine parse(const std::string& line) {
  std::istringstream in(line);
  WallLine w;
  in >> w.name >> w.group;
  int side = 0, open = 0;
  for (std::string t; in >> t;) {
    if (t == "cRigcht") side = 0x0100;
    if (t == "CLeft") side = 0x2000;
    if (t == "CUp") side = 0x1000;
    if (t == "CDown") side = 0x0200;
    if (t == "Open" || t == "OpenUp") open = 2;
    if (t == "OpenDn") open = 4;
  }
  w.code = side ? side | (open ? open : 1) : 0;
  return w;
}

std::vector<WallLine> walls(const std::string& theme) {
  auto keys = assets::readKeys(assets::root() / "scenery" / "walls.txt");
  std::vector<WallLine> out;
  for (const auto& e : keys[theme]) out.push_back(parse(e));
  return out;
}

// The ten codes every theme must cover: three each for right and left, two each for up and down.
const int kCodes[10] = {0x0101, 0x0102, 0x0104, 0x2001, 0x2002, 0x2004, 0x1001, 0x1002, 0x0201, 0x0202};

class Theme : public testing::TestWithParam<const char*> {};

TEST_P(Theme, HasTwoPiecesForEverySideCode) {
  std::map<int, int> count;
  for (const auto& w : walls(GetParam()))
    if (w.group == "walls") ++count[w.code];
  for (int code : kCodes) EXPECT_GE(count[code], 2) << GetParam() << " code 0x" << std::hex << code;
}

TEST_P(Theme, NamesOnlySpritesThatExist) {
  for (const auto& w : walls(GetParam())) EXPECT_NO_THROW(assets::loadSprite(w.name)) << w.name;
}

// Location coordinates of a piece's pixel (pieces are drawn at 0,0).
template <typename F>
void forEachOpaque(const assets::Sprite& s, F f) {
  const auto& fr = s.frames[0];
  for (int r = 0; r < fr.h; ++r)
    for (int c = 0; c < fr.w; ++c)
      if (s.pixel(0, c, r)) f(c - fr.originX, r - fr.originY);
}

// For side pieces, rows 58 to 146 must be empty when the code is open (bit 2 or 4). No pixel may
// lie strictly between x 60 and roomRight − 60, which with 320 bars x 61 to 259. Up and down
// pieces with bit 2 keep x 112 to 208 empty; those without it are not checked.
void expectOpeningsClear(const WallLine& w, int roomRight) {
  assets::Sprite s = assets::loadSprite(w.name);
  int side = w.code & 0xFF00;
  forEachOpaque(s, [&](int x, int y) {
    if (side == 0x0100 || side == 0x2000) {
      bool inGap = y >= 58 && y <= 146;
      EXPECT_FALSE(inGap && (w.code & 0x6)) << w.name << " has rock in the side opening at (" << x << "," << y << ")";
      EXPECT_FALSE(x > 60 && x < roomRight - 60) << w.name << " reaches into the middle at (" << x << "," << y << ")";
    } else if (w.code & 0x2) {
      EXPECT_FALSE(x >= 112 && x <= 208) << w.name << " has rock in the top or bottom opening at (" << x << "," << y << ")";
    }
  });
}

// Lines that parse to code 0 have no side and are skipped.
TEST_P(Theme, LeavesTheOpeningsClear) {
  for (const auto& w : walls(GetParam()))
    if (w.code) expectOpeningsClear(w, 320);
}

INSTANTIATE_TEST_SUITE_P(Assets, Theme, testing::Values("Jask", "Dzg", "Baza"));

// The boss room is 390 wide, so its barred middle band runs to 329. The set counts distinct codes
// among walls_boss pieces and must reach ten.
TEST(BossRoom, HasEverySideCodeAndOpeningsWhereTheOthersHaveThem) {
  std::set<int> codes;
  for (const auto& w : walls("Arena")) {
    if (w.group != "walls_boss") continue;
    codes.insert(w.code);
    expectOpeningsClear(w, 390);
  }
  EXPECT_EQ(codes.size(), 10u);
}

TEST(EdgeRocks, ProvideClosedLeftAndTopPieces) {
  std::set<int> codes;
  for (const auto& w : walls("Skaly"))
    if (w.group == "walls_skaly") codes.insert(w.code);
  EXPECT_TRUE(codes.count(0x2001));
  EXPECT_TRUE(codes.count(0x1001));
}

// Arena is checked here though it is not among the parameterised themes. Only back planes are
// measured, each needing a first frame of at least 320 × 200.
TEST(Scenery, EveryThemeHasBackgroundsAndMiddlePlanes) {
  for (const char* theme : {"Jask", "Dzg", "Baza", "Arena"}) {
    int back = 0, middle = 0;
    for (const auto& w : walls(theme)) {
      if (w.group == "back_plane") {
        ++back;
        auto s = assets::loadSprite(w.name);
        EXPECT_GE(s.frames[0].w, 320);
        EXPECT_GE(s.frames[0].h, 200);
      }
      if (w.group == "middle_plane") ++middle;
    }
    EXPECT_GE(back, 1) << theme;
    EXPECT_GE(middle, 1) << theme;
  }
}

TEST(Scenery, JungleHasSideCodedDecorations) {
  std::set<int> codes;
  for (const auto& w : walls("Dzg"))
    if (w.group == "dodatki_plane") codes.insert(w.code);
  for (int code : {0x0101, 0x2001, 0x1001, 0x0201}) EXPECT_TRUE(codes.count(code)) << std::hex << code;
}

}  // namespace
