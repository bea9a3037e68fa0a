/*
 * Builds the wizard dialog: all seven pages go into one stacked widget, and Back, Next and Finish
 * are forwarded to the active page, whose handlers move on through SetActivePage, GoNext or
 * GoBack. SetActivePage tells the old page it loses focus before the new one is activated. Pages
 * set the button row through SetWizardButtons, SetFinishText and SetNextText.
 */
#include "install_wizard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "pages.h"
#include "talvek/plat/res.h"
#include "trace.h"

namespace {

QIcon ProgramIcon() {
  const plat::res::Resource* icon = plat::res::Find("ICON", 101);
  QPixmap pixmap;
  if (icon) pixmap.loadFromData(static_cast<const uchar*>(icon->data), static_cast<uint>(icon->size), "ICO");
  return QIcon(pixmap);
}

}  // namespace

CInstallWiz::CInstallWiz(const QString& caption) : session_(std::make_unique<InstallSession>()) {
  setWindowTitle(caption);
  setWindowIcon(ProgramIcon());
  pages_ = {new CPageType(this),  new CPageDirectory(this), new CPageCopy(this),
            new CPageStartMenu(this), new CPagePlay(this), new CPageError(this),
            new CPageCDInfo(this)};
  // Type is left out of this order, so stepping never reaches it.
  shown_ = {DirectoryPage(), CopyPage(), StartMenuPage(), PlayPage(), ErrorPage(), CdInfoPage()};
  stack_ = new QStackedWidget(this);
  for (WizardPage* page : pages_) stack_->addWidget(page);
  back_ = new QPushButton(tr("< &Back"), this);
  next_ = new QPushButton(tr("&Next >"), this);
  finish_ = new QPushButton(tr("Finish"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  connect(back_, &QPushButton::clicked, this, [this] { active_->OnBack(); });
  connect(next_, &QPushButton::clicked, this, [this] { active_->OnNext(); });
  connect(finish_, &QPushButton::clicked, this, [this] { active_->OnFinish(); });
  connect(cancel_, &QPushButton::clicked, this, &CInstallWiz::reject);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  for (QPushButton* button : {back_, next_, finish_}) buttons->addWidget(button);
  buttons->addSpacing(8);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stack_);
  layout->addWidget(line);
  layout->addLayout(buttons);
  setFixedSize(500, 330);
  InstallTrace("CInstallWiz::OnInitDialog");
  // Directory is the first page; SetActivePage runs its activation.
  SetActivePage(DirectoryPage());
  InstallTrace("CInstallWiz::OnInitDialog OK");
}

CInstallWiz::~CInstallWiz() { InstallTrace("CInstallWiz::Done"); }

void CInstallWiz::SetActivePage(WizardPage* page) {
  if (active_) active_->OnKillActive();
  active_ = page;
  stack_->setCurrentWidget(page);
  page->Activate();
}

void CInstallWiz::GoNext() { Step(1); }
void CInstallWiz::GoBack() { Step(-1); }

// Moves by direction within shown_; at either end, or when the active page is not in shown_,
// nothing changes. From Play (index 3), a step of 1 goes to Error (index 4).
void CInstallWiz::Step(int direction) {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i] == active_) {
      long target = static_cast<long>(i) + direction;
      if (target >= 0 && target < static_cast<long>(shown_.size())) SetActivePage(shown_[target]);
      return;
    }
}

// Shows Next and hides Finish again, then makes Next the default button when it is enabled,
// otherwise Back.
void CInstallWiz::SetWizardButtons(int buttons) {
  back_->setEnabled(buttons & kButtonBack);
  next_->setEnabled(buttons & kButtonNext);
  next_->show();
  finish_->hide();
  (buttons & kButtonNext ? next_ : back_)->setDefault(true);
}

// Finish takes Next's place, and Back is disabled.
void CInstallWiz::SetFinishText(const QString& text) {
  finish_->setText(text);
  finish_->show();
  finish_->setDefault(true);
  next_->hide();
  back_->setEnabled(false);
}

// Only the first replacement saves the caption, so a null text restores the caption from before
// the first replacement however many replacements followed.
void CInstallWiz::SetNextText(const QString* text) {
  if (text) {
    if (!nextTextSaved_) savedNextText_ = next_->text();
    nextTextSaved_ = true;
    next_->setText(*text);
  } else if (nextTextSaved_) {
    next_->setText(savedNextText_);
    nextTextSaved_ = false;
  }
  next_->update();
}

// Cancel and closing go through the active page, which can keep the dialog open by returning false
// from OnQueryCancel.
void CInstallWiz::reject() {
  if (active_ && !active_->OnQueryCancel()) return;
  QDialog::reject();
}
