/*
 * The last page of a minimal install: it says the installation is complete and that the music
 * plays from the CD in the drive.
 */
#include <QLabel>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"

CPageCDInfo::CPageCDInfo(CInstallWiz* wizard) : WizardPage(wizard, "CDInfo", 142) {
  Body()->addWidget(PageText(
      QString::fromUtf8("Instalacja aplikacji Storm Reach została zakończona pomyślnie."), this));
  Body()->addWidget(PageText(
      QString::fromUtf8("Uwaga:\n\nMuzyka nagrana jest w formacie CD Audio.\nMuzyka będzie "
                        "odtwarzana jeśli umieścisz przed każdym uruchominiem gry dysk CD w "
                        "napędzie CD_ROM"),
      this));
  Body()->addStretch(1);
}

// Creates the minimal-install shortcuts on each activation; only Next is enabled, and it leads to
// Play.
void CPageCDInfo::OnSetActive() {
  wizard_->Session().CreateMinimalShortcuts();
  wizard_->SetWizardButtons(kButtonNext);
}

void CPageCDInfo::OnNext() {
  Trace("Next");
  wizard_->SetActivePage(wizard_->PlayPage());
}
