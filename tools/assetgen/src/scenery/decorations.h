#pragma once
// Decorations of each theme: single pieces (floor ones with the hot-spot at their foot, hanging ones
// at their top), animated ones, and the jungle's side-coded leaves placed at (0, 0) like walls.
#include <string>
#include <vector>

#include "core/output.h"
#include "scenery/geometry.h"
#include "scenery/themes.h"

namespace assetgen {

struct DecorationSpec {
  std::string name;
  Theme theme;
  std::string line;  // the suggested "walls" entry
  SpriteDef (*make)(Output&);
};
std::vector<DecorationSpec> decorationSpecs();

}  // namespace assetgen
