/*
 * Each page derives from WizardPage and builds its controls into Body() in its constructor.
 * OnSetActive fills them from the wizard's session, and the handlers the wizard calls (OnNext,
 * OnBack, OnFinish, OnKillActive, OnQueryCancel) write choices back and move between pages.
 * CPageCopy also owns a QBasicTimer, whose ticks arrive through its timerEvent override. Forward
 * declarations keep the Qt widget headers out of this header.
 */
#pragma once
// The pages of the install wizard.
#include <QBasicTimer>

#include "wizard_page.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

// The text "Wymaga %d MB miejsca na dysku" for a list's total size.
QString SizeText(uint32_t total);
// A label that wraps, for the pages' texts.
QLabel* PageText(const QString& text, QWidget* parent);

class CPageType : public WizardPage {
 public:
  explicit CPageType(CInstallWiz* wizard);
  void OnNext() override;

 protected:
  void OnSetActive() override;

 private:
  void ShowSize();
  // Two radio buttons: id 0 is the minimal install, id 1 the full install.
  QButtonGroup* mode_;
  // Shows SizeText for the list the checked mode selects.
  QLabel* size_;
};

class CPageDirectory : public WizardPage {
 public:
  explicit CPageDirectory(CInstallWiz* wizard);
  void OnKillActive() override;
  void OnNext() override;

 protected:
  void OnSetActive() override;

 private:
  void Browse();
  // The folder path field. Its handling lives in the page's source.
  QLineEdit* folder_;
  QLabel* size_;
};

class CPageCopy : public WizardPage {
 public:
  explicit CPageCopy(CInstallWiz* wizard);
  void OnKillActive() override;
  bool OnQueryCancel() override;

 protected:
  void OnSetActive() override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QProgressBar* progress_;
  QLabel* file_;
  // QBasicTimer delivers its timeouts to this page's timerEvent override.
  QBasicTimer timer_;
  // Starts false for a newly built page.
  bool busy_ = false;
};

class CPageStartMenu : public WizardPage {
 public:
  explicit CPageStartMenu(CInstallWiz* wizard);
  void OnNext() override;

 protected:
  void OnSetActive() override;

 private:
  // Desktop-shortcut answer: id 0 yes, id 1 no.
  QButtonGroup* desktop_;
  // Start menu answer, with the same ids as desktop_.
  QButtonGroup* programs_;
};

class CPagePlay : public WizardPage {
 public:
  explicit CPagePlay(CInstallWiz* wizard);
  void OnFinish() override;

 protected:
  void OnSetActive() override;

 private:
  // The restart notice, or empty text when no restart is needed.
  QLabel* message_;
};

class CPageError : public WizardPage {
 public:
  explicit CPageError(CInstallWiz* wizard);
  void OnBack() override;

 protected:
  void OnSetActive() override;

 private:
  // Filled in OnSetActive with ErrorMessage for the session's errorType.
  QLabel* message_;
};

class CPageCDInfo : public WizardPage {
 public:
  explicit CPageCDInfo(CInstallWiz* wizard);
  void OnNext() override;

 protected:
  void OnSetActive() override;
};
