/*
 * Builds the modal diagnostics dialog for the engine's object tree. The tree is filled once, when
 * the dialog opens, by walking the children of the engine's root object. Each item holds its
 * object's address, so that selecting an item shows that object's details on the right. Dump hands
 * over to the engine's dump call, and Cancel rejects the dialog.
 */
#include "talvek/qt/object_tree_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "talvek/classes.h"
#include "talvek/qt/backend.h"

namespace talvek::qt {
namespace {

// 422 by 233 dialog units, at the unit sizes of the old system's dialog font.
constexpr int kWidth = static_cast<int>(422 * 1.75);
// 422 × 1.75 = 738.5, truncated to 738 pixels; 233 × 1.875 = 436.875, truncated to 436.
constexpr int kHeight = static_cast<int>(233 * 1.875);

vqeCObject* ObjectOf(const QTreeWidgetItem* item) {
  // The object's address is stored in the item's UserRole data as a quintptr when the tree is
  // built. No item gives null.
  return item ? reinterpret_cast<vqeCObject*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void AddChildren(const vqeCObject* parent, QTreeWidgetItem* parentItem, QTreeWidget* tree) {
  for (vqeCObject* child = parent->GetChild(); child; child = child->GetNext()) {
    // With no parent item, the entry goes at the top level of the tree, so the root's own children
    // are the top rows and the root itself is not listed.
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree);
    item->setText(0, FromAnsi(child->GetName() ? child->GetName() : ""));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(child)));
    // Recursion follows each child's own child and next links, so the whole subtree is added
    // beneath its item.
    AddChildren(child, item, tree);
  }
}

QString DetailsOf(const vqeCObject* object) {
  CString details;
  vqeGetObjectDetails(object, &details);
  return FromAnsi(details.str());
}

}  // namespace

DWORD ShowObjectTreeDialog() {
  if (QApplication::instance() == nullptr) return IDCANCEL;
  QDialog dialog(QApplication::activeWindow());
  dialog.setObjectName("objectTreeDialog");
  dialog.setWindowTitle("VQE Diagnostics");
  dialog.setFixedSize(kWidth, kHeight);
  // These widgets become children of the dialog through its layout and are deleted with it when
  // the function returns.
  auto* tree = new QTreeWidget;
  tree->setObjectName("objects");
  tree->setHeaderHidden(true);
  auto* details = new QPlainTextEdit;
  details->setObjectName("details");
  details->setReadOnly(true);
  details->setLineWrapMode(QPlainTextEdit::NoWrap);
  details->setFont(QFont("Courier", 10));
  auto* dump = new QPushButton("Dump");
  dump->setObjectName("dump");
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancel");

  auto* panes = new QHBoxLayout;
  panes->addWidget(tree, 1);
  panes->addWidget(details, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(dump);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(panes);
  layout->addLayout(buttons);

  if (const vqeCObject* root = vqeGetRootObject()) AddChildren(root, nullptr, tree);
  tree->expandAll();
  // The details pane follows the current item and is emptied when there is none.
  QObject::connect(tree, &QTreeWidget::currentItemChanged, details, [details](QTreeWidgetItem* item) {
    const vqeCObject* object = ObjectOf(item);
    details->setPlainText(object ? DetailsOf(object) : QString());
  });
  QObject::connect(dump, &QPushButton::clicked, [] { vqeDumpObjectTree(); });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

}  // namespace talvek::qt
