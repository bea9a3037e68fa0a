/*
 * Connects the platform's UI hooks to Qt. Message boxes use Polish button labels and return the
 * chosen button's answer. A quit request is held as a pending flag and carried out by a queued
 * call once control returns to the event loop. Dialog calls are forwarded to the backend that was
 * installed before, except the folder chooser. A Ctrl+Alt+D event filter on the application opens
 * the diagnostics dialog. The three objects live in globals from InstallBackend until
 * RemoveBackend, and FromAnsi and ToAnsi convert text between the programs' code page and Qt
 * strings through UTF-8.
 */
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QScreen>
#include <QPushButton>
#include <QWidget>

#include "talvek/classes.h"
#include "talvek/plat/dialog.h"
#include "talvek/plat/res.h"
#include "talvek/plat/text.h"
#include "talvek/plat/ui.h"
#include "talvek/qt/backend.h"
#include "talvek/qt/object_tree_dialog.h"

namespace talvek::qt {
namespace {

QMessageBox::Icon IconOf(UINT type) {
  // Only the icon bits of the type are examined. Any value outside the four listed gives no icon.
  switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The buttons of a box type, with the answers they give.
struct MessageBoxButton {
  const char* text;
  int answer;
};

std::vector<MessageBoxButton> ButtonsOf(UINT type) {
  // Only the button-set bits are examined. A type not listed here gets a single OK button.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{"OK", IDOK}, {"Anuluj", IDCANCEL}};
    case MB_YESNOCANCEL: return {{"&Tak", IDYES}, {"&Nie", IDNO}, {"Anuluj", IDCANCEL}};
    case MB_YESNO: return {{"&Tak", IDYES}, {"&Nie", IDNO}};
    case MB_RETRYCANCEL: return {{"&Ponów", IDRETRY}, {"Anuluj", IDCANCEL}};
    default: return {{"OK", IDOK}};
  }
}

class MessageBoxBackend : public plat::ui::Backend {
 public:
  bool ShowMessageBox(HWND, const std::string& text, const std::string& caption, UINT type,
                      int& answer) override {
    if (QApplication::instance() == nullptr) return false;
    QMessageBox box(IconOf(type), FromAnsi(caption), FromAnsi(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<MessageBoxButton> choices = ButtonsOf(type);
    std::vector<QPushButton*> buttons;
    for (const MessageBoxButton& choice : choices)
      buttons.push_back(box.addButton(QString::fromUtf8(choice.text), QMessageBox::AcceptRole));
    // The default-button bits shifted down by 8 give an index (MB_DEFBUTTON2, 0x100, gives 1). The
    // index is clamped to the last button, so MB_DEFBUTTON3 with MB_YESNO selects the second
    // button.
    size_t defaultIndex = std::min<size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    box.setDefaultButton(buttons[defaultIndex]);
    box.exec();
    // The type's default answer stands when none of the added buttons was clicked.
    answer = plat::ui::DefaultAnswer(type);
    for (size_t i = 0; i < buttons.size(); ++i)
      if (box.clickedButton() == buttons[i]) answer = choices[i].answer;
    return true;
  }

  // Clearing the flag here means a pending quit is taken only once, by whichever caller takes it
  // first.
  bool TakePendingQuit(int& exitCode) override {
    if (!quitPending_) return false;
    quitPending_ = false;
    exitCode = quitCode_;
    return true;
  }

  // Like a posted quit message: the event loop ends once the current handler returns.
  void PostQuit(int exitCode) override {
    quitPending_ = true;
    quitCode_ = exitCode;
    QMetaObject::invokeMethod(
        qApp,
        [this] {
          int code = 0;
          // If the quit was already taken elsewhere, this queued call does nothing. After two
          // PostQuit calls the later exit code is used, and the loop exits only once.
          if (TakePendingQuit(code)) QCoreApplication::exit(code);
        },
        Qt::QueuedConnection);
  }

  void DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel) override {
    QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (screen == nullptr) {
      // Without an application or a primary screen, every value is reported as 0.
      width = height = bitsPerPixel = 0;
      return;
    }
    width = static_cast<unsigned>(screen->geometry().width());
    height = static_cast<unsigned>(screen->geometry().height());
    bitsPerPixel = static_cast<unsigned>(screen->depth());
  }

 private:
  bool quitPending_ = false;
  int quitCode_ = 0;
};

// Only the folder chooser is needed from Qt; the rest keeps the headless default's answers.
class FolderChooserBackend : public plat::dialog::Backend {
 public:
  // The fallback is the backend that was in place at install time, and every call except
  // ChooseFolder goes to it.
  explicit FolderChooserBackend(plat::dialog::Backend* fallback) : fallback_(fallback) {}
  void EnableControl(HWND w, UINT id, bool e) override { fallback_->EnableControl(w, id, e); }
  bool IsControlEnabled(HWND w, UINT id) override { return fallback_->IsControlEnabled(w, id); }
  void CheckControl(HWND w, UINT id, bool c) override { fallback_->CheckControl(w, id, c); }
  bool IsControlChecked(HWND w, UINT id) override { return fallback_->IsControlChecked(w, id); }
  bool ChooseFolder(const std::string& title, const std::string& initial,
                    std::string& chosen) override {
    QString folder = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), FromAnsi(title), FromAnsi(initial),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty folder, so the result is false and chosen is empty.
    chosen = ToAnsi(folder);
    return !folder.isEmpty();
  }
  HWND CreateModeless(HINSTANCE i, UINT id, HWND p) override { return fallback_->CreateModeless(i, id, p); }
  void DestroyWindow(HWND w) override { fallback_->DestroyWindow(w); }
  bool ControlRect(HWND w, UINT id, RECT& r) override { return fallback_->ControlRect(w, id, r); }
  CDC* GetCanvas(HWND w) override { return fallback_->GetCanvas(w); }
  void ReleaseCanvas(HWND w, CDC* c) override { fallback_->ReleaseCanvas(w, c); }
  void Invalidate(HWND w) override { fallback_->Invalidate(w); }
  bool IsChild(HWND p, HWND w) override { return fallback_->IsChild(p, w); }

