#pragma once
// The uninstall dialog: remove everything, or everything but the saved games.
#include <QDialog>
#include <QImage>

class QButtonGroup;

class UninstallDialog : public QDialog {
  Q_OBJECT
 public:
  UninstallDialog();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Uninstall();
  QButtonGroup* choice_;
  QImage bitmap_;
  QWidget* bitmapPlace_;
};
