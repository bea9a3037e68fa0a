#pragma once
// Small people: the monks and the stranded pilots, drawn as pixel figures.
#include "core/grid.h"
#include "core/palette.h"

namespace assetgen {

struct FigureLook {
  Ramp clothes = Ramp::Wood;
  Ramp trim = Ramp::Gold;
  bool hood = true;     // monk's hood, or a pilot's helmet
  bool robe = true;     // long robe, or a suit with legs
};

// A standing figure 11 px wide and 15 px tall, feet on the bottom row; wave 0..1 lifts one arm.
Image figure(const FigureLook& look, float wave);

}  // namespace assetgen
