/*
 * Shows a frameless, modeless "shutting down" box while plat::boot::RequestRestart applies the
 * waiting file operations, then closes the box when the call returns.
 */
#include "reboot_windows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "talvek/plat/boot.h"

namespace {

// Dialog 146: 128 by 39 dialog units, no caption, its text in a 10-point font.
std::unique_ptr<QDialog> ShowRestartBox(QWidget* owner) {
  auto box = std::make_unique<QDialog>(owner, Qt::Dialog | Qt::FramelessWindowHint);
  // The dialog units are scaled by fixed factors: 128 * 1.75 = 224 and 39 * 1.875 = 73.125, cut to
  // 73 pixels.
  box->setFixedSize(static_cast<int>(128 * 1.75), static_cast<int>(39 * 1.875));
  auto* layout = new QVBoxLayout(box.get());
  auto* label = new QLabel(QString::fromUtf8("Trwa zamykanie systemu..."));
  QFont font = label->font();
  font.setPointSize(10);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  box->setModal(false);
  box->show();
  // Lets the box paint before RequestRestart occupies the thread.
  QCoreApplication::processEvents();
  return box;
}

}  // namespace

void RebootWindows(QWidget* owner, unsigned dialogId) {
  std::unique_ptr<QDialog> box;
  // A dialogId of 0 shows no box. Any non-zero id shows this same box.
  if (dialogId != 0) box = ShowRestartBox(owner);
  plat::boot::RequestRestart();
  // The box is destroyed when the unique_ptr leaves scope.
  if (box) box->close();
}
