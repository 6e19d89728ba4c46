#pragma once

#include <QPlainTextEdit>

/// A text box of the form. Its blocks hold many lines each (see text_codec.h); a box that is
/// laid out anew for another width forgets how many, so it counts them again then.
class TMemo : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
