// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

/// Shows the failure that ended a command.
class FailureReporter {
 public:
  virtual ~FailureReporter() = default;

  /// Shows `message` (the full stop rule already applied) with `caption` over `parent`.
  virtual void ShowFailure(QWidget* parent, const QString& caption, const QString& message) = 0;
};

/// A modal message box with a stop icon and one OK button.
class MessageBoxReporter : public FailureReporter {
 public:
  void ShowFailure(QWidget* parent, const QString& caption, const QString& message) override;
};
