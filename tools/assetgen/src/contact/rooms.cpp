/*
 * Builds preview pictures of rooms from the wall table in scenery/walls.txt and the generated
 * sprites. writeRoomPreviews turns each entry into a Piece (sprite name, layer, side code) and
 * adds the Skaly pieces to every theme. It passes Arena to composeBoss and every other theme to
 * composeTheme. Both draw through one shared Composer, which loads each sprite once and clips
 * every draw to a cell below a 20-pixel caption band.
 */
#include "contact/rooms.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "contact/canvas.h"
#include "contact/sprite_file.h"
#include "contact/text_keys.h"

namespace assetgen {
namespace {

// A cell in row r has its origin at y 30 + 216 r and its clip top at 20 + 216 r, so scene y
// kViewTop (-10) is its first visible row.
constexpr int kCellW = 320, kCellH = 216, kViewTop = -10;

struct Piece {
  std::string name;
  std::string place;  // back_plane, middle_plane, walls, dodatki_plane, walls_boss, walls_skaly
  int code = 0;
};

// The last side token picks the side bit, which is or-ed with 1 for a closed piece, 2 for Open or
// OpenUp and 4 for OpenDn. Without a side token the code is 0. Example: the 0x1000 side token with
// OpenDn gives 0x1004.
int codeOf(const std::vector<std::string>& tokens) {
  int side = 0, open = 0;
  for (const auto& t : tokens) {
    if (t == "cRigcht") side = 0x0100;
    if (t == "CLeft") side = 0x2000;
    if (t == "CUp") side = 0x1000;
    if (t == "CDown") side = 0x0200;
    if (t == "Open" || t == "OpenUp") open = 2;
    if (t == "OpenDn") open = 4;
  }
  return side ? side | (open ? open : 1) : 0;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class Composer {
 public:
  Composer(const std::filesystem::path& sprites) : folder_(sprites) {}

  // Places frame 0 with its origin at (x, y). Index-0 pixels and pixels outside the clip rectangle
  // are skipped, so a piece never spills into a neighbouring cell.
  void draw(Canvas& c, const std::string& name, int x, int y, int clipX, int clipY, int clipW, int clipH) {
    const LoadedSprite& s = get(name);
    const LoadedFrame& f = s.frames[0];
    for (int r = 0; r < f.image.height(); ++r)
      for (int col = 0; col < f.image.width(); ++col) {
        uint8_t i = f.image.at(col, r);
        int sx = x - f.originX + col, sy = y - f.originY + r;
        if (!i || sx < clipX || sy < clipY || sx >= clipX + clipW || sy >= clipY + clipH) continue;
        c.set(sx, sy, s.palette[i]);
      }
  }

 private:
  // Loads a sprite on first use. std::map nodes do not move, so returned references stay valid as
  // the cache grows.
  const LoadedSprite& get(const std::string& name) {
    auto it = cache_.find(name);
    if (it == cache_.end()) it = cache_.emplace(name, loadSprite(folder_, name)).first;
    return it->second;
  }
  std::filesystem::path folder_;
  std::map<std::string, LoadedSprite> cache_;
};

struct Cell {
  int right, left, top, bottom;  // side codes of this cell
};

void composeTheme(const std::string& theme, const std::vector<Piece>& pieces, Composer& comp,
                  const std::filesystem::path& out, const TextArt& art) {
  // Collects the pieces of a layer with the given code (0 accepts any) and picks one by cell
  // number; with three matches, cell 4 gets the second. An empty name draws nothing.
  auto pick = [&](const std::string& place, int code, int variant) -> std::string {
    std::vector<std::string> found;
    for (const auto& p : pieces)
      if (p.place == place && (code == 0 || p.code == code)) found.push_back(p.name);
    return found.empty() ? "" : found[variant % found.size()];
  };
  // A 3 x 2 block of connected locations: outer sides closed, inner sides open.
  constexpr int cols = 3, rows = 2;
  Canvas c(cols * kCellW, rows * kCellH + 20, {0, 0, 0});
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < cols; ++col) {
      int ox = col * kCellW, oy = 20 + r * kCellH - kViewTop;
      int v = r * cols + col;
      // Outer sides get closed codes. Inner top and bottom get open code 2, and inner left and
      // right get 0, which the branches below draw as both opening pieces.
      Cell cell{col < cols - 1 ? 0 : 0x0101, col > 0 ? 0 : 0x2001, r > 0 ? 0x1002 : 0x1001, r < rows - 1 ? 0x0202 : 0x0201};
      auto clipDraw = [&](const std::string& name, int x, int y) {
        if (!name.empty()) comp.draw(c, name, ox + x, oy + y, col * kCellW, 20 + r * kCellH, kCellW, kCellH);
      };
      clipDraw(pick("back_plane", 0, v), 0, 0);
      clipDraw(pick("middle_plane", 0, v), 0, 0);
      if (cell.right) clipDraw(pick("walls", cell.right, v), 0, 0);
      else {
        clipDraw(pick("walls", 0x0102, v), 0, 0);
        clipDraw(pick("walls", 0x0104, v), 0, 0);
      }
      // The leftmost column's closed wall comes from walls_skaly.
      if (cell.left) clipDraw(pick(col == 0 ? "walls_skaly" : "walls", cell.left, v), 0, 0);
      else {
        clipDraw(pick("walls", 0x2002, v), 0, 0);
        clipDraw(pick("walls", 0x2004, v), 0, 0);
      }
      clipDraw(pick("walls", cell.top, v), 0, 0);
      clipDraw(pick("walls", cell.bottom, v), 0, 0);
      clipDraw("sprObject", 160, 100);
    }
  c.text(art, 6, 3, theme + ": six connected locations (outer sides closed); the ship at (160, 100)", {255, 255, 255}, 12);
  c.save(out / ("rooms-" + theme + ".png"));
}

void composeBoss(const std::vector<Piece>& pieces, Composer& comp, const std::filesystem::path& out, const TextArt& art) {
  Canvas c(400, 300, {0, 0, 0});
  auto find = [&](int code) {
    for (const auto& p : pieces)
      if (p.code == code && p.place == "walls_boss") return p.name;
    return std::string();
  };
  // Right, top and bottom are closed, and the left side gets both opening pieces; a code with no
  // boss piece is skipped.
  for (int code : {0x0101, 0x2002, 0x2004, 0x1001, 0x0201})
    if (auto n = find(code); !n.empty()) comp.draw(c, n, 0, 30, 0, 20, 400, 280);
  comp.draw(c, "sprBoss", 160, 130, 0, 20, 400, 280);
  comp.draw(c, "sprObject", 60, 130, 0, 20, 400, 280);
  c.text(art, 6, 3, "boss room (x 0..399, y -10..269), left side open", {255, 255, 255}, 12);
  c.save(out / "rooms-Arena.png");
}

}  // namespace

void writeRoomPreviews(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir) {
  TextKeys lines = readTextKeys(assetsDir / "scenery" / "walls.txt");
  Composer comp(assetsDir / "sprites");
  TextArt art;
  std::vector<Piece> edge;
  for (const auto& entry : lines["Skaly"]) {
    auto w = words(entry);
    edge.push_back({w[0], w[1], codeOf(w)});
  }
  for (const auto& [theme, entries] : lines) {
    std::vector<Piece> pieces = edge;
    for (const auto& entry : entries) {
      auto w = words(entry);
      if (w.size() >= 2) pieces.push_back({w[0], w[1], codeOf(w)});
    }
    if (theme == "Skaly") continue;
    if (theme == "Arena") composeBoss(pieces, comp, outDir, art);
    else composeTheme(theme, pieces, comp, outDir, art);
    std::printf("contact: rooms-%s.png\n", theme.c_str());
  }
}

}  // namespace assetgen
