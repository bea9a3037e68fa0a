// The status panel: its frame, weapon box, ammunition box and marks, energy bars, mission icons, the
// key beam and the status icons of the message window.
#include <cmath>

#include "gfx/draw2d.h"
#include "gfx/effects.h"
#include "sprites/common.h"
#include "sprites/groups.h"
#include "sprites/ui_kit.h"

namespace assetgen {
namespace {

// Panel frame at (-3, 0): the two bars slide in over its slots at screen x 0..35, y 3..5 and 7..9.
Image tableFrame() {
  // A 48 x 13 image with a bevelled border inset one pixel.
  Image img(48, 13);
  bevelBox(img, {1, 1, 46, 11}, Ramp::Metal, 6);
  // Each slot is 36 px wide starting at x 3, so with the frame drawn at x -3 it covers screen x
  // 0..35; rows slotY..slotY + 2 give 3..5 and 7..9.
  for (int slotY : {3, 7}) {
    fillRect(img, 3, slotY, 36, 3, shade(Ramp::Grey, 2));
    // A dark edge above and a light edge below each slot, one pixel wider on both sides (x 2..39).
    for (int x = 2; x <= 39; ++x) img.set(x, slotY - 1, shade(Ramp::Metal, 3));
    for (int x = 2; x <= 39; ++x) img.set(x, slotY + 3, shade(Ramp::Metal, 9));
  }
  // Rivets and a small status light.
  for (int y : {3, 8}) img.set(43, y, shade(Ramp::Metal, 13));
  fillRect(img, 41, 5, 3, 2, shade(Ramp::Toxic, 11));
  return img;
}

// Mission counter box at (297, 185): the icon stands in its left part, the number on the right.
Image countBox() {
  Image img(24, 16);
  bevelBox(img, {1, 1, 22, 14}, Ramp::Metal, 4);
  // The inner field, 18 x 10 at (3, 3), takes the icon and the number.
  fillRect(img, 3, 3, 18, 10, shade(Ramp::Sky, 2));
  return img;
}

SpriteDef makeStatusTable(Output&) {
  SpriteDef s("sprStatusTable", "hud");
  s.note("0 panel frame (drawn at -3,0), 1 mission counter box (top-left hot-spot)");
  // Both frames keep a top-left hot-spot; the -3 shift of the panel frame comes from where it is
  // drawn, not from the frame.
  s.add(tableFrame(), 0, 0);
  s.add(countBox(), 0, 0);
  return s;
}

Image weaponIcon(int weapon) {
  Image img(16, 12);
  bevelBox(img, {1, 1, 14, 10}, Ramp::Metal, 5);
  fillRect(img, 3, 3, 10, 6, shade(Ramp::Grey, 2));
  LitBuffer buf(16, 12);
  // Weapon 0 is a gold bolt with a bright head at its right end and weapon 1 a green blob. Any
  // other value, here 2, falls through to the rocket: metal body, red nose and fire at the tail.
  if (weapon == 0) {
    glowLine(buf, {4, 6}, {11, 6}, 2.2f, Ramp::Gold, 0.8f, 0.45f);
    glowEllipse(buf, 11, 6, 1.8f, 1.5f, Ramp::Gold, 1.0f, 0.8f);
  } else if (weapon == 1) {
    glowEllipse(buf, 8, 6, 3, 2.6f, Ramp::Toxic, 1.0f, 0.5f);
  } else {
    glowLine(buf, {4, 6}, {10, 6}, 2.4f, Ramp::Metal, 0.75f, 0.55f);
    glowLine(buf, {10, 6}, {12.5f, 6}, 1.6f, Ramp::Red, 0.7f, 0.5f);
    glowEllipse(buf, 4, 6, 1.3f, 1.3f, Ramp::Fire, 1.0f, 0.9f);
  }
  // The glowing art is quantized with 0.4 and blitted over the box at the same origin.
  blit(img, quantize(buf, 0.4f), 0, 0);
  return img;
}

SpriteDef makeStatusAmmo(Output&) {
  SpriteDef s("sprStatusAmmo", "hud");
  s.note("frame = current weapon: 0 blaster, 1 green plasma, 2 rockets");
  for (int w = 0; w < 3; ++w) s.add(weaponIcon(w), 0, 0);
  return s;
}

// Ammunition box, bottom-left hot-spot: slots for the three counts at x 12, 38 and 56.
SpriteDef makeTabelka(Output&) {
  SpriteDef s("sprTabelka", "hud");
  s.note("ammunition box, hot-spot bottom-left; counts at x 12, 38, 56, seven rows above the bottom");
  Image img(72, 16);
  bevelBox(img, {1, 1, 70, 15}, Ramp::Metal, 5);
  // Three count slots at x 10, 36 and 54, 9 rows tall from y 6; the counts start two pixels inside
  // each.
  for (auto [x, w] : {std::pair{10, 20}, {36, 16}, {54, 16}}) fillRect(img, x, 6, w, 9, shade(Ramp::Grey, 2));
  // Tiny weapon marks above each slot.
  fillRect(img, 12, 3, 6, 1, shade(Ramp::Gold, 12));
  fillRect(img, 38, 2, 3, 3, shade(Ramp::Toxic, 11));
  fillRect(img, 56, 3, 5, 1, shade(Ramp::Metal, 12));
  // The rocket mark is a metal line with a red dot at its right end, x 61.
  img.set(61, 3, shade(Ramp::Red, 10));
  // Small metal dots at rows 8 and 12, to the left of each slot.
  for (int x : {4, 32, 50}) {
    img.set(x, 8, shade(Ramp::Metal, 12));
    img.set(x, 12, shade(Ramp::Metal, 12));
  }
  // Hot-spot (0, 16) is the bottom-left corner of the 16-row image.
  s.add(img, 0, 16);
  return s;
}

SpriteDef makeTabelkaWA(Output&) {
  SpriteDef s("sprTabelkaWA", "hud");
  s.note("highlight behind the current weapon's count");
  Image img(11, 9);
  // The two overlapping rectangles leave the four corner pixels empty, rounding the 11 x 9
  // highlight. The top row is then lit (shade 9) and the bottom darkened (shade 3).
  fillRect(img, 1, 0, 9, 9, shade(Ramp::Red, 5));
  fillRect(img, 0, 1, 11, 7, shade(Ramp::Red, 5));
  for (int x = 1; x < 10; ++x) img.set(x, 0, shade(Ramp::Red, 9));
  for (int x = 1; x < 10; ++x) img.set(x, 8, shade(Ramp::Red, 3));
  s.add(img, 0, 0);
  return s;
}

SpriteDef makePasek(Output&) {
  SpriteDef s("sprpasekEnergy", "hud");
  s.note("0 hull bar, 1 fuel bar; 36 x 3, top-left hot-spot");
  // Frame order follows the ramps: red is frame 0, the hull bar, and gold frame 1, the fuel bar.
  for (Ramp r : {Ramp::Red, Ramp::Gold}) {
    Image img(36, 3);
    for (int x = 0; x < 36; ++x) {
      img.at(x, 0) = shade(r, 13);
      // Each bar is lit on top and dark below, and the middle row dips to shade 8 at x 3, 7, ...,
      // 35, nine notches.
      img.at(x, 1) = shade(r, (x % 4 == 3) ? 8 : 10);
      img.at(x, 2) = shade(r, 6);
    }
    s.add(img, 0, 0);
  }
  return s;
}

// The hot-spot sits at the bottom centre: an 11 x 12 icon gets origin (5, 12), one row below its
// last pixel.
Frame bottomCentred(Image img) {
  Frame f{std::move(img), 0, 0, 0};
  f.originX = f.image.width() / 2;
  f.originY = f.image.height();
  return f;
}

SpriteDef makeGeneratorIcon(Output&) {
  SpriteDef s("SprGeneratorIcon", "hud");
  s.note("generator icon, hot-spot bottom centre; ping-pong");
  for (int k = 0; k < 4; ++k) {
    Image img(11, 12);
    bevelBox(img, {2, 3, 7, 8}, Ramp::Metal, 7);
    // The core brightens over the four frames (shade 6, 8, 10, 12). The two sparks above it switch
    // their end points with k % 2.
    fillRect(img, 4, 5, 3, 4, shade(Ramp::Cyan, 6 + k * 2));
    drawLine(img, 5, 0, 3 + k % 2, 2, shade(Ramp::Cyan, 14));
    drawLine(img, 5, 0, 7 - k % 2, 2, shade(Ramp::Cyan, 12));
    s.frames.push_back(bottomCentred(img));
  }
  return s;
}

SpriteDef makeBramaIcon(Output&) {
  SpriteDef s("SprBramaIcon", "hud");
  s.note("open gate icon, hot-spot bottom centre");
  for (int k = 0; k < 2; ++k) {
    Image img(11, 12);
    bevelBox(img, {1, 1, 3, 10}, Ramp::Steel, 8);
    bevelBox(img, {7, 1, 3, 10}, Ramp::Steel, 8);
    // The two frames differ only in the glow between the doors, shade 9 then 12.
    fillRect(img, 4, 2, 3, 9, shade(Ramp::Toxic, 9 + k * 3));
    s.frames.push_back(bottomCentred(img));
  }
  return s;
}

SpriteDef makeMnichPodestIcon(Output&) {
  SpriteDef s("SprMnichPodestIcon", "hud");
  s.note("monk podium icon, hot-spot bottom centre");
  for (int k = 0; k < 2; ++k) {
    Image img(11, 12);
    bevelBox(img, {1, 8, 9, 3}, Ramp::Stone, 8);
    // Robe shade 8 then 10 over the two frames, with the head above it.
    fillEllipse(img, 5.5f, 5, 2.5f, 3, shade(Ramp::Wood, 8 + k * 2));
    fillEllipse(img, 5.5f, 2, 1.5f, 1.5f, shade(Ramp::Skin, 11));
    s.frames.push_back(bottomCentred(img));
  }
  return s;
}

SpriteDef makeKeyPrad(Output&) {
  SpriteDef s("sprKeyPrad", "hud");
  s.note("beam over a collected key icon, played once; hot-spot at the key's centre");
  for (int k = 0; k < 7; ++k) {
    // t runs from 0 to 1 over the seven frames, so the beam width 2 + 8 sin(t pi) goes 2, 6, about
    // 8.9, 10, about 8.9, 6, 2.
    float t = k / 6.0f;
    LitBuffer buf(16, 48);
    float w = 2 + 8 * std::sin(t * kPi);
    glowLine(buf, {8, 0}, {8, 44}, w, Ramp::Gold, 1.0f, 0.45f);
    glowEllipse(buf, 8, 40, w * 0.8f + 2, 3, Ramp::Gold, 1.0f, 0.6f);
    sparks(buf, 8, 30, 7, 5, 80 + k, Ramp::Gold);
    // Hot-spot (8, 40) is the centre of the glow pool at the beam's foot.
    s.add(quantize(buf, 0.6f), 8, 40);
  }
  return s;
}

Image statusIcon(int which) {
  Image img(14, 14);
  bevelBox(img, {1, 1, 12, 12}, Ramp::Metal, 4);
  // Shared inks: gold for the symbols, red for the cross-outs and green for the lit screen.
  uint8_t ink = shade(Ramp::Gold, 13), red = shade(Ramp::Red, 11), green = shade(Ramp::Toxic, 11);
  switch (which) {
    case 0:  // pause
      fillRect(img, 4, 4, 2, 6, ink);
      fillRect(img, 8, 4, 2, 6, ink);
      break;
    case 1:
    case 2:  // music on / off
      fillRect(img, 8, 3, 1, 7, ink);
      fillEllipse(img, 6.5f, 10, 2, 1.6f, ink);
      drawLine(img, 8, 3, 10, 5, ink);
      // Values 1 and 2 draw the same note; only 2 adds the red cross.
      if (which == 2) {
        drawLine(img, 3, 3, 11, 11, red);
        drawLine(img, 3, 11, 11, 3, red);
      }
      break;
    // Every value above 2, and any negative one, lands here; only 3 lights the screen green and
    // only 4 gets the slash.
    default:  // synchronised display on / off: a small monitor
      drawRectOutline(img, 3, 3, 8, 6, ink);
      fillRect(img, 6, 9, 2, 2, ink);
      fillRect(img, 4, 4, 6, 4, which == 3 ? green : shade(Ramp::Grey, 3));
      if (which == 4) drawLine(img, 3, 11, 11, 3, red);
  }
  return img;
}

SpriteDef makeIcons(Output&) {
  SpriteDef s("sprIcons", "message");
  s.note("0 pause, 1 music on, 2 music off, 3 synchronised display on, 4 off; top-left hot-spot");
  // Frame index equals the value passed to statusIcon, 0..4, matching the note.
  for (int k = 0; k < 5; ++k) s.add(statusIcon(k), 0, 0);
  return s;
}

}  // namespace

void addHudSprites(JobList& jobs) {
  for (auto [name, make] : std::initializer_list<std::pair<const char*, SpriteDef (*)(Output&)>>{
           {"sprStatusTable", makeStatusTable}, {"sprStatusAmmo", makeStatusAmmo}, {"sprTabelka", makeTabelka},
           {"sprTabelkaWA", makeTabelkaWA}, {"sprpasekEnergy", makePasek}, {"SprGeneratorIcon", makeGeneratorIcon},
           {"SprBramaIcon", makeBramaIcon}, {"SprMnichPodestIcon", makeMnichPodestIcon}, {"sprKeyPrad", makeKeyPrad},
           {"sprIcons", makeIcons}})
    addSprite(jobs, "sprites", name, make);
}

}  // namespace assetgen
