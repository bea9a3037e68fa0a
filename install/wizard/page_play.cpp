/*
 * Last page of the wizard: a thank-you line between two etched separators, with a restart notice
 * below it when the session's rebootNeeded is set. OnSetActive relabels the finish button to
 * match, and OnFinish applies the waiting file operations through RebootWindows before accepting
 * the wizard.
 */
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"
#include "reboot_windows.h"

namespace {

// A sunken horizontal frame, used as a separator line.
QFrame* EtchedLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

CPagePlay::CPagePlay(CInstallWiz* wizard) : WizardPage(wizard, "Play", 136) {
  Body()->addStretch(1);
  Body()->addWidget(EtchedLine(this));
  Body()->addWidget(PageText(QString::fromUtf8("Dziękujemy - życzymy przyjemnej zabawy."), this));
  Body()->addWidget(EtchedLine(this));
  message_ = PageText({}, this);
  Body()->addWidget(message_);
  Body()->addStretch(1);
}

void CPagePlay::OnSetActive() {
  bool reboot = wizard_->Session().rebootNeeded;
  // With no restart needed the notice is set to empty text, so it does not keep text from an
  // earlier activation.
  message_->setText(reboot ? QString::fromUtf8(
                                 "Musisz zamknąć Windows i uruchomić ponownie zanim zagrasz w "
                                 "Storm Reach. Naciśnij przycisk 'Zamknij' aby zakończyć instalację")
                           : QString());
  // With a restart pending, the label reads "&Zamknij", the button the notice tells the user to
  // press.
  wizard_->SetFinishText(QString::fromUtf8(reboot ? "&Zamknij" : "&Zakończ"));
}

void CPagePlay::OnFinish() {
  Trace("Finish");
  // Shared files waiting for a restart are put in place now; the machine is never restarted.
  if (wizard_->Session().rebootNeeded) RebootWindows(wizard_, kRestartDialog);
  // Runs after RebootWindows returns, so the wizard closes only after the restart box is gone.
  wizard_->accept();
}
