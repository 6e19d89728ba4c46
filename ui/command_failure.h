#pragma once

#include <QString>
#include <stdexcept>

/// A failure that ends a command: raised where it happens, shown to the user in one place.
class CommandFailure : public std::runtime_error {
 public:
  explicit CommandFailure(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}

  /// The message as raised, before the full stop rule.
  const QString& message() const { return message_; }

 private:
  QString message_;
};
