// SPDX-License-Identifier: MIT
#include "ui/application_title.h"

#include <QFileInfo>

QString ApplicationTitleFor(const QString& program_path) {
  // For "/opt/TOOL.x.y" this keeps "TOOL", the name before its first dot.
  const QString name = QFileInfo(program_path).fileName().section(u'.', 0, 0);
  // "TOOL" becomes "Tool": the first character keeps its case. An empty name stays empty.
  return name.left(1) + name.mid(1).toLower();
}