 private:
  plat::dialog::Backend* fallback_;
};

// Ctrl+Alt+D in any window of the program opens the diagnostics dialog over the object tree.
class DiagnosticsShortcut : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt must both be held; other modifiers such as Shift do not prevent the match.
    bool chord = key->key() == Qt::Key_D &&
                 (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ==
                     (Qt::ControlModifier | Qt::AltModifier);
    // Auto-repeated presses are ignored, so holding the keys opens the dialog only once.
    if (!chord || key->isAutoRepeat()) return QObject::eventFilter(watched, event);
    vqeDlgObjectTree();
    // Returning true consumes the key press, so the focused widget never receives it.
    return true;
  }
};

MessageBoxBackend* gMessageBoxes = nullptr;
FolderChooserBackend* gFolders = nullptr;
DiagnosticsShortcut* gDiagnostics = nullptr;

}  // namespace

void InstallBackend() {
  // A second call does nothing while the backend is installed.
  if (gMessageBoxes) return;
  gMessageBoxes = new MessageBoxBackend();
  plat::ui::SetBackend(gMessageBoxes);
  // The current dialog backend becomes the fallback, so it must already be set when this runs.
  gFolders = new FolderChooserBackend(plat::dialog::GetBackend());
  plat::dialog::SetBackend(gFolders);
  vqeSetObjectTreeDialog(&ShowObjectTreeDialog);
  gDiagnostics = new DiagnosticsShortcut();
  // The shortcut filter is installed only if an application already exists.
  if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(gDiagnostics);
}

void RemoveBackend() {
  // The hooks are cleared before the objects are deleted, so no call through them reaches a
  // deleted backend.
  plat::ui::SetBackend(nullptr);
  plat::dialog::SetBackend(nullptr);
  vqeSetObjectTreeDialog(nullptr);
  delete gDiagnostics;  // leaves the application's filters by itself
  delete gMessageBoxes;
  delete gFolders;
  gMessageBoxes = nullptr;
  gFolders = nullptr;
  gDiagnostics = nullptr;
}

QString FromAnsi(const std::string& text) {
  return QString::fromStdString(plat::text::AnsiToUtf8(text));
}

std::string ToAnsi(const QString& text) { return plat::text::Utf8ToAnsi(text.toStdString()); }

QImage BitmapResource(unsigned id) {
  const plat::res::Resource* resource = plat::res::Find("BITMAP", id);
  if (resource == nullptr) return {};
  // QImage::fromData gives a null image when the resource data is not a readable BMP.
  return QImage::fromData(static_cast<const uchar*>(resource->data),
                          static_cast<int>(resource->size), "BMP");
}

}  // namespace talvek::qt
