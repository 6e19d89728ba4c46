// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

/// A text box of the form. Its blocks hold many lines each (see text_codec.h), and each block
/// is told how many (see KeepLineCounts); a box that is laid out anew for another width
/// forgets, so it counts them again then.
class TMemo : public QPlainTextEdit {
 public:
  explicit TMemo(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
