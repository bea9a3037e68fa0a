// Pictures of the installer (page bitmaps, the uninstall picture, the icon), of the start menu
// (background, buttons with their four states, button sounds, "DIB.INI") and the game's icon.
#include <fstream>
#include <iterator>
#include <sstream>

#include "audio/recipes.h"
#include "audio/wav.h"
#include "bitmaps/bmp.h"
#include "core/jobs.h"
#include "core/png_io.h"
#include "gfx/draw2d.h"
#include "gfx/paint.h"
#include "sprites/common.h"
#include "sprites/player_ship.h"
#include "sprites/scenes.h"

namespace assetgen {
namespace {

// Writes the image as an 8-bit BMP with the game palette and records the file in the output list.
void writeBmp(Output& out, const std::string& file, const Image& img) {
  out.writeBinary(file, bmpBytes(img, gamePalette()));
  out.recordFile(file);
}

// A tall wizard picture: a scene, a symbol of the page and its caption along the bottom.
struct PagePicture {
  // The id selects the symbol in drawSymbol, names the output file and keys the random seed of the
  // background scene.
  int id;
  const char* caption;
  Ramp accent;
};

// Draws the symbol for a page id centred on cx, cy; any id not listed, including 136, gets the
// ship. The black outline is applied to this image only.
void drawSymbol(Image& img, int id, int cx, int cy) {
  switch (id) {
    case 130: {  // folder
      bevelBox(img, {cx - 26, cy - 14, 22, 8}, Ramp::Gold, 10);
      bevelBox(img, {cx - 26, cy - 8, 52, 34}, Ramp::Gold, 11);
      break;
    }
    case 131: {  // two choices: gears
      fillEllipse(img, cx - 12.0f, cy + 0.0f, 14, 14, shade(Ramp::Metal, 10));
      fillEllipse(img, cx - 12.0f, cy + 0.0f, 5, 5, shade(Ramp::Metal, 3));
      fillEllipse(img, cx + 14.0f, cy + 12.0f, 10, 10, shade(Ramp::Metal, 8));
      fillEllipse(img, cx + 14.0f, cy + 12.0f, 4, 4, shade(Ramp::Metal, 3));
      break;
    }
    case 135: {  // start menu: a window with a list
      bevelBox(img, {cx - 28, cy - 22, 56, 44}, Ramp::Steel, 6);
      for (int i = 0; i < 4; ++i) fillRect(img, cx - 22, cy - 14 + i * 9, 44, 5, shade(Ramp::Metal, i == 1 ? 13 : 9));
      break;
    }
    case 137: {  // copying: a progress bar
      bevelBox(img, {cx - 30, cy - 6, 60, 12}, Ramp::Metal, 3, false);
      fillRect(img, cx - 28, cy - 4, 36, 8, shade(Ramp::Toxic, 11));
      break;
    }
    case 139: {  // error: warning triangle
      fillPolygon(img, {{float(cx), float(cy - 26)}, {float(cx + 28), float(cy + 22)}, {float(cx - 28), float(cy + 22)}}, shade(Ramp::Gold, 12));
      fillRect(img, cx - 2, cy - 10, 5, 20, kBlack);
      fillRect(img, cx - 2, cy + 13, 5, 5, kBlack);
      break;
    }
    case 142: {  // the disc
      fillEllipse(img, float(cx), float(cy), 28, 28, shade(Ramp::Metal, 12));
      fillEllipse(img, float(cx), float(cy), 24, 24, shade(Ramp::Cyan, 10));
      fillEllipse(img, float(cx - 6), float(cy - 8), 10, 6, shade(Ramp::Cyan, 14));
      fillEllipse(img, float(cx), float(cy), 6, 6, kBlack);
      break;
    }
    case 204: {  // uninstall: a box being emptied
      bevelBox(img, {cx - 24, cy - 6, 48, 32}, Ramp::Wood, 9);
      fillPolygon(img, {{float(cx - 24), float(cy - 6)}, {float(cx - 34), float(cy - 22)}, {float(cx - 10), float(cy - 22)}, {float(cx), float(cy - 6)}}, shade(Ramp::Wood, 12));
      break;
    }
    default: {  // 136, ready to play: the ship
      blit(img, bigShip(1.6f, 14), cx - 45, cy - 32);
    }
  }
  outline(img, kBlack);
}

// The seed comes from a generator named after the page id, so each page gets its own starfield.
// The symbol is drawn on a separate layer so the outline touches the symbol and not the scene, and
// the layer is then blitted over it.
Image pagePicture(Output& out, const PagePicture& p, int w, int h) {
  ColourBuffer buf = spaceScene(w, h, out.rng("page " + std::to_string(p.id)).next(), {60, 40, 110}, true);
  Image img = quantizeColour(buf);
  Image symbol(w, h);
  drawSymbol(symbol, p.id, w / 2, h / 2 - 20);
  blit(img, symbol, 0, 0);
  paintTextCentred(img, sharedTextArt(), w / 2, 26, "STORM", captionStyle(16, Ramp::Gold, 15, 7));
  paintTextCentred(img, sharedTextArt(), w / 2, 44, "REACH", captionStyle(16, Ramp::Gold, 15, 7));
  // A 34-pixel caption strip along the bottom, with its top row drawn in the page's accent colour.
  fillRect(img, 0, h - 34, w, 34, shade(Ramp::Sky, 2));
  for (int x = 0; x < w; ++x) img.at(x, h - 34) = shade(p.accent, 10);
  paintTextCentred(img, sharedTextArt(), w / 2, h - 14, p.caption, captionStyle(11, p.accent, 14, 9));
  return img;
}

void writeInstaller(Output& out) {
  const PagePicture pages[] = {{130, "Katalog", Ramp::Gold},        {131, "Rodzaj", Ramp::Metal},
                               {135, "Menu Start", Ramp::Steel},    {136, "Gotowe", Ramp::Toxic},
                               {137, "Kopiowanie", Ramp::Toxic},    {139, "Błąd", Ramp::Red},
                               {142, "Płyta", Ramp::Cyan},          {204, "Odinstalowanie", Ramp::Wood}};
  // Every page is 120 × 240 and is written as install/<id>.bmp.
  for (const auto& p : pages) writeBmp(out, "install/" + std::to_string(p.id) + ".bmp", pagePicture(out, p, 120, 240));
}

// Icons: the ship's badge on a round emblem.
Image iconImage(int size, bool gameIcon) {
  // The emblem is red for the game icon and steel for the installer icon. It gets an offset
  // highlight ellipse, then the player ship rendered at size / 40 scale, with 3× supersampling
  // below 24 pixels and 2× otherwise.
  Image img(size, size);
  float r = size / 2.0f - 1;
  fillEllipse(img, size / 2.0f, size / 2.0f, r, r, shade(gameIcon ? Ramp::Red : Ramp::Steel, 5));
  fillEllipse(img, size / 2.0f - r * 0.2f, size / 2.0f - r * 0.25f, r * 0.6f, r * 0.5f, shade(gameIcon ? Ramp::Red : Ramp::Steel, 8));
  Model ship = playerShipModel();
  RenderSettings rs;
  rs.width = rs.height = size;
  rs.originX = rs.originY = size / 2.0f;
  rs.scale = size / 40.0f;
  rs.supersample = size < 24 ? 3 : 2;
  Image s = mirrored(render(ship.transformed(playerShipPose(-30, 20)), rs));
  blit(img, s, 0, 0);
  outline(img, kBlack);
  return img;
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each size is written as a PNG on disk and read back, so the .ico embeds the same bytes; sizes is
// passed along in the same order as pngs.
void writeIcon(Output& out, const std::string& base, bool gameIcon) {
  std::vector<std::vector<uint8_t>> pngs;
  std::vector<int> sizes = {16, 32, 48};
  for (int size : sizes) {
    std::string file = base + "_" + std::to_string(size) + ".png";
    writeIndexedPng(out.file(file), iconImage(size, gameIcon), gamePalette());
    out.recordFile(file);
    pngs.push_back(fileBytes(out.file(file)));
  }
  out.writeBinary(base + ".ico", icoBytes(pngs, sizes));
  out.recordFile(base + ".ico");
}

// The game's icon for the desktop, at the sizes of the freedesktop icon theme ("hicolor").
void writeDesktopIcons(Output& out) {
  // These are the hicolor sizes; every one is written as icons/desktop/<size>.png.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    std::string file = "icons/desktop/" + std::to_string(size) + ".png";
    writeIndexedPng(out.file(file), iconImage(size, true), gamePalette());
    out.recordFile(file);
  }
}

struct MenuButton {
  const char* name;
  const char* caption;
  int y;
};
// y is the top edge of the button in the 640 × 480 window; play and install share the same
// position.
const MenuButton kButtons[] = {{"play", "Graj", 110},          {"install", "Instaluj", 110},   {"uninstall", "Odinstaluj", 150},
                               {"trouble", "Problemy", 190},  {"directx", "DirectX", 230},    {"license", "Licencja", 270},
                               {"readme", "Czytaj mnie", 310}, {"ordering", "Zamówienia", 350}, {"home", "Strona domowa", 390},
                               {"exit", "Wyjście", 430}};
// Used both when drawing the button bitmaps and when writing DIB.INI, so the bitmap geometry and
// the INI geometry always match.
constexpr int kButtonX = 412, kButtonW = 204, kButtonH = 34;

// One bitmap per button: enabled, selected, pushed and disabled states stacked downwards.
Image buttonImage(const MenuButton& b) {
  // State s occupies rows s × kButtonH to (s + 1) × kButtonH − 1, which matches the cut offsets
  // written by dibIni.
  Image img(kButtonW, kButtonH * 4);
  for (int state = 0; state < 4; ++state) {
    int y = state * kButtonH;
    // State 0 is enabled, 1 selected, 2 pushed and 3 disabled.
    bool pushed = state == 2, lit = state == 1, off = state == 3;
    Ramp ramp = off ? Ramp::Grey : lit ? Ramp::Steel : Ramp::Metal;
    // The bevel's last argument is false only for the pushed state.
    bevelBox(img, {1, y + 1, kButtonW - 2, kButtonH - 2}, ramp, off ? 5 : lit ? 7 : 5, !pushed);
    TextStyle st = captionStyle(15, off ? Ramp::Grey : Ramp::Gold, off ? 9 : 15, off ? 6 : 8);
    if (lit) st.ramp = Ramp::Gold, st.top = 15, st.bottom = 11;
    // In the pushed state the caption shifts one pixel right and one pixel down.
    paintTextCentred(img, sharedTextArt(), kButtonW / 2 + (pushed ? 1 : 0), y + 23 + (pushed ? 1 : 0), b.caption, st);
    // The selected state adds two green lamps at the button's ends.
    if (lit) {
      fillRect(img, 8, y + 14, 6, 6, shade(Ramp::Toxic, 12));
      fillRect(img, kButtonW - 14, y + 14, 6, 6, shade(Ramp::Toxic, 12));
    }
  }
  return img;
}

// The 640 × 480 backdrop; its frame spans x 396 to 632, behind the button column at x 412.
Image autorunBackground(Output& out) {
  ColourBuffer buf = spaceScene(640, 480, out.rng("autorun").next(), {80, 40, 120}, true);
  Image img = quantizeColour(buf);
  blit(img, bigShip(4.0f, 10), 20, 170);
  TextStyle title = captionStyle(48, Ramp::Gold, 15, 6);
  title.shadow = 3;
  paintText(img, sharedTextArt(), 30, 80, "STORM REACH", title);
  paintText(img, sharedTextArt(), 34, 108, "Ostatnia linia obrony", captionStyle(18, Ramp::Cyan, 14, 9));
  bevelFrame(img, {396, 96, 236, 376}, Ramp::Metal, 3);
  return img;
}

// Lists every button under [manager.autorun] in kButtons order, then gives each button a section
// with its position, its size and four cuts at y 0, 34, 68 and 102 for the stacked states.
std::string dibIni() {
  std::ostringstream s;
  s << "; Start menu of the Storm Reach medium: a 640 x 480 window of bitmap buttons.\n"
       "; Every button bitmap holds its four states one under another: enabled, selected\n"
       "; (pointer over it), pushed and disabled.\n\n";
  s << "[manager.autorun]\nbutton = ";
  for (size_t i = 0; i < std::size(kButtons); ++i) s << (i ? ", " : "") << kButtons[i].name;
  s << "\npicture = background\n\n";
  s << "[picture.background]\nbitmap = background.bmp\nposition = 0,0\nsize = 640,480\ncut.enabled = 0,0\n";
  for (const auto& b : kButtons) {
    s << "\n[button." << b.name << "]\nbitmap = button_" << b.name << ".bmp\n";
    s << "position = " << kButtonX << "," << b.y << "\nsize = " << kButtonW << "," << kButtonH << "\n";
    s << "cut.enabled = 0,0\ncut.selected = 0," << kButtonH << "\ncut.pushed = 0," << 2 * kButtonH
      << "\ncut.disabled = 0," << 3 * kButtonH << "\n";
  }
  return s.str();
}

// Each sound gets short edge fades and is normalised to 0.6 before being written as
// autorun/<name>.wav.
void writeButtonSounds(Output& out) {
  using S = Osc::Shape;
  auto write = [&](const std::string& name, Signal s) {
    fadeEdges(s, 0.002f, 0.01f);
    normalise(s, 0.6f);
    out.writeBinary("autorun/" + name + ".wav", wavBytes(s));
    out.recordFile("autorun/" + name + ".wav");
  };
  // 136 is a 60 ms square beep at 660 Hz layered with a 30 ms band-passed noise click.
  write("136", layer({{0, tone(0.06f, S::Square, [](float) { return 660.0f; }, [](float t) { return decayEnv(t, 0.015f); }, 0.3f)},
                      {0, noise(0.03f, 136, Biquad::Type::BandPass, [](float) { return 2000.0f; }, 3, [](float t) { return decayEnv(t, 0.005f); })}}));
  // 137 is a sine chirp rising at 4000 Hz per second, from 1200 Hz to 1400 Hz over its 50 ms.
  write("137", tone(0.05f, S::Sine, [](float t) { return 1200 + 4000 * t; }, [](float t) { return decayEnv(t, 0.012f) * 0.6f; }));
  write("138", tone(0.07f, S::Triangle, [](float) { return 990.0f; }, [](float t) { return decayEnv(t, 0.02f); }));
}

// The background, the ten button bitmaps, DIB.INI and the click sounds all go into the autorun
// directory.
void writeAutorun(Output& out) {
  writeBmp(out, "autorun/background.bmp", autorunBackground(out));
  for (const auto& b : kButtons) writeBmp(out, std::string("autorun/button_") + b.name + ".bmp", buttonImage(b));
  out.writeText("autorun/DIB.INI", dibIni());
  out.recordFile("autorun/DIB.INI");
  writeButtonSounds(out);
}

}  // namespace

// Registers five jobs in the "bitmaps" group; two of them receive an extra argument, 2.
void addBitmapJobs(JobList& jobs) {
  jobs.push_back({"bitmaps", "installer pages", writeInstaller, 2});
  jobs.push_back({"bitmaps", "installer icon", [](Output& out) { writeIcon(out, "install/101", false); }});
  jobs.push_back({"bitmaps", "game icon", [](Output& out) { writeIcon(out, "icons/polish", true); }});
  jobs.push_back({"bitmaps", "desktop icons", writeDesktopIcons});
  jobs.push_back({"bitmaps", "start menu", writeAutorun, 2});
}

}  // namespace assetgen
