// Pick-ups: spinning capsules marked with their letter, the ring of a taken pick-up, and the wingman.
// Hot-spot at the centre (they double as status-panel icons).
#include <cmath>

#include "gfx/effects.h"
#include "gfx/text_art.h"
#include "sprites/common.h"
#include "sprites/groups.h"

namespace assetgen {
namespace {

// A 15x15 canvas whose centre pixel is 7. Both the render and the mark placement use these values.
constexpr int kSize = 15, kMid = 7;

// One pick-up: the sprite name, its capsule colour, the text printed on the capsule and the
// meaning used in the sprite's note.
struct PickupLook {
  const char* name;
  Ramp ramp;
  const char* mark;
  const char* meaning;
};

// Ammo and Ammo2x share the mark "A"; only the colour and the extra ring of sprUpgradeAmmo2x tell
// them apart.
const PickupLook kPickups[] = {
    {"sprUpgradeFuel", Ramp::Wood, "F", "fuel"},
    {"sprUpgradeEnergy", Ramp::Red, "+", "hull repair"},
    {"sprUpgradeAmmo", Ramp::Metal, "A", "ammunition"},
    {"sprUpgradeAmmo2x", Ramp::Gold, "A", "plenty of ammunition"},
    {"sprUpgradeAmmo2", Ramp::Toxic, "G", "green plasma ammunition"},
    {"sprUpgradeRakieta", Ramp::Steel, "R", "rockets"},
    {"sprUpgradeBomb", Ramp::Stone, "B", "bomb"},
    {"sprUpgradeFire", Ramp::Cyan, "L", "long shot"},
    {"sprUpgradeDbl", Ramp::Violet, "2", "double shot"},
    {"sprUpgradeTrio", Ramp::Violet, "3", "triple shot"},
    {"sprUpgradeFriend", Ramp::Jungle, "W", "wingman"},
};

Model capsule(Ramp ramp, bool plenty) {
  Model m;
  m.add(Prim::Sphere, {0, 0, 0}, {5.6f, 6.2f, 5.6f}, mat::of(ramp, 0.55f, 0.5f));
  m.add(Prim::Cylinder, {0, 0, 0}, {6.1f, 1.2f, 6.1f}, mat::of(Ramp::Metal, 0.6f, 0.6f));
  // The plenty variant adds a third metal ring at y -3.5, below the main band.
  if (plenty) m.add(Prim::Cylinder, {0, -3.5f, 0}, {4.8f, 0.8f, 4.8f}, mat::of(Ramp::Metal, 0.7f, 0.6f));
  return m;
}

// The mark is printed on the capsule's face and squeezed as the capsule turns away.
void printMark(Image& img, const TextMask& mark, float squeeze) {
  int w = mark.coverage.width(), h = mark.coverage.height();
  // Columns are squeezed by nearest sampling, with at least one column drawn. For example, w 6 and
  // squeeze 0.5 give 3 drawn columns, which read source columns 0, 2 and 4.
  int drawn = std::max(1, static_cast<int>(std::lround(w * squeeze)));
  // Centres the squeezed mark on the canvas centre kMid.
  int x0 = kMid - drawn / 2, y0 = kMid - h / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < drawn; ++x) {
      // Divides by squeeze, so squeeze must be above zero. pickupSprite only calls this when it is
      // above 0.4.
      int sx = std::min(w - 1, static_cast<int>(x / squeeze));
      if (mark.coverage.at(sx, y) > 0.5f) {
        // A grey shadow goes one pixel down and right, then the white pixel. Because every pixel
        // follows this order, a later white pixel covers an earlier pixel's shadow.
        img.set(x0 + x + 1, y0 + y + 1, shade(Ramp::Grey, 3));
        img.set(x0 + x, y0 + y, kWhite);
      }
    }
}

SpriteDef pickupSprite(const PickupLook& look, const TextArt& art) {
  SpriteDef s(look.name, "pickups");
  s.note(std::string(look.meaning) + ": spinning, looping one frame per update");
  // The mark is rendered once per sprite and reused for all 8 frames.
  TextMask mark = art.render(FontFace::SansBold, 9, look.mark, true);
  // Only sprUpgradeAmmo2x gets the extra ring, chosen by comparing its name.
  Model body = capsule(look.ramp, std::string(look.name) == "sprUpgradeAmmo2x");
  for (int k = 0; k < 8; ++k) {
    float yaw = k * 45.0f;
    Frame f = renderFrame(body.transformed(Mat3::rotX(15) * Mat3::rotY(yaw)), kSize, kSize, kMid, kMid);
    // |cos yaw| is 1 at 0 and 180, about 0.71 at the diagonals and 0 at 90 and 270. The 0.4
    // threshold therefore prints the mark on 6 of the 8 frames and skips the side-on ones.
    float squeeze = std::fabs(std::cos(radians(yaw)));
    if (squeeze > 0.4f) printMark(f.image, mark, squeeze);
    s.frames.push_back(f);
  }
  return s;
}

SpriteDef makeOtoczka(Output&) {
  SpriteDef s("sprUpgradeOtoczka", "pickups");
  s.note("ring around a taken pick-up, played once");
  for (int k = 0; k < 8; ++k) {
    // t runs from 0 to 1 over the 8 frames. The ring's radius grows from 6 to 15, its 16 dots
    // shrink from 1.6 to 0.6 and dim from 1.0 to 0.7, and the ring turns by t * 1.5 radians.
    float t = k / 7.0f;
    LitBuffer buf(31, 31);
    float r = 6 + 9 * t;
    for (int i = 0; i < 16; ++i) {
      float a = i * kPi / 8 + t * 1.5f;
      glowEllipse(buf, 15.5f + std::cos(a) * r, 15.5f + std::sin(a) * r, 1.6f - t, 1.6f - t, Ramp::Gold, 1.0f - t * 0.3f, 0.7f);
    }
    // The origin (15, 15) is the centre of the 31 px buffer.
    Frame f{quantize(buf, 0.5f), 15, 15, 0};
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

Model drone() {
  Model m;
  m.add(Prim::Sphere, {0, 0, 0}, {4.5f, 3.4f, 4.5f}, mat::of(Ramp::Jungle, 0.55f, 0.5f));
  m.add(Prim::Sphere, {-1.5f, -1.6f, 0}, {2.2f, 1.4f, 2.0f}, mat::glass());
  // Mirrored wing boxes at z ±5.5, each with a rod at z ±7.8.
  for (float side : {-1.0f, 1.0f}) {
    m.add(Prim::Box, {0, 0.5f, side * 5.5f}, {2.6f, 0.6f, 2.2f}, mat::of(Ramp::Metal, 0.6f, 0.3f));
    addRod(m, {-3, 0.5f, side * 7.8f}, {3, 0.5f, side * 7.8f}, 1.1f, mat::of(Ramp::Metal, 0.5f, 0.3f));
  }
  return m;
}

SpriteDef makeFriend(Output&) {
  SpriteDef s("sprFriend", "pickups");
  s.note("the wingman drone, looping (starts at frame 5); also the status-panel icon");
  for (int k = 0; k < 8; ++k) {
    // Yaw sweeps from -45 to 39 degrees in 12-degree steps. Roll follows one whole sine period
    // over the 8 frames, up to ±8 degrees.
    Model m = drone().transformed(Mat3::rotX(25) * Mat3::rotY(k * 12.0f - 45) * Mat3::rotZ(std::sin(k * kPi / 4) * 8));
    // Added after the transform, so the light stays at x 4.8 on screen whatever the pose. Its
    // colour alternates between Toxic and Gold every frame.
    m.add(Prim::Sphere, {4.8f, 0, 0}, {1.2f, 1.2f, 1.2f}, mat::glow(k % 2 ? Ramp::Toxic : Ramp::Gold, 0.95f));
    Frame f = renderFrame(m, 24, 20, 12, 10);
    trimFrame(f);
    s.frames.push_back(f);
  }
  return s;
}

}  // namespace

void addPickupSprites(JobList& jobs) {
  // Each lambda keeps a reference into kPickups, which lives for the whole program.
  for (const PickupLook& look : kPickups)
    jobs.push_back({"sprites", look.name, [&look](Output& out) {
                      // Every entry uses the same closure type, so this one static TextArt is
                      // built on the first call and shared by all the pick-up jobs.
                      static const TextArt art;
                      out.writeSprite(pickupSprite(look, art));
                    }});
  addSprite(jobs, "sprites", "sprUpgradeOtoczka", makeOtoczka);
  addSprite(jobs, "sprites", "sprFriend", makeFriend);
}

}  // namespace assetgen
