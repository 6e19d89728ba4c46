// SPDX-License-Identifier: MIT
#include "conversion/failure_message.h"

namespace emoconv {

std::string TrimSystemMessage(std::string_view message) {
  // Any mix of trailing blanks, line ends and full stops goes, so "Access denied.\r\n" becomes
  // "Access denied"; a message made only of those becomes empty.
  const std::size_t last = message.find_last_not_of(" \t\r\n.");
  return std::string(last == std::string_view::npos ? std::string_view()
                                                    : message.substr(0, last + 1));
}

std::string OpenFailureMessage(std::string_view path, std::string_view reason) {
  return "Cannot open file \"" + std::string(path) + "\". " + TrimSystemMessage(reason);
}

std::string CreateFailureMessage(std::string_view path, std::string_view reason) {
  return "Cannot create file \"" + std::string(path) + "\". " + TrimSystemMessage(reason);
}

std::string WithFullStop(std::string_view message) {
  std::string shown(message);
  // The cast keeps bytes from 0x80 up from comparing as negative, so 8-bit letters get a full stop
  // too, while an end in ".", "!", ")", a quote or a space gets none.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown.push_back('.');
  return shown;
}

}  // namespace emoconv
