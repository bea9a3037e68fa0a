// Scenery jobs: the wall pieces, backgrounds, middle planes and decorations of every theme, and a
// text file of ready "walls" lines for the levels' "types" files.
#include <sstream>

#include "core/jobs.h"
#include "scenery/backdrops.h"
#include "scenery/decorations.h"
#include "scenery/pieces.h"
#include "sprites/common.h"

namespace assetgen {
namespace {

// The edge theme is left out on purpose: edge rocks get wall pieces but no background or middle
// pictures.
const Theme kPictureThemes[] = {Theme::Cave, Theme::Jungle, Theme::Base, Theme::Arena};

// This must give the same group name as wallPiece, e.g. "sprArena" becomes "scenery-Arena".
std::string group(Theme t) { return std::string("scenery-") + (themeInfo(t).prefix + 3); }

std::string backgroundName(Theme t, int v) { return std::string(themeInfo(t).prefix) + "Tlo" + std::to_string(v); }
std::string middleName(Theme t, int v) { return std::string(themeInfo(t).prefix) + "Srodek" + std::to_string(v); }
// The boss's lair has one background/middle pair; every other theme has two.
int pictureVariants(Theme t) { return t == Theme::Arena ? 1 : 2; }

void writeBackdrops(Output& out, Theme t) {
  for (int v = 1; v <= pictureVariants(t); ++v) {
    SpriteDef back(backgroundName(t, v), group(t));
    back.note(std::string(themeInfo(t).meaning) + " background, 320 x 200 at (0, 0) on plane 0");
    // Each picture is seeded by its own sprite name, and the variant index is passed zero-based.
    back.add(backgroundPicture(t, out.rng(back.name).next(), v - 1), 0, 0);
    out.writeSprite(back);
    SpriteDef middle(middleName(t, v), group(t));
    middle.note(std::string(themeInfo(t).meaning) + " middle plane, 320 x 240 at (0, 0), reaching 20 px above the screen");
    // The 240-px-tall middle picture has its hot-spot 20 px down, so when placed at y 0 its top 20
    // rows sit above the screen.
    middle.add(middlePicture(t, out.rng(middle.name).next(), v - 1), 0, 20);
    out.writeSprite(middle);
  }
}

void writeWallLines(Output& out) {
  std::ostringstream s;
  s << "# Ready-made \"walls\" entries for the levels' \"types\" files. Every wall piece is drawn at\n"
       "# x=0 y=0 of its location (its hot-spot is the location's top-left corner); side openings leave\n"
       "# y 58..146 clear, top and bottom openings x 112..208. Backgrounds go on back_plane at 0,0,\n"
       "# middle pictures on middle_plane at 0,0.\n";
  // Each theme gets a section headed by its description as a comment and its prefix without "spr".
  // Edge comes last.
  for (const ThemeInfo* info : {&themeInfo(Theme::Cave), &themeInfo(Theme::Jungle), &themeInfo(Theme::Base),
                                &themeInfo(Theme::Arena), &themeInfo(Theme::Edge)}) {
    s << "\n# " << info->meaning << "\n" << (info->prefix + 3) << ":\n";
    // The full spec list is rebuilt for every theme and filtered, so a theme's lines follow
    // pieceSpecs' order.
    for (const auto& p : pieceSpecs())
      if (p.theme == info->theme) s << wallLine(p) << "\n";
    // Edge has no backdrops (it is absent from kPictureThemes), so it gets no back_plane or
    // middle_plane lines.
    if (info->theme != Theme::Edge)
      for (int v = 1; v <= pictureVariants(info->theme); ++v) {
        s << backgroundName(info->theme, v) << " back_plane t_zero x=0 y=0\n";
        s << middleName(info->theme, v) << " middle_plane t_zero x=0 y=0\n";
      }
    for (const auto& d : decorationSpecs())
      if (d.theme == info->theme) s << d.line << "\n";
  }
  out.writeText("scenery/walls.txt", s.str());
  // The file is recorded after it has been written.
  out.recordFile("scenery/walls.txt");
}

}  // namespace

// The lambdas capture the spec or theme by value, so each job keeps its own copy after the loop
// variable changes.
void addSceneryJobs(JobList& jobs) {
  for (const PieceSpec& p : pieceSpecs())
    jobs.push_back({"sprites", pieceName(p.theme, p.side, p.variant),
                    [p](Output& out) { out.writeSprite(wallPiece(out, p.theme, p.side, p.variant)); }, 2});
  // One job writes both pictures of every variant for a theme.
  for (Theme t : kPictureThemes) jobs.push_back({"sprites", group(t) + " backdrops", [t](Output& out) { writeBackdrops(out, t); }, 3});
  for (const DecorationSpec& d : decorationSpecs()) addSprite(jobs, "sprites", d.name, d.make);
  // The walls.txt job needs no captured state; it rebuilds the spec and decoration lists itself.
  jobs.push_back({"sprites", "walls.txt", writeWallLines});
}

}  // namespace assetgen
