#pragma once
// CInstallWiz: the install wizard, a dialog of pages with Back, Next (or Finish) and Cancel.
// Seven pages exist; six are shown, in this order: Directory, Copy, Start menu, Play, Error,
// CD info. The Type page stays out, so the install mode stays minimal.
#include <QDialog>
#include <memory>
#include <vector>

#include "install_session.h"

class QPushButton;
class QStackedWidget;
class WizardPage;

constexpr int kButtonBack = 1;
constexpr int kButtonNext = 2;

class CInstallWiz : public QDialog {
  Q_OBJECT
 public:
  explicit CInstallWiz(const QString& caption);
  ~CInstallWiz() override;

  InstallSession& Session() { return *session_; }

  void SetActivePage(WizardPage* page);
  // The next and the previous page of the shown order.
  void GoNext();
  void GoBack();
  void SetWizardButtons(int buttons);
  void SetFinishText(const QString& text);
  // Replaces the Next button's caption, keeping the former one; none puts it back.
  void SetNextText(const QString* text);

  WizardPage* TypePage() const { return pages_[0]; }
  WizardPage* DirectoryPage() const { return pages_[1]; }
  WizardPage* CopyPage() const { return pages_[2]; }
  WizardPage* StartMenuPage() const { return pages_[3]; }
  WizardPage* PlayPage() const { return pages_[4]; }
  WizardPage* ErrorPage() const { return pages_[5]; }
  WizardPage* CdInfoPage() const { return pages_[6]; }
  WizardPage* ActivePage() const { return active_; }

 protected:
  void reject() override;

 private:
  void Step(int direction);

  std::unique_ptr<InstallSession> session_;
  std::vector<WizardPage*> pages_;  // owned by the dialog (Qt parent)
  std::vector<WizardPage*> shown_;
  WizardPage* active_ = nullptr;
  QStackedWidget* stack_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* finish_;
  QPushButton* cancel_;
  QString savedNextText_;
  bool nextTextSaved_ = false;
};
