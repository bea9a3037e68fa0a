/*
 * Lets the user choose a minimal or full install. Below the choice, a line shows the total size of
 * the chosen file list, refreshed on every click. OnSetActive selects the button matching the
 * session's installMode, and Next writes the choice back before GoNext.
 */
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"

CPageType::CPageType(CInstallWiz* wizard) : WizardPage(wizard, "Type", 131) {
  Body()->addWidget(PageText(QString::fromUtf8("Wybierz tryb instalacji"), this));
  mode_ = new QButtonGroup(this);
  const char* choices[][2] = {
      {"Instalacja minimalna", "Kopiuje na dysk twardy tylko najczęściej używane pliki"},
      {"Instalacja pełna", "Kopiuje wszystkie pliki wymagane do uruchomienia gry"}};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(choices[i][0]), this);
    // The ids 0 and 1 are compared with kModeFull and used as installMode values. OnSetActive
    // looks up the button by installMode, so installMode must be one of these ids.
    mode_->addButton(radio, i);
    Body()->addWidget(radio);
    Body()->addWidget(PageText(QString::fromUtf8(choices[i][1]), this));
  }
  size_ = PageText({}, this);
  Body()->addWidget(size_);
  Body()->addStretch(1);
  connect(mode_, &QButtonGroup::idClicked, this, [this](int id) {
    Trace(id == 0 ? "RbType1" : "RbType2");
    ShowSize();
  });
}

void CPageType::OnSetActive() {
  wizard_->SetWizardButtons(kButtonNext);
  mode_->button(wizard_->Session().installMode)->setChecked(true);
  ShowSize();
}

void CPageType::ShowSize() {
  InstallSession& session = wizard_->Session();
  // Formats the TotalSize of session.full or session.minimal, whichever list the checked button
  // selects, through SizeText.
  size_->setText(SizeText((mode_->checkedId() == kModeFull ? session.full : session.minimal).TotalSize()));
}

void CPageType::OnNext() {
  Trace("Next");
  // Any id other than kModeFull, including -1 when nothing is checked, is stored as kModeMinimal.
  wizard_->Session().installMode = mode_->checkedId() == kModeFull ? kModeFull : kModeMinimal;
  wizard_->GoNext();
}
