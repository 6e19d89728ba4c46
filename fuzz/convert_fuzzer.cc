// Any bytes in: the conversion must not crash, and what it writes must hold together.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cp1250.h"
#include "emoticon_converter.h"
#include "explode.h"
#include "list_check.h"
#include "output_lines.h"
#include "text_lines.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> LinesOf(const emoconv::OutputLines& output) {
  std::vector<std::string> lines;
  std::string_view text = output.text();
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n")) {
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  Require(text.empty());
  Require(lines.size() == output.line_count());
  return lines;
}

std::string WithoutQuotes(std::string_view field) {
  std::string cleaned;
  for (char c : field) {
    if (c != '"') cleaned.push_back(c);
  }
  return cleaned;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = emoconv::SplitIntoLines(bytes);

  // Splitting in blocks, as the command-line converter reads, gives the same lines.
  std::vector<std::string> streamed;
  std::string carried;
  const auto keep = [&streamed](std::string_view line) { streamed.emplace_back(line); };
  const std::size_t block = 1 + (size % 7);
  for (std::size_t at = 0; at < size; at += block) {
    carried.append(bytes.substr(at, block));
    carried.erase(0, emoconv::SplitLines(carried, false, keep));
  }
  emoconv::SplitLines(carried, true, keep);
  Require(streamed.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) Require(streamed[i] == lines[i]);

  // Every record is whole and carries its line's last field as the image name.
  emoconv::OutputLines all_output;
  emoconv::ConvertLines(lines, "-1", all_output);
  const std::vector<std::string> all = LinesOf(all_output);
  Require(all.size() % 3 == 0);
  std::size_t at = 0;
  emoconv::TExplodeArray fields;
  for (std::string_view line : lines) {
    emoconv::OutputLines one_output;
    emoconv::ConvertLine(line, "net", one_output);
    const std::vector<std::string> one = LinesOf(one_output);
    Require(one.size() % 3 == 0);
    emoconv::Explode(",", line, fields);
    const std::string image = WithoutQuotes(fields.back());
    // A plain line's text is its first field less its quotes.
    if (!line.empty() && line.front() != '(') Require(one[1] == WithoutQuotes(fields.front()));
    for (std::size_t r = 0; r < one.size(); r += 3) {
      Require(one[r] == "net");
      Require(one[r + 1].find('"') == std::string::npos);
      Require(one[r + 2] == image);
      Require(all[at + r + 1] == one[r + 1]);
    }
    at += one.size();
  }
  Require(at == all.size());

  // The check of the same lines: findings point at real lines, and counting alone gives the
  // same number as the full report.
  const emoconv::ImageFolder folder({"a.gif", "B.GIF"});
  emoconv::ListChecker reporting;
  emoconv::ListChecker counting(false, 64);
  reporting.BeginList(0, &folder);
  counting.BeginList(0, &folder);
  emoconv::OutputLines reporting_records;
  emoconv::OutputLines counting_records;
  emoconv::LineConverter reporting_converter("-1", reporting_records);
  emoconv::LineConverter counting_converter("-1", counting_records);
  for (std::string_view line : lines) {
    reporting.ConvertAndCheck(line, reporting_converter);
    counting.ConvertAndCheck(line, counting_converter);
    reporting_records.ClearText();
    counting_records.ClearText();
  }
  // A line whose shape the converter vouches for has it: checked against the fields as
  // Explode cuts them.
  struct ShapeWatcher {
    bool sound = false;
    void Text(std::string_view) {}
    void LineEnd(bool sound_shape, std::string_view) { sound = sound_shape; }
  };
  emoconv::OutputLines shape_records;
  emoconv::LineConverter shape_converter("-1", shape_records);
  for (std::string_view line : lines) {
    ShapeWatcher watcher;
    shape_converter.Convert(line, watcher);
    shape_records.ClearText();
    if (!watcher.sound) continue;
    emoconv::Explode(",", line, fields);
    const bool group = line.front() == '(';
    Require(group ? fields.size() >= 2 : fields.size() == 2);
    bool closes = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      Require(std::count(fields[i].begin(), fields[i].end(), '"') % 2 == 0);
      closes |= i + 1 < fields.size() && !fields[i].empty() && fields[i].back() == ')';
    }
    Require(!group || closes);
  }
  const std::vector<emoconv::Finding> findings = reporting.Finish();
  counting.Finish();
  for (const emoconv::Finding& finding : findings) {
    Require(finding.line >= 1 && finding.line <= lines.size() && !finding.message.empty());
  }
  Require(counting.duplicate_check_incomplete() || counting.finding_count() == findings.size());

  // The code page table round-trips every byte.
  std::string encoded;
  Require(emoconv::EncodeCp1250(emoconv::DecodeCp1250(bytes), encoded) ==
          std::u16string_view::npos);
  Require(encoded == bytes);
  return 0;
}
