#pragma once
// Background pictures (plane 0, 320 x 200 at (0, 0)) and middle-plane pictures (plane 1, open in
// the middle) of each theme.
#include <cstdint>

#include "core/grid.h"
#include "scenery/themes.h"

namespace assetgen {

Image backgroundPicture(Theme theme, uint64_t seed, int variant);
Image middlePicture(Theme theme, uint64_t seed, int variant);

}  // namespace assetgen
