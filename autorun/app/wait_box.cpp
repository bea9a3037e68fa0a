/*
 * Builds a small frameless dialog that does not block, holding one centred text, and keeps it open
 * from construction until destruction. Its size comes from the old dialog units.
 */
#include "wait_box.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace autorun {
namespace {

// Dialog units of the old system's 8-point font, in pixels.
constexpr double kUnitX = 1.75, kUnitY = 1.875;

QFrame* SideBar() {
  auto* bar = new QFrame;
  bar->setFrameShape(QFrame::VLine);
  bar->setFrameShadow(QFrame::Sunken);
  bar->setLineWidth(2);
  return bar;
}

}  // namespace

const char* WaitBox::TextOf(unsigned dialogId) {
  return dialogId == kWaitBoxRestart ? "Przeładowanie Windows..." : "Ładowanie, proszę czekać...";
}

WaitBox::WaitBox(unsigned dialogId, QWidget* owner)
    : dialog_(std::make_unique<QDialog>(owner, Qt::Dialog | Qt::FramelessWindowHint)) {
  // 164 units wide and 38 or 39 high, truncated: 164 × 1.75 = 287 pixels, and 39 × 1.875 = 73 or
  // 38 × 1.875 = 71.
  int height = dialogId == kWaitBoxRestart ? 38 : 39;
  dialog_->setFixedSize(static_cast<int>(164 * kUnitX), static_cast<int>(height * kUnitY));
  auto* layout = new QHBoxLayout(dialog_.get());
  auto* frame = new QGroupBox;
  auto* inner = new QHBoxLayout(frame);
  auto* label = new QLabel(QString::fromUtf8(TextOf(dialogId)));
  label->setAlignment(Qt::AlignCenter);
  // Only the loading box has sunken bars on both sides of the text, and the label takes the space
  // left between them.
  if (dialogId == kWaitBoxLoading) inner->addWidget(SideBar());
  inner->addWidget(label, 1);
  if (dialogId == kWaitBoxLoading) inner->addWidget(SideBar());
  layout->addWidget(frame);
  dialog_->setModal(false);
  dialog_->show();
  // Painted now, before the work that it waits for blocks the loop.
  QCoreApplication::processEvents();
}

// The dialog is closed here; unique_ptr deletes it afterwards.
WaitBox::~WaitBox() { dialog_->close(); }

}  // namespace autorun
