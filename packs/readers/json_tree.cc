// SPDX-License-Identifier: MIT
#include "packs/readers/json_tree.h"

#include <algorithm>

#include "packs/readers/pack_readers.h"

namespace emoconv {
namespace {

std::size_t LineAt(const std::string& bytes, std::size_t at) {
  at = std::min(at, bytes.size());
  return 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
}

/// Walks the file once without keeping anything, to stop at the first bound passed or at the
/// first error: the tree is built only of a file within the bounds. (nlohmann-json's own way of
/// bounding a parse, its callback, looks through an object's or a list's whole parent each
/// time the object or list ends: 300,000 empty objects in one list took 40 s.)
class BoundsCheck : public nlohmann::json::json_sax_t {
 public:
  const char* past = nullptr;  ///< the bound passed, worded
  std::size_t error_at = 0;    ///< where the file is broken, when it is

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::json::exception&) override {
    error_at = at;
    return false;
  }

 private:
  /// A value, or an object or list begun, inside `depth_` others.
  bool Value() {
    if (depth_ > kJsonDepthLimit) return Past("it is nested more than 64 deep");
    if (++values_ > kPackObjectLimit) return Past("it holds more than 1,000,000 values");
    return true;
  }
  bool Open() {
    if (!Value()) return false;
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  bool Past(const char* bound) {
    past = bound;
    return false;
  }

  std::size_t depth_ = 0;
  std::size_t values_ = 0;
};

}  // namespace

std::optional<nlohmann::json> ReadJsonDefinition(const PackFiles& files, const std::string& file,
                                                 PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return std::nullopt;
  BoundsCheck check;
  if (!nlohmann::json::sax_parse(*bytes, &check)) {
    if (check.past != nullptr) {
      reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, check.past);
    } else {
      reading.Fail(PackFailure::Kind::kBrokenFile, file, LineAt(*bytes, check.error_at),
                   "broken JSON");
    }
    return std::nullopt;
  }
  return nlohmann::json::parse(*bytes);
}

std::string JsonString(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace emoconv
