/*
 * Runs the file copy as a series of steps driven by a 30 ms timer while the page is active,
 * updating the progress bar and the current file name after each step and moving to the next page
 * when the copy ends or fails.
 */
#include <QLabel>
#include <QProgressBar>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ui.h"
#include "talvek/qt/backend.h"
#include "texts.h"

CPageCopy::CPageCopy(CInstallWiz* wizard) : WizardPage(wizard, "Copy", 137) {
  Body()->addStretch(1);
  Body()->addWidget(PageText(QString::fromUtf8("Instalacja Storm Reach"), this));
  progress_ = new QProgressBar(this);
  progress_->setTextVisible(false);
  Body()->addWidget(progress_);
  file_ = PageText({}, this);
  Body()->addWidget(file_);
  Body()->addStretch(1);
}

void CPageCopy::OnSetActive() {
  InstallSession& session = wizard_->Session();
  wizard_->SetWizardButtons(0);
  session.BeginCopy();
  progress_->setRange(0, session.ProgressRange());
  progress_->setValue(0);
  file_->clear();
  busy_ = false;
  timer_.start(30, this);
}

void CPageCopy::OnKillActive() { timer_.stop(); }

void CPageCopy::timerEvent(QTimerEvent* event) {
  // busy_ keeps a tick from starting while a step or the cancel question is under way, and stops
  // all work after a failure.
  if (event->timerId() != timer_.timerId() || busy_) return;
  busy_ = true;
  InstallSession& session = wizard_->Session();
  CopyProgress progress = session.CopyStep();
  // Clamped to the maximum that OnSetActive set from ProgressRange.
  progress_->setValue(std::min(session.ProgressPosition(), progress_->maximum()));
  if (!session.CurrentFileName().empty())
    file_->setText(QString::fromUtf8("Kopiowanie pliku %1").arg(talvek::qt::FromAnsi(session.CurrentFileName())));
  if (progress == CopyProgress::Failed) {
    wizard_->SetActivePage(wizard_->ErrorPage());
    return;  // the ticks do nothing more
  }
  busy_ = false;
  // A full install goes on to the Start menu page, any other mode to the CD info page.
  if (progress == CopyProgress::Finished)
    wizard_->SetActivePage(session.installMode == kModeFull ? wizard_->StartMenuPage()
                                                            : wizard_->CdInfoPage());
}

bool CPageCopy::OnQueryCancel() {
  Trace("Cancel");
  // Ticks pause while the question is open; answering No lets them resume.
  busy_ = true;
  int answer = plat::ui::MessageBox(
      nullptr, plat::text::Utf8ToAnsi("Czy na pewno chcesz przerwać instlację Storm Reach ?").c_str(),
      plat::text::Utf8ToAnsi(kWizardCaption).c_str(), MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) {
    busy_ = false;
    return false;
  }
  cancelled_ = true;
  return true;
}
