#pragma once
// The "mission complete" banner: two halves on plane 4 that slide together at the middle of the
// screen, hold there with a bang, and slide apart again.
#include <cstdint>

#include "world/aobj.h"

// Obj::state of the banner.
constexpr int kBannerClosing = 0;
constexpr int kBannerHolding = 1;
constexpr int kBannerOpening = 2;

class OCBanner : public AObj {
 public:
  void Start() override;
  void Update() override;

  Obj* secondHalf = nullptr;  // the lower half
  float speed = 0;

 private:
  // Moves both halves toward their targets; true when both are there.
  bool Slide(int topTarget, int bottomTarget);
  void Remove();
};

// Puts a banner at the end of plane 4 of the current location (drawn over everything there,
// the curtain included); null when the location is full.
OCBanner* SpawnBanner();
