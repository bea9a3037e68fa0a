// Menu and screen pictures: loading, title, main menu, load and save, exit question, story and
// credits monitor, options, help and the mouse pointer.
#include <cmath>

#include "core/rng.h"
#include "gfx/draw2d.h"
#include "gfx/effects.h"
#include "gfx/paint.h"
#include "gfx/text_art.h"
#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/player_ship.h"
#include "sprites/scenes.h"
#include "sprites/ui_kit.h"

namespace assetgen {
namespace {

// Screen size used for backgrounds and full-screen overlays. The black screen is the one
// exception, at 216 rows.
constexpr int W = 320, H = 200;

const TextArt& art() { return sharedTextArt(); }

// Fixes the shared space scene to the screen size.
ColourBuffer spaceScene(uint64_t seed, ColourF nebula, bool planet) { return assetgen::spaceScene(W, H, seed, nebula, planet); }

// Frame 1 is gold, with white wherever (x + y) % 3 is 0, which forms diagonal stripes: (0, 0), (1,
// 2) and (2, 1) are white.
SpriteDef makeBlack(Output&) {
  SpriteDef s("sprBlack", "frontend");
  s.note("0 solid black screen (320 x 216), 1 the white bomb flash; hot-spot top-left");
  s.add(Image(W, 216, kBlack), 0, 0);
  Image flash(W, 216, shade(Ramp::Gold, 15));
  for (int y = 0; y < 216; ++y)
    for (int x = 0; x < W; ++x)
      if ((x + y) % 3 == 0) flash.at(x, y) = kWhite;
  s.add(flash, 0, 0);
  return s;
}

// The hot-spot (0, 18) is the bottom-left corner of the 96 x 18 image. Three dots at x 82, 86 and
// 90 brighten through levels 10, 12 and 14.
SpriteDef makeLoading(Output&) {
  SpriteDef s("sprLOADING", "frontend");
  s.note("the word LOADING, drawn at (220, 200): hot-spot at its bottom-left corner");
  Image img(96, 18);
  TextStyle st = captionStyle(11, Ramp::Gold, 14, 8);
  paintText(img, art(), 2, 12, "ŁADOWANIE", st);
  for (int i = 0; i < 3; ++i) fillRect(img, 82 + i * 4, 10, 2, 2, shade(Ramp::Gold, 10 + i * 2));
  s.add(img, 0, 18);
  return s;
}

// The glow is painted into the colour buffer before quantizing. The ship and the captions are
// drawn afterwards on the palette image, centred on x 160.
SpriteDef makeTitle(Output& out) {
  SpriteDef s("sprMenuTytul1", "frontend");
  s.note("title screen, 320 x 200 at (0, 0)");
  ColourBuffer buf = spaceScene(out.rng("title").next(), {90, 30, 120}, true);
  paintGlow(buf, {120, 118}, 70, {40, 50, 90});
  Image img = quantizeColour(buf);
  blit(img, bigShip(3.0f, 8), 40, 70);
  TextStyle title = captionStyle(38, Ramp::Gold, 15, 6);
  title.shadow = 3;
  paintTextCentred(img, art(), 160, 46, "STORM REACH", title);
  TextStyle sub = captionStyle(10, Ramp::Cyan, 13, 8);
  paintTextCentred(img, art(), 160, 62, "OSTATNIA LINIA OBRONY", sub);
  s.add(img, 0, 0);
  return s;
}

// area is the item's 150 x 28 slot; menuPlate draws the plate inset within it.
struct MenuItem {
  const char* caption;
  Rect area;  // where the game draws the item's red highlight; its mouse area is 10 px further right
};
// The order here is the overlay frame order in sprMenuM: item k becomes frame k.
const MenuItem kMenu[5] = {{"NOWA GRA", {13, 18, 150, 28}},
                           {"WCZYTAJ GRĘ", {28, 55, 150, 28}},
                           {"OPCJE", {52, 91, 150, 28}},
                           {"AUTORZY", {74, 127, 150, 28}},
                           {"WYJŚCIE", {109, 165, 150, 28}}};

// Insets the plate 2 px on each side and 3 px top and bottom; for example, {13, 18, 150, 28}
// becomes {15, 21, 146, 22}. It draws a highlight line two rows down and centres the caption at
// r.y + 16. Only the lit version adds a marker at mid-height near each end.
void menuPlate(Image& img, const MenuItem& item, bool lit) {
  Rect r{item.area.x + 2, item.area.y + 3, item.area.w - 4, item.area.h - 6};
  bevelBox(img, r, lit ? Ramp::Steel : Ramp::Metal, lit ? 7 : 4);
  for (int x = r.x + 2; x < r.x + r.w - 2; ++x) img.set(x, r.y + 2, shade(lit ? Ramp::Cyan : Ramp::Metal, lit ? 12 : 7));
  TextStyle st = lit ? captionStyle(13, Ramp::Gold, 15, 9) : captionStyle(13, Ramp::Metal, 12, 7);
  paintTextCentred(img, art(), r.x + r.w / 2, r.y + 16, item.caption, st);
  if (lit) {
    fillRect(img, r.x + 4, r.y + r.h / 2 - 1, 4, 3, shade(Ramp::Toxic, 12));
    fillRect(img, r.x + r.w - 8, r.y + r.h / 2 - 1, 4, 3, shade(Ramp::Toxic, 12));
  }
}

// The background first gets all five unlit plates. Each lit plate is then drawn alone on an empty
// screen-sized image, giving overlays 0..4. The background is added last as frame 5, and every
// frame uses the hot-spot (160, 100).
SpriteDef makeMenuM(Output& out) {
  SpriteDef s("sprMenuM", "frontend");
  s.note("0..4 the main menu item k lit (overlays), 5 the background with all five captions; hot-spot at the centre (160, 100)");
  ColourBuffer buf = spaceScene(out.rng("menu").next(), {30, 70, 120}, false);
  paintPlanet(buf, {262, 60}, 62, {20, 50, 90}, {90, 160, 200}, out.rng("menuPlanet").next(), {140, 200, 255});
  Image bg = quantizeColour(buf);
  Image ship = bigShip(1.6f, 10);
  blit(bg, ship, 210, 118);
  for (const auto& item : kMenu) menuPlate(bg, item, false);
  for (const auto& item : kMenu) {
    Image overlay(W, H);
    menuPlate(overlay, item, true);
    // Only the overlays are trimmed, so the background stays a full 320 x 200.
    trimFrame(s.add(overlay, 160, 100));
  }
  s.add(bg, 160, 100);
  return s;
}

// Eight frames pulse through one sine period: level 11 + round(3 sin(k pi / 4)) gives 11, 13, 14,
// 13, 11, 9, 8, 9.
SpriteDef makeCzerw(Output&) {
  SpriteDef s("sprMenuCzerw", "frontend");
  s.note("red highlight brackets, 150 x 28, pulsing; hot-spot top-left");
  for (int k = 0; k < 8; ++k) {
    Image img(150, 28);
    int level = 11 + static_cast<int>(std::lround(3 * std::sin(k * kPi / 4)));
    uint8_t c = shade(Ramp::Red, level), hi = shade(Ramp::Red, level + 3);
    // Draws corner brackets 14 px long along the top and bottom edges from both ends, with rows 1
    // and 26 brighter, and down the two outer columns on each side.
    for (int i = 0; i < 14; ++i) {
      for (auto [x, dir] : {std::pair{0, 1}, {149, -1}}) {
        img.set(x + dir * i, 0, c);
        img.set(x + dir * i, 27, c);
        img.set(x + dir * i, 1, hi);
        img.set(x + dir * i, 26, hi);
      }
      for (auto x : {0, 1, 148, 149}) {
        img.set(x, i, c);
        img.set(x, 27 - i, c);
      }
    }
    // A dimmer dashed line runs between the brackets on every other pixel. The bottom dashes are
    // offset by one, so top and bottom alternate.
    for (int x = 16; x < 134; x += 2) {
      img.set(x, 0, shade(Ramp::Red, level - 3));
      img.set(x + 1, 27, shade(Ramp::Red, level - 3));
    }
    fillRect(img, 3, 12, 3, 4, hi);
    fillRect(img, 144, 12, 3, 4, hi);
    s.add(img, 0, 0);
  }
  return s;
}

// A darkened space scene with scan lines: every fourth row moves one step with shifted(-1)
// wherever the pixel is set and its level is above 2.
Image techBackground(uint64_t seed, ColourF tint) {
  ColourBuffer buf = spaceScene(seed, tint, false);
  darkenRect(buf, 0, 0, W, H, 0.7f);
  Image img = quantizeColour(buf);
  for (int y = 0; y < H; y += 4)
    for (int x = 0; x < W; ++x)
      if (img.at(x, y) && levelOf(img.at(x, y)) > 2) img.at(x, y) = shifted(img.at(x, y), -1);
  return img;
}

SpriteDef makeMenuLoad(Output& out) {
  SpriteDef s("sprMenuLoad", "frontend");
  s.note("load and save screen: four rows for the slots and the return item, from y 30 every 28");
  Image img = techBackground(out.rng("load").next(), {40, 60, 110});
  bevelFrame(img, {34, 18, 272, 122}, Ramp::Metal, 3);
  for (int k = 0; k < 4; ++k) {
    // Four boxes, 24 tall, start at y 24 and sit 28 apart. The stripe is brighter on the first
    // three than on the fourth.
    bevelBox(img, {40, 24 + 28 * k, 260, 24}, Ramp::Sky, 3, false);
    fillRect(img, 44, 28 + 28 * k, 3, 16, shade(Ramp::Cyan, k < 3 ? 9 : 6));
  }
  TextStyle st = captionStyle(9, Ramp::Metal, 12, 8);
  paintText(img, art(), 242, 156, "SLOTY", st);
  s.add(img, 0, 0);
  return s;
}

// Both frames share one layout and differ only in their title. The hot-spot (0, 28) is the
// bottom-left corner of the 150 x 28 image.
SpriteDef makeIcoLS(Output&) {
  SpriteDef s("sprMenuIcoLS", "frontend");
  s.note("0 load, 1 save: disk icon with the screen's title; hot-spot bottom-left, drawn at (20, 190)");
  for (const char* title : {"WCZYTAJ GRĘ", "ZAPISZ GRĘ"}) {
    Image img(150, 28);
    bevelBox(img, {2, 4, 20, 20}, Ramp::Steel, 6);
    fillRect(img, 6, 6, 12, 7, shade(Ramp::Metal, 13));
    fillRect(img, 8, 17, 8, 6, shade(Ramp::Grey, 3));
    paintText(img, art(), 28, 20, title, captionStyle(13, Ramp::Gold, 15, 8));
    s.add(img, 0, 28);
  }
  return s;
}

// Exit question at (35, 20); "no" covers screen x 81..149, y 141..169 and "yes" x 181..249.
SpriteDef makeMenuExit(Output&) {
  SpriteDef s("sprMenuExit", "frontend");
  s.note("exit question box at (35, 20): NIE at screen 81..149 x 141..169, TAK at 181..249 x 141..169");
  Image img(250, 162);
  bevelBox(img, {1, 1, 248, 160}, Ramp::Sky, 3);
  bevelFrame(img, {4, 4, 242, 154}, Ramp::Metal, 2);
  hazardStripes(img, {8, 8, 234, 6});
  TextStyle st = captionStyle(14, Ramp::Gold, 15, 8);
  paintTextCentred(img, art(), 125, 52, "Czy na pewno", st);
  paintTextCentred(img, art(), 125, 72, "chcesz wyjść z gry?", st);
  paintTextCentred(img, art(), 125, 98, "Niezapisany postęp przepadnie.", captionStyle(9, Ramp::Metal, 12, 8));
  for (auto [x, caption] : {std::pair{46, "NIE"}, {146, "TAK"}}) {
    bevelBox(img, {x, 121, 68, 28}, Ramp::Metal, 6);
    paintTextCentred(img, art(), x + 34, 140, caption, captionStyle(14, Ramp::Metal, 14, 9));
  }
  s.add(img, 0, 0);
  return s;
}

// The negative hot-spot places the frame when it is drawn at (36, 21). For screenX 81 the origin
// is (-44, -119), which puts the frame's top-left at (80, 140), one pixel outside the button. The
// 72 x 32 outline therefore wraps it.
SpriteDef exitHighlight(const char* name, int screenX) {
  SpriteDef s(name, "frontend");
  s.note("highlight of the chosen answer, brightening over frames 0..5; drawn at (36, 21)");
  for (int k = 0; k < 6; ++k) {
    Image img(72, 32);
    // Levels 5, 7 ... 15 over the six frames. A third inner outline appears from frame 3.
    int level = 5 + k * 2;
    drawRectOutline(img, 0, 0, 72, 32, shade(Ramp::Toxic, level));
    drawRectOutline(img, 1, 1, 70, 30, shade(Ramp::Toxic, level - 3));
    if (k >= 3) drawRectOutline(img, 2, 2, 68, 28, shade(Ramp::Toxic, level - 6));
    s.add(img, -(screenX - 1 - 36), -(140 - 21));
  }
  return s;
}
SpriteDef makeExitNo(Output&) { return exitHighlight("sprMENUexit_no", 81); }
SpriteDef makeExitYes(Output&) { return exitHighlight("sprMENUexit_yes", 181); }

// The monitor of the story, closing and credits screens: the screen area is x 72..311, y 18..193.
constexpr Rect kMonitor{72, 18, 240, 176};

// Fills the monitor area with near-black rows that alternate between level 2 on even rows and
// level 1 on odd rows.
SpriteDef makeHistory(Output& out) {
  SpriteDef s("sprMenuHistory", "frontend");
  s.note("story, closing and credits background: a monitor whose screen is x 72..311, y 18..193");
  ColourBuffer buf = spaceScene(out.rng("history").next(), {60, 30, 90}, false);
  Image img = quantizeColour(buf);
  for (int y = kMonitor.y; y < kMonitor.y + kMonitor.h; ++y)
    for (int x = kMonitor.x; x < kMonitor.x + kMonitor.w; ++x) img.at(x, y) = shade(Ramp::Sky, (y % 2) ? 1 : 2);
  s.add(img, 0, 0);
  return s;
}

// The frame is drawn over the text. Clearing the monitor area to transparent must come after every
// other drawing step, because the bevelled frame reaches 4 px into the area's border.
SpriteDef makeHistorya(Output& out) {
  SpriteDef s("sprMenuHistorya", "frontend");
  s.note("the monitor's frame, drawn over the text: transparent where the screen is");
  Image img(W, H);
  Rng rng(out.rng("historya").next());
  bevelBox(img, {0, 0, W, H}, Ramp::Metal, 5);
  // Rivets every 6 px down the left panel.
  for (int y = 4; y < H - 4; y += 6)
    for (int x = 6; x < 62; x += 6) img.set(x, y, shade(Ramp::Metal, 3));
  // Left panel: the pilot's badge.
  bevelBox(img, {8, 20, 52, 60}, Ramp::Steel, 4, false);
  Image ship = bigShip(0.9f, 0);
  blit(img, ship, 10, 34);
  paintTextCentred(img, art(), 34, 96, "DZIENNIK", captionStyle(9, Ramp::Gold, 14, 9));
  // Six indicator boxes, each given a random shade from an rng stream keyed by this sprite's name.
  for (int i = 0; i < 6; ++i) bevelBox(img, {12, 108 + i * 12, 44, 8}, Ramp::Metal, rng.range(3, 6), false);
  bevelFrame(img, {kMonitor.x - 4, kMonitor.y - 4, kMonitor.w + 8, kMonitor.h + 8}, Ramp::Metal, 3);
  for (int y = kMonitor.y; y < kMonitor.y + kMonitor.h; ++y)
    for (int x = kMonitor.x; x < kMonitor.x + kMonitor.w; ++x) img.at(x, y) = kTransparent;
  s.add(img, 0, 0);
  return s;
}

SpriteDef makeDioda(Output&) {
  SpriteDef s("sprMenuDioda", "frontend");
  s.note("blinking diode on the monitor frame: 0 lit, 1 dark; a small frame placed for drawing at (0, 0)");
  for (int k = 0; k < 2; ++k) {
    LitBuffer buf(9, 9);
    // Frame 0 is the larger, brighter lit diode; frame 1 is smaller and dim.
    glowEllipse(buf, 4.5f, 4.5f, k ? 2.5f : 4, k ? 2.5f : 4, k ? Ramp::Red : Ramp::Red, k ? 0.3f : 1.0f, k ? 0.2f : 0.5f);
    Image img = quantize(buf, 0.4f);
    outline(img, kBlack);
    // The hot-spot (-28, -186) makes drawing at (0, 0) put the diode's top-left corner at (28,
    // 186).
    s.add(img, -28, -186);
  }
  return s;
}

// Two lines centred on x 75: a large gold one with a shadow, and a smaller cyan one below it.
Image creditsCard(const std::string& top, const std::string& bottom) {
  Image img(150, 60);
  TextStyle big = captionStyle(16, Ramp::Gold, 15, 7);
  big.shadow = 2;
  paintTextCentred(img, art(), 75, 30, top, big);
  paintTextCentred(img, art(), 75, 48, bottom, captionStyle(10, Ramp::Cyan, 14, 9));
  return img;
}

SpriteDef makeCredits1(Output&) {
  SpriteDef s("sprCredits1", "frontend");
  s.note("the two credits title cards, drawn at x 85; hot-spot so that y 0 shows them in the monitor's middle");
  // The hot-spot (0, -70) puts the card's top at y 70 when it is drawn at y 0.
  s.add(creditsCard("STORM REACH", "gra zespołu Storm Reach"), 0, -70);
  s.add(creditsCard("AUTORZY", "i otwarte oprogramowanie"), 0, -70);
  return s;
}

// The team, then every open-source library and tool the game stands on, each with the notice
// its licence asks for (the full texts are in docs/credits.md).
SpriteDef makeCreditsTxs(Output&) {
  SpriteDef s("sprCreditsTxs", "frontend");
  s.note("the credits text, 150 x 335, scrolling up at x 85; hot-spot top-left");
  // Entries with an empty role continue the group above them.
  static const std::pair<const char*, const char*> lines[] = {
      {"GRA", "Zespół Storm Reach"},
      {"", "kod grafika dźwięk muzyka"},
      {"BIBLIOTEKI", "SDL2 SDL2_mixer: zlib"},
      {"", "zlib: (c) Gailly i Adler"},
      {"", "libdeflate: MIT"},
      {"", "libpng: licencja libpng"},
      {"", "SQLite: domena publiczna"},
      {"", "libogg libvorbis: BSD"},
      {"", "(c) Xiph.Org Foundation"},
      {"", "FFmpeg: LGPL 2.1"},
      {"", "Qt 6: LGPL 3"},
      {"FONTY", "FreeType: (c) The FreeType"},
      {"", "Project www.freetype.org"},
      {"", "DejaVu: (c) Bitstream"},
      {"NARZĘDZIA", "GCC CMake Ninja ccache"},
      {"", "GoogleTest Benchmark"},
      {"LICENCJE", "docs/credits.md"},
  };
  Image img(150, 335);
  // Role entries add 5 px before and 12 px after the heading; every name adds 10. The first entry
  // therefore puts its role at y 17, its name at y 29, and moves on to y 39.
  int y = 12;
  for (const auto& [role, name] : lines) {
    // role[0] is the terminator for an empty role string, so only non-empty roles print a heading.
    if (role[0]) {
      y += 5;
      paintTextCentred(img, art(), 75, y, role, captionStyle(10, Ramp::Gold, 15, 9));
      y += 12;
    }
    paintTextCentred(img, art(), 75, y, name, captionStyle(8, Ramp::Metal, 14, 10));
    y += 10;
  }
  // The closing line sits at a fixed y 326 near the bottom of the 335-row image, not after the
  // last entry.
  paintTextCentred(img, art(), 75, 326, "DZIĘKUJEMY ZA GRĘ", captionStyle(11, Ramp::Cyan, 14, 9));
  s.add(img, 0, 0);
  return s;
}

SpriteDef makeOpcje(Output& out) {
  SpriteDef s("sprMenuOpcje", "frontend");
  s.note("options background: captions at x 10 from y 56 (or 31 in play), 25 apart, on the left");
  Image img = techBackground(out.rng("options").next(), {60, 90, 60});
  bevelFrame(img, {4, 24, 168, 136}, Ramp::Metal, 2);
  // A blueprint of the ship on the right.
  bevelBox(img, {186, 40, 124, 96}, Ramp::Sky, 3, false);
  // Grid lines every 8 px inside the blueprint box, horizontal first and then vertical.
  for (int y = 42; y < 134; y += 8)
    for (int x = 188; x < 308; ++x) img.set(x, y, shade(Ramp::Sky, 5));
  for (int x = 188; x < 308; x += 8)
    for (int y = 42; y < 134; ++y) img.set(x, y, shade(Ramp::Sky, 5));
  Image ship = bigShip(1.8f, 0);
  for (auto& p : ship.cells())
    if (p) p = shade(Ramp::Cyan, 4 + levelOf(p) / 2);
  blit(img, ship, 198, 54);
  paintTextCentred(img, art(), 248, 152, "OPCJE", captionStyle(18, Ramp::Gold, 15, 7));
  s.add(img, 0, 0);
  return s;
}

SpriteDef makeHelp(Output&) {
  SpriteDef s("sprMenuHelp", "frontend");
  s.note("help over the running game: a panel with the keys, transparent around it");
  Image img(W, H);
  // The box and the frame share one rectangle. Everything outside it stays transparent, so the
  // game shows through.
  bevelBox(img, {24, 14, 272, 172}, Ramp::Sky, 2);
  bevelFrame(img, {24, 14, 272, 172}, Ramp::Metal, 2);
  paintTextCentred(img, art(), 160, 34, "POMOC", captionStyle(15, Ramp::Gold, 15, 8));
  static const std::pair<const char*, const char*> keys[] = {
      {"Strzałki", "lot i zwrot"},        {"Ctrl", "strzał"},
      {"Spacja", "bomba"},                {"Z  X", "poprzednia / następna broń"},
      {"1  2  3", "wybór broni"},         {"Pause", "pauza"},
      {"F1", "ta pomoc"},                 {"F2", "odprawa"},
      {"F4", "muzyka"},                   {"F5  F6", "detale i synchronizacja"},
      {"Esc", "menu w grze"},
  };
  // Eleven key rows start at y 52 and sit 11 apart, so the last row is at y 162. Keys go in the
  // column at x 40, descriptions at x 120.
  int y = 52;
  for (const auto& [key, what] : keys) {
    paintText(img, art(), 40, y, key, captionStyle(9, Ramp::Gold, 14, 10));
    paintText(img, art(), 120, y, what, captionStyle(9, Ramp::Metal, 14, 10));
    y += 11;
  }
  paintTextCentred(img, art(), 160, 178, "Zbierz cel misji i dotrzyj do wyjścia.", captionStyle(8, Ramp::Cyan, 13, 10));
  s.add(img, 0, 0);
  return s;
}

SpriteDef makeKursor(Output&) {
  SpriteDef s("sprKursor", "frontend");
  s.note("mouse pointer, hot-spot at its tip; a glint runs along it");
  const std::vector<Vec2> arrow = {{0, 0}, {0, 13}, {3.5f, 10}, {6, 15}, {8, 14}, {5.5f, 9}, {10, 9}};
  for (int k = 0; k < 6; ++k) {
    Image img(12, 17);
    fillPolygon(img, arrow, shade(Ramp::Metal, 12));
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 12; ++x)
        if (img.at(x, y) && std::abs(x + y - k * 4) <= 1) img.at(x, y) = kWhite;
    outline(img, kBlack);
    s.add(img, 1, 1);
  }
  return s;
}

// The notice panel slides in from the left: hot-spot at its top-right corner.
SpriteDef makeMenuMsg(Output&) {
  // This one is registered in the message category, not frontend.
  SpriteDef s("sprMenuMsg", "message");
  s.note("notice panel 182 x 200, drawn translucent; hot-spot at its top-right corner");
  Image img(182, 200);
  bevelBox(img, {1, 1, 180, 198}, Ramp::Sky, 3);
  // The first typed line starts four rows below the top: no title strip, only scan lines.
  for (int y = 4; y < 196; y += 2)
    for (int x = 4; x < 176; ++x) img.set(x, y, shade(Ramp::Sky, 2));
  // Three small lights at x 178, 6 px apart. The top light is toxic and the other two gold.
  for (int i = 0; i < 3; ++i) fillRect(img, 178, 8 + i * 6, 3, 4, shade(i == 0 ? Ramp::Toxic : Ramp::Gold, 11));
  bevelFrame(img, {176, 0, 6, 200}, Ramp::Metal, 2);
  // The hot-spot (182, 0) is the top-right corner, so the panel extends left from where it is
  // drawn.
  s.add(img, 182, 0);
  return s;
}

SpriteDef makeMenuBriefing(Output& out) {
  SpriteDef s("sprMenuBriefing", "message");
  s.note("briefing background, drawn translucent; lines are centred from y 23, 10 apart");
  Image img = techBackground(out.rng("briefing").next(), {40, 50, 90});
  bevelFrame(img, {6, 4, 308, 192}, Ramp::Metal, 2);
  // A dark strip across the top holds the centred title at y 16.
  fillRect(img, 12, 8, 296, 10, shade(Ramp::Steel, 4));
  paintTextCentred(img, art(), 160, 16, "ODPRAWA", captionStyle(9, Ramp::Gold, 15, 10));
  s.add(img, 0, 0);
  return s;
}

}  // namespace

// Every frontend picture is registered under sprites with weight 2.
void addFrontendSprites(JobList& jobs) {
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprBlack", makeBlack}, {"sprLOADING", makeLoading}, {"sprMenuTytul1", makeTitle}, {"sprMenuM", makeMenuM},
           {"sprMenuCzerw", makeCzerw}, {"sprMenuLoad", makeMenuLoad}, {"sprMenuIcoLS", makeIcoLS},
           {"sprMenuExit", makeMenuExit}, {"sprMENUexit_no", makeExitNo}, {"sprMENUexit_yes", makeExitYes},
           {"sprMenuHistory", makeHistory}, {"sprMenuHistorya", makeHistorya}, {"sprMenuDioda", makeDioda},
           {"sprCredits1", makeCredits1}, {"sprCreditsTxs", makeCreditsTxs}, {"sprMenuOpcje", makeOpcje},
           {"sprMenuHelp", makeHelp}, {"sprKursor", makeKursor}, {"sprMenuMsg", makeMenuMsg},
           {"sprMenuBriefing", makeMenuBriefing}})
    addSprite(jobs, "sprites", name, make, 2);
}

}  // namespace assetgen
