// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

/// Asks whether a file that is UTF-8 text should be read as UTF-8 rather than in the lists'
/// code page.
class Utf8Question {
 public:
  virtual ~Utf8Question() = default;

  /// True when the file at `path` is to be read as UTF-8; `caption` titles the question.
  virtual bool ReadAsUtf8(QWidget* parent, const QString& caption, const QString& path) = 0;
};

/// A modal message box with Yes and No.
class MessageBoxUtf8Question : public Utf8Question {
 public:
  bool ReadAsUtf8(QWidget* parent, const QString& caption, const QString& path) override;
};
