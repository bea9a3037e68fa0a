#pragma once
// What a player of today expects from the display, beyond the original: how the picture is
// scaled, full screen or a window, and which key takes a screenshot. Kept under the product's
// "display" key so they hold from one run to the next; the command line changes them (and the
// change is kept). The defaults are the original's display: whole-factor scaling in a window,
// F12 for a screenshot.
#include <optional>
#include <string>

#include "pendra/presenter.h"

struct DisplayPreferences {
  pendra::ScaleMode scale = pendra::ScaleMode::Integer;
  bool fullScreen = false;
  std::string screenshotKey = "F12";  // a key's label as the controls dialog shows it

  bool operator==(const DisplayPreferences&) const = default;
};

// What the command line asks for; unset fields keep the remembered value.
struct DisplayRequest {
  std::optional<pendra::ScaleMode> scale;
  std::optional<bool> fullScreen;
  std::optional<std::string> screenshotKey;
};

// "integer", "aspect" and "fit"; false for any other word.
bool ParseScaleMode(const std::string& word, pendra::ScaleMode& mode);
const char* ScaleModeName(pendra::ScaleMode mode);
// True when `label` names a key of the key table (case ignored); `canonical` gets its label.
bool ParseKeyLabel(const std::string& label, std::string& canonical);

// The remembered preferences; defaults for anything missing or not understood.
DisplayPreferences LoadDisplayPreferences();
void StoreDisplayPreferences(const DisplayPreferences& preferences);
DisplayPreferences WithRequest(DisplayPreferences preferences, const DisplayRequest& request);
