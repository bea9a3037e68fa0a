#pragma once
// A page of the install wizard: its picture on the left (a bitmap of the program, drawn stretched
// into its place), its controls on the right, and the handlers the wizard calls.
#include <QImage>
#include <QWidget>

class CInstallWiz;
class QVBoxLayout;

class WizardPage : public QWidget {
  Q_OBJECT
 public:
  WizardPage(CInstallWiz* wizard, const char* name, unsigned bitmapId);

  const char* Name() const { return name_; }
  // Activation: the picture loaded on first use, the cancelled flag cleared, then the page's own
  // steps (buttons, texts).
  void Activate();
  virtual void OnKillActive() {}
  virtual void OnNext() {}
  virtual void OnBack();
  virtual void OnFinish();
  // Whether the wizard may close on Cancel.
  virtual bool OnQueryCancel();
  bool Cancelled() const { return cancelled_; }

 protected:
  virtual void OnSetActive() = 0;
  void Trace(const char* handler) const;
  QVBoxLayout* Body() const { return body_; }
  CInstallWiz* wizard_;
  bool cancelled_ = false;

  void paintEvent(QPaintEvent* event) override;

 private:
  const char* name_;
  unsigned bitmapId_;
  QImage bitmap_;
  QWidget* bitmapPlace_;  // stands for control 1001
  QVBoxLayout* body_;
};
