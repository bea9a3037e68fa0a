/*
 * A modal dialog for choosing between removing everything and keeping the saved game state. The
 * Odinstaluj button asks for confirmation in a message box, runs the uninstall synchronously under
 * a wait cursor, and reports the result in another box. Bitmap resource 204 is painted stretched
 * over a fixed 120x240 placeholder to the right of the controls.
 */
#include "uninstall_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "program_start.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ui.h"
#include "talvek/qt/backend.h"
#include "texts.h"
#include "uninstaller.h"

namespace {

// Converts the UTF-8 text and caption to ANSI for plat::ui::MessageBox with no owner window, and
// returns the id of the button pressed.
int Ask(const char* text, UINT type) {
  return plat::ui::MessageBox(nullptr, plat::text::Utf8ToAnsi(text).c_str(),
                              plat::text::Utf8ToAnsi(kUninstallCaption).c_str(), type);
}

}  // namespace

UninstallDialog::UninstallDialog() {
  setWindowTitle(QString::fromUtf8(kUninstallCaption));
  auto* row = new QHBoxLayout(this);
  auto* body = new QVBoxLayout();
  row->addLayout(body, 1);
  choice_ = new QButtonGroup(this);
  const char* choices[][2] = {
      {"Odinstaluj wszystko",
       "Usuwa z dysku wszystkie katalogi i pliki gry Storm Reach. Usuwa z rejestrów systemu "
       "wszystkie zapisy stanu gry. "},
      {"Nie kasuj stanu gry",
       "Usuwa z dysku wszystkie katalogi i pliki gry Storm Reach. Pozostawia w rejestrach systemu "
       "wszystkie zapisy stanu gry. W przypadku ponownej instalacji gry twoje zapisy stanu gry "
       "pozostaną nadal aktualne."}};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(choices[i][0]), this);
    // Id 0 removes everything; id 1 keeps the game state.
    choice_->addButton(radio, i);
    body->addWidget(radio);
    auto* text = new QLabel(QString::fromUtf8(choices[i][1]), this);
    text->setWordWrap(true);
    text->setContentsMargins(20, 0, 0, 8);
    body->addWidget(text);
  }
  // Preselects keeping the saved games.
  choice_->button(1)->setChecked(true);
  body->addStretch(1);
  auto* buttons = new QHBoxLayout();
  auto* ok = new QPushButton(QString::fromUtf8("Odinstaluj"), this);
  auto* cancel = new QPushButton(QString::fromUtf8("Anuluj"), this);
  ok->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  body->addLayout(buttons);
  // The placeholder only reserves layout space. paintEvent draws the bitmap into its geometry,
  // which is in dialog coordinates because it is a direct child.
  bitmapPlace_ = new QWidget(this);
  bitmapPlace_->setFixedSize(120, 240);
  row->addWidget(bitmapPlace_, 0, Qt::AlignTop);
  bitmap_ = talvek::qt::BitmapResource(204);
  connect(ok, &QPushButton::clicked, this, &UninstallDialog::Uninstall);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(610, 310);
}

void UninstallDialog::paintEvent(QPaintEvent*) {
  // If the resource did not load, nothing is drawn and the area stays blank.
  if (bitmap_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(bitmapPlace_->geometry(), bitmap_);
}

void UninstallDialog::Uninstall() {
  if (Ask("Czy jesteś pewien że chcesz odinstalować Storm Reach?", MB_YESNO | MB_ICONQUESTION) ==
      IDYES) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Id 1 passes kKeepGameState, and any other id passes 0. UninstallRun's result picks the
    // message shown next.
    bool done = UninstallRun(InstalledUninstallDataPath(), choice_->checkedId() == 1 ? kKeepGameState : 0);
    QApplication::restoreOverrideCursor();
    if (done)
      Ask("Storm Reach zostało odinstalowane.", MB_OK | MB_ICONINFORMATION);
    else
      Ask("Błąd podczas deinstalacji Storm Reach!", MB_OK | MB_ICONEXCLAMATION);
  }
  // Reached for every outcome: a "no" to the confirmation, success and failure all accept the
  // dialog, so only Anuluj rejects it.
  accept();
}
