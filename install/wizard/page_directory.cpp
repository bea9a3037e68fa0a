/*
 * Lets the user choose the install folder and shows the space the full file list needs; Next
 * prepares the folder and goes to Copy, or to the Error page when PrepareFolder returns a nonzero
 * error.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "pages.h"
#include "talvek/qt/backend.h"
#include "talvek/system.h"

CPageDirectory::CPageDirectory(CInstallWiz* wizard) : WizardPage(wizard, "Directory", 130) {
  Body()->addWidget(
      PageText(QString::fromUtf8("Wybierz katalog docelowy do którego ma być zainstalowana gra"), this));
  auto* row = new QHBoxLayout();
  folder_ = new QLineEdit(this);
  auto* browse = new QPushButton(QString::fromUtf8("&Wybierz"), this);
  row->addWidget(folder_, 1);
  row->addWidget(browse);
  Body()->addLayout(row);
  Body()->addWidget(PageText({}, this));  // text 1012
  size_ = PageText({}, this);
  Body()->addWidget(size_);
  Body()->addStretch(1);
  connect(browse, &QPushButton::clicked, this, &CPageDirectory::Browse);
}

void CPageDirectory::OnSetActive() {
  InstallSession& session = wizard_->Session();
  wizard_->SetWizardButtons(kButtonBack | kButtonNext);
  const QString install = QString::fromUtf8("Instaluj");
  // Next gets this page's caption while it is active; OnKillActive restores the former one.
  wizard_->SetNextText(&install);
  // Each activation resets the field to the default folder, so an earlier choice is not kept.
  folder_->setText(talvek::qt::FromAnsi(session.DefaultFolder()));
  size_->setText(SizeText(session.full.TotalSize()));
}

void CPageDirectory::OnKillActive() { wizard_->SetNextText(nullptr); }

void CPageDirectory::Browse() {
  Trace("Browse");
  std::string chosen(vqeGetDirectory(talvek::qt::ToAnsi(QString::fromUtf8("Wybierz folder")).c_str(), talvek::qt::ToAnsi(folder_->text()).c_str()));
  // An empty result falls back to the default folder; otherwise the application name is added as a
  // subfolder of the chosen folder.
  std::string folder = chosen.empty() ? wizard_->Session().DefaultFolder()
                                      : WithSeparator(chosen) + ApplicationName();
  folder_->setText(talvek::qt::FromAnsi(folder));
}

void CPageDirectory::OnNext() {
  Trace("Next");
  InstallSession& session = wizard_->Session();
  session.errorType = session.PrepareFolder(talvek::qt::ToAnsi(folder_->text()));
  wizard_->SetActivePage(session.errorType ? wizard_->ErrorPage() : wizard_->CopyPage());
}
