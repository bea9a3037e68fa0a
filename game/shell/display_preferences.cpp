/*
 * Maps scale modes to and from their stored words, checks key labels against the key table, and
 * reads and writes the display preferences under the product's display subkey.
 * LoadDisplayPreferences starts from the defaults and overwrites only values that are present and
 * parse. WithRequest lays command-line choices over them before StoreDisplayPreferences writes the
 * result back.
 */
#include "shell/display_preferences.h"

#include "murrel/key_codes.h"
#include "shell/product_key.h"

namespace {

constexpr const char* kKey = "display";

struct ScaleName {
  pendra::ScaleMode mode;
  const char* name;
};
constexpr ScaleName kScaleNames[] = {
    {pendra::ScaleMode::Integer, "integer"}, {pendra::ScaleMode::Aspect43, "aspect"}, {pendra::ScaleMode::Fit, "fit"}};

}  // namespace

bool ParseScaleMode(const std::string& word, pendra::ScaleMode& mode) {
  for (const ScaleName& entry : kScaleNames)
    if (word == entry.name) {
      mode = entry.mode;
      return true;
    }
  return false;
}

const char* ScaleModeName(pendra::ScaleMode mode) {
  for (const ScaleName& entry : kScaleNames)
    if (entry.mode == mode) return entry.name;
  // An unknown mode is named as the first entry, so it is stored as "integer".
  return kScaleNames[0].name;
}

bool ParseKeyLabel(const std::string& label, std::string& canonical) {
  const murrel::KeyCodeEntry* entry = murrel::KeyByLabel(label.c_str());
  // canonical is left untouched when the label is unknown, so the caller's default stays.
  if (entry != nullptr) canonical = entry->name;
  return entry != nullptr;
}

DisplayPreferences LoadDisplayPreferences() {
  DisplayPreferences preferences;
  HKEY key = OpenProductSubkey(kKey);
  if (key == nullptr) return preferences;
  std::string text;
  if (ReadString(key, "scale", text)) ParseScaleMode(text, preferences.scale);
  int32_t fullScreen = 0;
  // Any nonzero stored value counts as full screen.
  if (ReadDword(key, "full_screen", fullScreen)) preferences.fullScreen = fullScreen != 0;
  if (ReadString(key, "screenshot_key", text)) ParseKeyLabel(text, preferences.screenshotKey);
  plat::reg::RegCloseKey(key);
  return preferences;
}

void StoreDisplayPreferences(const DisplayPreferences& preferences) {
  HKEY key = OpenProductSubkey(kKey);
  if (key == nullptr) return;  // like the other settings, a failed write is not reported
  WriteString(key, "scale", ScaleModeName(preferences.scale));
  WriteDword(key, "full_screen", preferences.fullScreen ? 1 : 0);
  WriteString(key, "screenshot_key", preferences.screenshotKey);
  plat::reg::RegCloseKey(key);
}

DisplayPreferences WithRequest(DisplayPreferences preferences, const DisplayRequest& request) {
  // Only fields the request sets replace the remembered ones, and the copy taken by value is
  // returned.
  if (request.scale) preferences.scale = *request.scale;
  if (request.fullScreen) preferences.fullScreen = *request.fullScreen;
  if (request.screenshotKey) preferences.screenshotKey = *request.screenshotKey;
  return preferences;
}
