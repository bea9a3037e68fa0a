#pragma once
// Shared by the loader's tests: a world with its level-directory buffer, level directories
// written into the sandbox (the data folder), a behaviour class that records the record it was
// bound to, and the objects of a location read back plane by plane.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/data_files.h"
#include "sandbox.h"
#include "world/behaviour_classes.h"
#include "world/game_world.h"
#include "world/sprite_registry.h"
#include "world/world_hooks.h"

namespace loader_test {

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies a level directory of the game's data into the sandbox, with the standard list.
inline void CopyGameLevel(const std::string& name) {
  std::string from = std::string(TALVEK_SOURCE_DIR) + "/data/";
  std::filesystem::create_directories(name);
  for (const char* file : {"types", "level_bin", "lista_spr"})
    std::filesystem::copy_file(from + name + "/" + file, name + "/" + file,
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(from + "standart_spr", "standart_spr",
                             std::filesystem::copy_options::overwrite_existing);
}

inline size_t BoxCount() { return testing_support::MessageBoxes().size(); }

inline std::vector<std::string> BoxesSince(size_t first) {
  std::vector<std::string> texts;
  auto boxes = testing_support::MessageBoxes();
  for (size_t i = first; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
  return texts;
}

// What a record held when its behaviour was bound.
struct BoundRecord {
  std::string tag;
  int row = 0, column = 0, slot = 0;
  Obj obj;
};

inline std::vector<BoundRecord>& BoundRecords() {
  static std::vector<BoundRecord> records;
  return records;
}

// A behaviour that does nothing but note the record it started on; one subclass per tag.
template <const char* Tag>
class NotingClass : public AObj {
 public:
  void Start() override {
    Location* here = theWorld->current;
    int slot = 0;
    while (slot < kObjCount && here->aobjs[slot] != this) ++slot;
    BoundRecords().push_back({Tag, here->row, here->column, slot, *obj});
  }
  static AObj* Make() { return NewBehaviour<NotingClass<Tag>>(); }
};

// The records of one plane of a location, head first.
inline std::vector<Obj> PlaneRecords(const Location& location, int plane) {
  std::vector<Obj> records;
  int index = location.head[plane];
  for (int n = 0; index >= 0 && n <= location.lastPos[plane]; ++n) {
    records.push_back(location.objs[index]);
    index = location.objs[index].next;
  }
  return records;
}

class LoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    contracts::SetDataFolder("");
    theWorld = NewGameWorld();
    theWorld->levelDir = static_cast<char*>(vqesidvqeMemAlloc(kLevelDirChars + 1));
    std::memset(theWorld->levelDir, 0, kLevelDirChars + 1);
    BoundRecords().clear();
    boxesBefore = BoxCount();
  }
  void TearDown() override {
    ReleaseGameWorld(theWorld);
    theWorld = nullptr;
    worldHooks = WorldHooks{};
    ClearBehaviourClasses();
  }

  // Names the level directory and reads the sprite lists of the sandbox into the registry.
  void UseLevel(const char* name) {
    std::strcpy(theWorld->levelDir, name);
    BuildSpriteRegistry(kSpritesAll);
  }

  std::vector<std::string> NewBoxes() const { return BoxesSince(boxesBefore); }

  size_t boxesBefore = 0;
};

}  // namespace loader_test
