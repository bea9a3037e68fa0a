// The diagnostics dialog over the engine's object tree, on Qt (offscreen): opened by its chord in
// any window, it shows the objects as a tree and the chosen one's details; "Dump" writes them all
// to the log; "Cancel" closes it with IDCANCEL.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

#include "sandbox.h"
#include "talvek.h"
#include "talvek/qt/backend.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "test_platform_qt";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the key events' input device would be torn down after Qt's own statics.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// Runs `look` on the dialog once it is open, then cancels it.
void WhileOpen(const std::function<void(QWidget&)>& look) {
  QTimer::singleShot(0, [look] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr) << "no dialog open";
    look(*dialog);
    dialog->findChild<QPushButton*>("cancel")->click();
  });
}

class ObjectTreeDialog : public testing::Test {
 protected:
  void SetUp() override {
    Application();
    ASSERT_EQ(vqeNoWindowInitEngine(), 1);
    talvek::qt::InstallBackend();
  }
  void TearDown() override {
    talvek::qt::RemoveBackend();
    while (vqeGetRootObject()->GetChild()) delete vqeGetRootObject()->GetChild();
    vqeNoWindowQuitEngine();
  }
};

TEST_F(ObjectTreeDialog, ShowsTheTreeAndTheChosenObjectsDetailsAndDumpsThemAll) {
  vqeCObject* level = new vqeCObject(nullptr, "level");
  new vqeCObject(level, "ship");
  QStringList top, below;
  QString details;
  WhileOpen([&](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "VQE Diagnostics");
    auto* tree = dialog.findChild<QTreeWidget*>("objects");
    QTreeWidgetItem* levelItem = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      top << tree->topLevelItem(i)->text(0);
      if (tree->topLevelItem(i)->text(0) == "level") levelItem = tree->topLevelItem(i);
    }
    ASSERT_NE(levelItem, nullptr);
    for (int i = 0; i < levelItem->childCount(); ++i) below << levelItem->child(i)->text(0);
    tree->setCurrentItem(levelItem->child(0));
    details = dialog.findChild<QPlainTextEdit*>("details")->toPlainText();
    dialog.findChild<QPushButton*>("dump")->click();
  });
  EXPECT_EQ(vqeDlgObjectTree(), static_cast<DWORD>(IDCANCEL));
  EXPECT_TRUE(top.contains("level")) << top.join(",").toStdString();
  EXPECT_EQ(below, QStringList{"ship"});
  EXPECT_TRUE(details.startsWith("ship (")) << details.toStdString();
  EXPECT_TRUE(details.contains(": vqeCObject")) << details.toStdString();
  std::string log = testing_support::ReadFile(vqeGetLogName());
  EXPECT_NE(log.find("----- Dumping all objects -----"), std::string::npos);
  EXPECT_NE(log.find("ship ("), std::string::npos);
}

TEST_F(ObjectTreeDialog, CtrlAltDInAnyWindowOpensIt) {
  QWidget window;
  window.show();
  bool opened = false;
  WhileOpen([&](QWidget& dialog) { opened = dialog.windowTitle() == "VQE Diagnostics"; });
  QKeyEvent chord(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
  QApplication::sendEvent(&window, &chord);
  EXPECT_TRUE(opened);
  bool reopened = false;
  QTimer::singleShot(0, [&] { reopened = QApplication::activeModalWidget() != nullptr; });
  QKeyEvent plainD(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier);
  QApplication::sendEvent(&window, &plainD);
  QApplication::processEvents();
  EXPECT_FALSE(reopened) << "D alone opens nothing";
}

}  // namespace
