#pragma once
// Shared by the world's and the shell's tests: a world with one current location, sprites made
// in memory or written as files, behaviours that record what happens to them, and the warning
// boxes shown since a test began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/data_files.h"
#include "pendra/png_image.h"
#include "pendra/sprite.h"
#include "sandbox.h"
#include "talvek/plat/text.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/world_hooks.h"

namespace world_test {

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A sprite of `frames` frames, each width x height of opaque index 1 (frame k's width is
// width + k when `growing`).
inline Sprite* MakeSprite(int frames, int width = 4, int height = 4, bool growing = false) {
  auto* sprite = new Sprite;
  int widest = width + (growing ? frames : 0);
  std::vector<uint8_t> picture(static_cast<size_t>(widest * height), 1);
  for (int k = 0; k < frames; ++k)
    sprite->add_frame(picture.data(), widest, 0, 0, growing ? width + k : width, height, 0, 0, 0);
  return sprite;
}

inline std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Writes the sprite files of `name` into the data folder's sprites/: `frames` frames of
// width x height, opaque.
inline void WriteSpriteFiles(const std::string& name, int frames, int width, int height) {
  std::filesystem::create_directories("sprites");
  pendra::IndexedImage sheet;
  sheet.width = width * frames;
  sheet.height = height;
  sheet.pixels.assign(static_cast<size_t>(sheet.width * height), 1);
  sheet.paletteSize = 256;
  std::string error;
  std::string stem = "sprites/" + Lower(name);
  ASSERT_TRUE(pendra::WriteIndexedPng(stem + ".png", sheet, true, error)) << error;
  std::string table = "sheet:\n" + Lower(name) + ".png\nframes:\n" + std::to_string(frames) + "\nframe:\n";
  for (int k = 0; k < frames; ++k)
    table += std::to_string(k * width) + ",0," + std::to_string(width) + "," + std::to_string(height) + ",0,0,0\n";
  WriteFile(stem + ".spr", table);
}

// A file of the source tree (the game's own data).
inline std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(TALVEK_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline size_t BoxCount() { return testing_support::MessageBoxes().size(); }

// A behaviour that counts its updates and runs a step of the test's choosing.
class Recorder : public AObj {
 public:
  void Update() override {
    ++updates;
    if (onUpdate != nullptr) onUpdate(this);
  }
  void Start() override { ++starts; }
  int updates = 0;
  int starts = 0;
  void (*onUpdate)(Recorder*) = nullptr;
};

class WorldTest : public testing::Test {
 protected:
  void SetUp() override {
    contracts::SetDataFolder("");
    theWorld = NewGameWorld();
    location = NewLocation(0, 0);
    theWorld->locations[0][0] = location;
    theWorld->current = location;
    boxesBefore = BoxCount();
  }
  void TearDown() override {
    theWorld->lastRegistered = kSpriteIds - 1;  // the sprites a test installed go too
    ReleaseGameWorld(theWorld);
    theWorld = nullptr;
    worldHooks = WorldHooks{};
    ClearBehaviourClasses();
  }

  // Puts a sprite under an id without the registry.
  void PutSprite(int id, Sprite* sprite, int collisionClass = 0) {
    delete theWorld->sprites[id];
    theWorld->sprites[id] = sprite;
    theWorld->spriteClass[id] = collisionClass;
  }

  // The texts of the warning boxes shown since the test began.
  std::vector<std::string> NewBoxes() const {
    std::vector<std::string> texts;
    auto boxes = testing_support::MessageBoxes();
    for (size_t i = boxesBefore; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
    return texts;
  }

  // A recorder in a slot of the current location, bound to a new Obj of plane 2.
  Recorder* AddRecorder(int slot = -1) {
    if (slot < 0) slot = AllocAObj(*theWorld->current);
    auto* recorder = NewBehaviour<Recorder>();
    theWorld->current->aobjs[slot] = recorder;
    int index = AddObjFront(*theWorld->current, -1, kActionPlane);
    recorder->alive = 1;
    recorder->obj = &theWorld->current->objs[index];
    return recorder;
  }

  Location* location = nullptr;
  size_t boxesBefore = 0;
};

}  // namespace world_test
