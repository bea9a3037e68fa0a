/*
 * Builds a Qt window that shows the engine's log text, the install state, the folder holding the
 * log, and a button that writes two values into the game's settings key under HKEY_CURRENT_USER
 * after a yes/no question. ReportText reads the log afresh on each call, but the constructor calls
 * it only once, so the shown text does not refresh while the window is open. A reset click goes
 * AskAndReset, then ResetGameSettings, then a message box with the outcome.
 */
#include "trouble_window.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "menu/install_state.h"
#include "talvek/core.h"
#include "talvek/params.h"
#include "talvek/plat/reg.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ui.h"

namespace autorun {
namespace {

// The game's settings (its saved games lie beside them, in "keyboard_state").
constexpr const char* kGameSettingsKey = "Software\\Korvel\\Storm Reach\\global data";

// The engine hands out ANSI-encoded strings; converting them to UTF-8 first keeps non-ASCII folder
// names readable in Qt widgets.
QString FromAnsi(const std::string& text) { return QString::fromStdString(plat::text::AnsiToUtf8(text)); }

// installed == 0 means no install; otherwise mode 2 is reported as the full install and every
// other mode as the minimal one.
QString InstallText() {
  InstallState state = ReadInstallState();
  if (state.installed == 0) return QStringLiteral("Gra nie jest zainstalowana.");
  return QStringLiteral("Gra zainstalowana (%1) w folderze: %2")
      .arg(state.mode == 2 ? QStringLiteral("pełna") : QStringLiteral("minimalna"), FromAnsi(state.folder));
}

}  // namespace

QString TroubleWindow::ReportText() {
  QFile log(QString::fromStdString(plat::text::AnsiToUtf8(vqeGetLogName())));
  // A log that cannot be opened and an empty log both end up as the placeholder line below.
  QString report = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  if (report.isEmpty()) report = QStringLiteral("(brak raportu systemu)\n");
  return report + "\n" + InstallText() + "\n";
}

TroubleWindow::TroubleWindow() {
  setWindowTitle(QStringLiteral("Storm Reach — rozwiązywanie problemów"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Raport systemu:")));
  report_ = new QPlainTextEdit(ReportText());
  report_->setReadOnly(true);
  // A fixed-pitch font keeps column-aligned report lines aligned.
  report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(report_, 1);
  QString logFolder = FromAnsi(vqeGetLogName());
  // Keeps everything up to and including the last '/'; a name with no '/' gives lastIndexOf -1, so
  // left(0) shows an empty folder.
  logFolder = logFolder.left(logFolder.lastIndexOf('/') + 1);
  auto* logs = new QLabel(QStringLiteral("Dzienniki programów (*.log) są w folderze: %1").arg(logFolder));
  // Lets the player select and copy the path.
  logs->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(logs);
  auto* buttons = new QHBoxLayout;
  auto* reset = new QPushButton(QStringLiteral("Przywróć ustawienia domyślne"));
  auto* close = new QPushButton(QStringLiteral("Zamknij"));
  buttons->addWidget(reset);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // Passing this as the context ties the connection to the window's lifetime.
  connect(reset, &QPushButton::clicked, this, [this] { AskAndReset(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  resize(640, 420);
}

bool TroubleWindow::ResetGameSettings() {
  // Opened at the HKCU root with an empty subkey; the full key path goes with each SetInt call.
  vqeCParReg registry(HKEY_CURRENT_USER, "");
  bool ok = registry.SetInt(kGameSettingsKey, "sound_volume", 100) != 0;
  // SetInt runs before && ok is tested, so the second write is tried even when the first failed;
  // ok ends true only if both returned nonzero.
  ok = registry.SetInt(kGameSettingsKey, "interlaced", 0) != 0 && ok;
  return ok;
}

void TroubleWindow::AskAndReset() {
  // The texts are UTF-8 literals converted to ANSI for the message box, which has no owner window.
  auto box = [](const char* text, UINT type) {
    return plat::ui::MessageBox(nullptr, plat::text::Utf8ToAnsi(text).c_str(), "Storm Reach", type);
  };
  // Any answer other than Yes, including closing the box, leaves the settings alone.
  if (box("Przywrócić domyślną głośność i szczegółowość grafiki?\nZapisane gry pozostaną.",
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (ResetGameSettings())
    box("Ustawienia gry przywrócono.", MB_ICONINFORMATION);
  else
    box("Nie udało się zapisać ustawień gry.", MB_ICONERROR);
}

}  // namespace autorun
