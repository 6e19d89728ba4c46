// SPDX-License-Identifier: MIT
// The messenger's own list: records of three lines (network value, text, picture) in
// Windows-1250. Consecutive records of one picture are one emoticon, as one definition line
// gives them.
#include <absl/container/flat_hash_set.h>

#include <string_view>

#include "conversion/cp1250.h"
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {

bool ReadMessengerList(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return false;
  std::string_view record[3];
  std::size_t record_line = 0;
  std::string first_value;
  absl::flat_hash_set<std::string> values;
  std::string last_picture_name;
  const std::size_t long_line = ForEachPackLine(*bytes, [&](std::string_view line, std::size_t n) {
    const std::size_t at = (n - 1) % 3;
    record[at] = line;
    if (at == 0) record_line = n;
    if (at != 2) return;
    PackPlace place{file, record_line, {}};
    const std::string value(record[0]);
    // Only the first record sets first_value; each further network value seen for the first time
    // gives one finding against it, so a value repeated later is not reported again.
    if (values.empty()) first_value = value;
    if (values.insert(value).second && values.size() > 1) {
      PackFinding finding;
      finding.kind = PackFindingKind::kDifferingNetworkValue;
      finding.place = place;
      finding.text = Cp1250ToUtf8(value);
      finding.detail = Cp1250ToUtf8(first_value);
      reading.findings.push_back(std::move(finding));
    }
    const std::string name(record[2]);
    if (name.empty()) {  // a blank line where the picture belongs: no name that could lead out
      AddUnreadLine(reading, file, record_line, "no picture");
      last_picture_name.clear();
      return;
    }
    const std::string text = Cp1250ToUtf8(record[1]);
    // A record naming the same picture as the previous one adds its text to that emoticon;
    // clearing last_picture_name after a blank or refused picture keeps the next record from
    // joining an earlier emoticon.
    if (!reading.pack.emoticons.empty() && name == last_picture_name) {
      reading.pack.emoticons.back().texts.push_back(text);
      return;
    }
    last_picture_name = name;
    const std::optional<std::string> picture = PicturePath(reading, Cp1250ToUtf8(name), place);
    if (!picture) {
      last_picture_name.clear();
      return;
    }
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    emoticon.texts.push_back(text);
  });
  if (long_line != 0) return reading.Fail(PackFailure::Kind::kLongLine, file, long_line);
  std::size_t lines = 0;
  ForEachPackLine(*bytes, [&lines](std::string_view, std::size_t n) { lines = n; });
  if (lines % 3 != 0) AddUnreadLine(reading, file, lines - lines % 3 + 1, "incomplete record");
  return true;
}

}  // namespace emoconv
