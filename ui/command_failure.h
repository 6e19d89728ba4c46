// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <stdexcept>
#include <string_view>

/// The message of a text that the window cannot take in: there is no memory for it.
inline QString TextExceedsCapacity() { return QStringLiteral("Text exceeds memo capacity"); }

/// A failure that ends a command: raised where it happens, shown to the user in one place.
class CommandFailure : public std::runtime_error {
 public:
  explicit CommandFailure(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  /// A message of the conversion core's own, in UTF-8.
  explicit CommandFailure(std::string_view message)
      : CommandFailure(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()))) {}

  /// The message as raised, before the full stop rule.
  const QString& message() const { return message_; }

 private:
  QString message_;
};
