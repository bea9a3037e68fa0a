/*
 * Shows the session's error text on a picture page. Only the disk-space error enables Back, which
 * clears the error and returns to the directory page; any other error leaves only the finish
 * button, labelled "&Koniec".
 */
#include <QLabel>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"
#include "texts.h"

CPageError::CPageError(CInstallWiz* wizard) : WizardPage(wizard, "Error", 139) {
  message_ = PageText({}, this);
  Body()->addWidget(message_);
  Body()->addStretch(1);
}

void CPageError::OnSetActive() {
  int errorType = wizard_->Session().errorType;
  message_->setText(QString::fromUtf8(ErrorMessage(errorType)));
  // For the disk-space error, Back is the only button enabled.
  if (errorType == kErrorDiskSpace)
    wizard_->SetWizardButtons(kButtonBack);
  else
    wizard_->SetFinishText(QString::fromUtf8("&Koniec"));
}

void CPageError::OnBack() {
  Trace("Back");
  // This override does not call the base OnBack, so for any other error Back does nothing.
  InstallSession& session = wizard_->Session();
  if (session.errorType == kErrorDiskSpace) {
    // Setting kErrorNone keeps the session from still reporting a disk-space error once the
    // directory page is shown again.
    session.errorType = kErrorNone;
    wizard_->SetActivePage(wizard_->DirectoryPage());
  }
}
