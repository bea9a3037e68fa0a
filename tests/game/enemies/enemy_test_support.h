#pragma once
// Shared by the enemies' tests: the player's test world with the enemies' classes, their sprites
// under their own names (small opaque blocks of the frame counts the classes rely on, solid to
// the collision map as enemies are), marker sprites with chosen offsets, and enemies made the
// way the level loader makes them.
#include <string>
#include <vector>

#include "../player/player_test_support.h"
#include "enemies/aiming.h"
#include "enemies/enemy_hooks.h"
#include "enemies/enemy_rules.h"
#include "world/animation.h"
#include "world/behaviour_classes.h"

namespace enemy_test {

struct EnemySprite {
  const char* name;
  int frames;
  int width;
  int height;
  const char* collision;  // the list's collision class, or "" for none
};

// Frame counts the enemy classes depend on.
inline const std::vector<EnemySprite>& EnemySprites() {
  static const std::vector<EnemySprite> sprites = {
      {"sprStatekLufa", 23, 12, 8, "CSA"},        {"sprStatekNaprawiacz", 61, 12, 8, "CSA"},
      {"sprStatekNaprawiaczA2", 20, 12, 8, "CSA"}, {"sprStatekNaprawiacz@", 2, 4, 4, ""},
      {"sprStatekMucha", 20, 10, 6, "CSA"},       {"sprStatekMuchaCzerwona", 20, 10, 6, "CSA"},
      {"sprStatekKolec", 20, 12, 8, "CSA"},       {"sprStatekWiertolet", 20, 12, 8, "CSA"},
      {"sprStatekSmierdziel", 32, 12, 8, "CSA"},  {"sprSmierdzMaterjalizacja", 13, 6, 6, ""},
      {"sprStatekPila", 8, 12, 8, "CSA"},         {"sprStatekPila@", 2, 4, 4, ""},
      {"sprDzialkoTank", 41, 12, 12, "CSA"},      {"sprDzialkoTank@", 3, 12, 12, ""},
      {"sprDzialkoA", 40, 12, 12, "CSA"},         {"sprDzialkoPoziome", 6, 12, 8, "CSA"},
      {"sprDzialkoPoziomeSzyna", 1, 4, 160, ""},  {"sprDzialkoPoziome@", 1, 12, 8, ""},
      {"sprDzialkoPoziomeLufa@", 1, 6, 4, ""},    {"sprDzialkoKarabin_D", 4, 8, 12, "CSA"},
      {"sprDzialkoUp", 10, 12, 8, "CSA"},         {"sprDzialkoUp@", 1, 12, 8, ""},
      {"sprDzialkoDown", 8, 12, 8, "CSA"}  ,       {"sprDzialkoDown@", 1, 12, 8, ""},
      {"sprDzialkoLianyUp", 36, 12, 8, "CSA"},    {"sprDzialkoLianyUp@", 1, 12, 8, ""},
      {"sprDzialkoPlujka", 20, 10, 12, "CSA"},    {"sprDzialkoPlujkaLeft", 20, 12, 10, "CSA"},
      {"sprDzialkoPlujka@", 4, 10, 12, ""},       {"sprDzialkoPlujkaLeft@", 4, 12, 10, ""},
      {"sprDzialkoDzida0", 8, 10, 10, "CSA"},     {"sprDzialkoDzida1", 8, 10, 10, "CSA"},
      {"sprDzialkoDzida2", 8, 10, 10, "CSA"},     {"sprDzialkoDzida3", 8, 10, 10, "CSA"},
      {"sprPradPionD", 4, 8, 8, "CSA"},           {"sprPradPionD2", 4, 8, 8, "CSA"},
      {"sprPradPoziomD", 4, 8, 8, "CSA"},         {"sprPradPoziomD2", 4, 8, 8, "CSA"},
      {"sprPradPion", 3, 4, 120, "CT"},           {"sprPradPoziom", 3, 120, 4, "CT"},
  };
  return sprites;
}

class EnemyWorld : public player_test::PlayerWorld {
 protected:
  // A family's tests may add the sprites of its own classes.
  virtual std::vector<EnemySprite> MoreSprites() const { return {}; }

  std::vector<EnemySprite> AllSprites() const {
    std::vector<EnemySprite> all = EnemySprites();
    for (const EnemySprite& more : MoreSprites()) all.push_back(more);
    return all;
  }

  std::string ExtraSpriteList() const override {
    std::string list;
    for (const EnemySprite& sprite : AllSprites())
      list += std::string(sprite.name) + (sprite.collision[0] != '\0' ? std::string(",") + sprite.collision : "") + "\n";
    return list;
  }

  void SetUp() override {
    PlayerWorld::SetUp();
    InstallEnemyHooks();
    for (const EnemySprite& sprite : AllSprites()) {
      int id = SpriteId(sprite.name);
      ASSERT_NE(id, 0) << sprite.name;
      PutSprite(id, player_test::CentredSprite(sprite.frames, sprite.width, sprite.height),
                theWorld->spriteTable[id].collisionClass);
    }
  }

  // An enemy of the tag's class made as the level loader makes one: a record with sprite 0 and
  // the line's numbers (p1 frame, p2 facing, p3 difficulty, p4 counter, p5 value), then bound.
  template <class T>
  T* Enemy(const char* tag, int x, int y, int difficulty = 0, int facing = 0, int counter = 0, int value = 0) {
    int slot = AllocAObj(*theWorld->current);
    AObj* made = NewBehaviourOf(tag);
    EXPECT_NE(made, nullptr) << tag;
    theWorld->current->aobjs[slot] = made;
    int index = CreateObjFull(kActionPlane, x, y, 0, 0, facing, difficulty, counter, value);
    Bind(made, tag, index);
    T* typed = dynamic_cast<T*>(made);
    EXPECT_NE(typed, nullptr) << tag;
    return typed;
  }

  // Replaces a sprite's frames with `frames` 2x2 blocks carrying the given offsets (markers).
  void PutOffsets(const char* name, const std::vector<FrameOffsets>& frames) {
    auto* sprite = new Sprite;
    std::vector<uint8_t> picture(4, 1);
    for (const FrameOffsets& f : frames) sprite->add_frame(picture.data(), 2, 0, 0, 2, 2, f.originX, f.originY, f.originY2);
    int id = SpriteId(name);
    ASSERT_NE(id, 0) << name;
    PutSprite(id, sprite, theWorld->spriteTable[id].collisionClass);
  }

  // A wall: solid scenery 20 pixels wide and the whole screen high, centred on x.
  Obj& Wall(int x) { return Thing(x, 100, "SprS_d1"); }

  // Live behaviours whose record shows the named sprite.
  int CountShots(const char* sprite) {
    int found = 0;
    for (AObj* behaviour : theWorld->current->aobjs)
      if (behaviour != nullptr && behaviour->alive != 0 && behaviour->obj != nullptr &&
          behaviour->obj->sprite == SpriteId(sprite))
        ++found;
    return found;
  }
};

}  // namespace enemy_test
