// SPDX-License-Identifier: MIT
#include "packs/readers/json_tree.h"

#include <algorithm>

#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

/// Thrown by the parser's callback at a bound, so that parsing stops there.
struct PastBound {
  const char* what;
};

std::size_t LineAt(const std::string& bytes, std::size_t at) {
  at = std::min(at, bytes.size());
  return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
}

}  // namespace

std::optional<nlohmann::json> ReadJsonDefinition(const PackFiles& files, const std::string& file,
                                                 PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return std::nullopt;
  std::size_t values = 0;
  const nlohmann::json::parser_callback_t bound =
      [&values](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (static_cast<std::size_t>(depth) > kJsonDepthLimit)
          throw PastBound{"it is nested more than 64 deep"};
        if (event == nlohmann::json::parse_event_t::value ||
            event == nlohmann::json::parse_event_t::object_start ||
            event == nlohmann::json::parse_event_t::array_start) {
          if (++values > kPackObjectLimit) throw PastBound{"it holds more than 1,000,000 values"};
        }
        return true;
      };
  try {
    return nlohmann::json::parse(*bytes, bound);
  } catch (const PastBound& past) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, past.what);
  } catch (const nlohmann::json::parse_error& error) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, LineAt(*bytes, error.byte), "broken JSON");
  }
  return std::nullopt;
}

std::string JsonString(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace emoconv
