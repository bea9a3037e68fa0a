/*
 * Base for the wizard's pages: a fixed picture placeholder on the left and a stretching body
 * column on the right. Activate loads the page's bitmap once, clears the cancelled flag, runs the
 * page's OnSetActive and schedules a repaint. The default handlers trace, then go back or accept
 * the wizard, and Cancel is always allowed.
 */
#include "wizard_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "install_wizard.h"
#include "talvek/qt/backend.h"
#include "trace.h"

WizardPage::WizardPage(CInstallWiz* wizard, const char* name, unsigned bitmapId)
    : wizard_(wizard), name_(name), bitmapId_(bitmapId) {
  auto* row = new QHBoxLayout(this);
  bitmapPlace_ = new QWidget(this);
  bitmapPlace_->setFixedSize(120, 240);
  row->addWidget(bitmapPlace_, 0, Qt::AlignTop);
  body_ = new QVBoxLayout();
  row->addLayout(body_, 1);
}

void WizardPage::Activate() {
  Trace("SetActive");
  // Loads only while the image is still null, so a failed load is tried again on the next
  // activation.
  if (bitmap_.isNull()) bitmap_ = talvek::qt::BitmapResource(bitmapId_);
  cancelled_ = false;
  OnSetActive();
  // Repaints, in case the bitmap was just loaded.
  update();
}

void WizardPage::OnBack() {
  Trace("Back");
  wizard_->GoBack();
}

void WizardPage::OnFinish() {
  Trace("Finish");
  wizard_->accept();
}

bool WizardPage::OnQueryCancel() {
  Trace("Cancel");
  cancelled_ = true;
  // Cancel is always allowed; pages override this to refuse.
  return true;
}

// For example, the Type page's Next logs "Page:Type->Next".
void WizardPage::Trace(const char* handler) const { InstallTrace("Page:%s->%s", name_, handler); }

void WizardPage::paintEvent(QPaintEvent*) {
  if (bitmap_.isNull()) return;
  QPainter painter(this);
  // The image is stretched to the placeholder's 120x240 rectangle.
  painter.drawImage(bitmapPlace_->geometry(), bitmap_);
}
