#pragma once
// Trouble: a small window for a player whose game will not run. It shows the system report the
// engine writes at start (system, memory, processor, media libraries, display), the install
// state the menu sees, and where the programs' logs are; and it can put the game's settings
// back to their defaults without touching the saved games.
#include <QWidget>

class QPlainTextEdit;

namespace autorun {

class TroubleWindow : public QWidget {
 public:
  TroubleWindow();
  // The text shown: the report lines of this program's log and the install state.
  static QString ReportText();
  // Writes the default sound volume (100) and detail (full) over the game's settings; the saved
  // games stay. False when the registry could not be written.
  static bool ResetGameSettings();

 private:
  void AskAndReset();
  QPlainTextEdit* report_;
};

}  // namespace autorun
