/*
 * Asks two yes/no questions, one for a desktop shortcut and one for a Start menu shortcut. Each
 * answer is a pair of radio buttons, and both start on yes. On Next, the answers become a bit mask
 * passed to the session's CreateFullShortcuts, and the wizard jumps straight to the play page.
 */
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"

namespace {

// Button id 0 is "Tak" and id 1 is "Nie". OnNext treats id 0 as yes. The row is added to the body
// layout, which takes ownership of it.
QButtonGroup* YesNo(QWidget* page, QVBoxLayout* body) {
  auto* group = new QButtonGroup(page);
  auto* row = new QHBoxLayout();
  const char* answers[] = {"Tak", "Nie"};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(answers[i]), page);
    group->addButton(radio, i);
    row->addWidget(radio);
  }
  row->addStretch(1);
  body->addLayout(row);
  return group;
}

}  // namespace

CPageStartMenu::CPageStartMenu(CInstallWiz* wizard) : WizardPage(wizard, "StartMenu", 135) {
  Body()->addWidget(PageText(
      QString::fromUtf8("Czy chcesz umieścić skrót do Storm Reach na twoim pulpicie?"), this));
  desktop_ = YesNo(this, Body());
  Body()->addWidget(PageText(
      QString::fromUtf8("Czy chcesz umieścić skrót do Storm Reach w menu startowym"), this));
  programs_ = YesNo(this, Body());
  Body()->addStretch(1);
  // Both questions default to yes, so a plain Next creates both shortcuts.
  desktop_->button(0)->setChecked(true);
  programs_->button(0)->setChecked(true);
}

void CPageStartMenu::OnSetActive() { wizard_->SetWizardButtons(kButtonNext); }

void CPageStartMenu::OnNext() {
  Trace("Next");
  // For example, desktop "Tak" and programs "Nie" give kShortcutDesktop | 0. A group with no
  // button checked (id -1) adds no bit.
  int mask = (desktop_->checkedId() == 0 ? kShortcutDesktop : 0) |
             (programs_->checkedId() == 0 ? kShortcutPrograms : 0);
  wizard_->Session().CreateFullShortcuts(mask);
  // Goes to PlayPage directly instead of through GoNext.
  wizard_->SetActivePage(wizard_->PlayPage());
}
