/*
 * Shared text helpers for the pages.
 */
#include <QLabel>

#include "pages.h"

// Megabytes round up by adding one after integer division: 3,000,000 bytes gives 3, and exactly
// 1,048,576 gives 2.
QString SizeText(uint32_t total) {
  return QString::fromUtf8("Wymaga %1 MB miejsca na dysku").arg(total / 1048576 + 1);
}

QLabel* PageText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}
