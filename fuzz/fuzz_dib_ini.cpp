// Fuzz target for the menu description reader: any text is read into labels, and every lookup
// the menu makes is run on the labels it finds, including polygons made into regions.
#include <cstdint>
#include <string>

#include "menu/dib_ini_file.h"
#include "menu/dib_region.h"

namespace {

void LookUpEverything(autorun::DibIniFile& ini, const std::string& section) {
  static const char* const kKeys[] = {"bitmap", "position", "size", "cut.enabled", "cut.selected",
                                      "cut.pushed", "cut.disabled", "rgn.origin", "rgn.draw",
                                      "rgn.active", "button", "picture"};
  for (const char* key : kKeys) {
    bool found = false;
    ini.GetText(section.c_str(), key, "", &found);
    ini.GetInt(section.c_str(), key, 0, &found);
    ini.GetFloat(section.c_str(), key, 0, &found);
    LONG x = 0, y = 0;
    ini.GetPair(section.c_str(), key, x, y);
    LONG numbers[8];
    int count = 8;
    ini.GetNumbers(section.c_str(), key, numbers, count);
    if (count < 0 || count > 8) __builtin_trap();
    autorun::DibPolygon polygon;
    if (ini.GetPolygon(section.c_str(), key, polygon)) {
      if (polygon.size() < 3) __builtin_trap();
      CRgn region;
      autorun::MakePolygonRegion(polygon, x, y, region);
      region.Contains(x, y);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  autorun::DibIniFile ini;
  ini.LoadText(text.c_str(), "fuzz.ini");
  // The sections the menu asks for, and the first words of the input as section names.
  for (const char* section : {"manager.autorun", "button.play", "picture.background", ""})
    LookUpEverything(ini, section);
  size_t open = text.find('[');
  size_t close = text.find(']', open == std::string::npos ? 0 : open);
  if (open != std::string::npos && close != std::string::npos)
    LookUpEverything(ini, text.substr(open + 1, close - open - 1));
  return 0;
}
