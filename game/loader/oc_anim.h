#pragma once
// Animated scenery: a picture of any plane that runs through its frames by itself. The level
// file's state chooses the way (0 or 2 looping forward, 1 looping backward, 3 back and forth,
// anything else standing still) and the counter the delay.
#include "world/aobj.h"

constexpr const char* kAnimClassTag = "OCAnim";

class OCAnim : public AObj {
 public:
  void Update() override;
};

// Lets the level loader make OCAnim by its tag.
void RegisterAnimClass();
