// SPDX-License-Identifier: MIT
// Any bytes in: the conversion must not crash, and what it writes must hold together.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "conversion/explode.h"
#include "conversion/list_check.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"
#include "tests/output_text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

/// The lines of an output list: every one ended by CR LF and counted.
std::vector<std::string> LinesOf(const emoconv::OutputLines& output) {
  const std::vector<std::string> lines = emoconv::LinesOfOutput(output.text());
  Require(output.text().empty() || output.text().substr(output.text().size() - 2) == "\r\n");
  Require(lines.size() == output.line_count());
  return lines;
}

std::string Without(std::string field, char dropped) {
  field.erase(std::remove(field.begin(), field.end(), dropped), field.end());
  return field;
}

std::string WithoutQuotes(std::string_view field) { return Without(std::string(field), '"'); }

/// The records of one line, worked out step by step from the fields that Explode cuts: the
/// plain reading of the rules, against which the converter is held.
std::vector<std::string> ReferenceRecords(std::string_view line) {
  if (line.empty()) return {};
  emoconv::TExplodeArray fields;
  emoconv::Explode(",", line, fields);
  const std::string image = WithoutQuotes(fields.back());
  if (line.front() != '(') return {"net", WithoutQuotes(fields.front()), image};
  const std::size_t n = fields.size() - 1;
  if (n == 0) return {};
  std::size_t t = n - 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (!fields[i].empty() && fields[i].back() == ')') {
      t = i;
      break;
    }
  }
  fields[0][0] = '~';
  if (!fields[t].empty()) fields[t].back() = '~';
  fields[0] = Without(fields[0], '~');
  fields[t] = Without(fields[t], '~');
  std::vector<std::string> records;
  for (std::size_t j = 0; j <= t; ++j) {
    records.insert(records.end(), {"net", WithoutQuotes(fields[j]), image});
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = emoconv::SplitIntoLines(bytes);

  // Splitting in blocks, as the command-line converter reads, gives the same lines.
  std::vector<std::string> streamed;
  const auto keep = [&streamed](std::string_view line) { streamed.emplace_back(line); };
  emoconv::StreamedLines in_blocks;
  const std::size_t block = 1 + (size % 7);
  for (std::size_t at = 0; at < size; at += block) in_blocks.Add(bytes.substr(at, block), keep);
  in_blocks.Finish(keep);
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
    Require(one == ReferenceRecords(line));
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
  emoconv::ListChecker counting(emoconv::ListChecker::Mode::kCount, 64);
  reporting.BeginList(0, &folder);
  counting.BeginList(0, &folder);
  emoconv::OutputLines records;
  emoconv::LineConverter converter("-1", records);
  for (std::string_view line : lines) {
    const emoconv::DefinitionLine read = converter.Convert(line);
    reporting.Check(line, read);
    counting.Check(line, read);
    records.ClearText();
  }
  const std::vector<emoconv::Finding> findings = reporting.Finish();
  counting.Finish();
  for (const emoconv::Finding& finding : findings) {
    Require(finding.line >= 1 && finding.line <= lines.size());
  }
  Require(std::is_sorted(findings.begin(), findings.end(),
                         [](const emoconv::Finding& a, const emoconv::Finding& b) {
                           return emoconv::ComesBefore(a, b);
                         }));
  Require(counting.repeat_check_incomplete() || counting.finding_count() == findings.size());

  // The code page table round-trips every byte.
  std::string encoded;
  Require(emoconv::AppendUtf16AsCp1250(emoconv::DecodeCp1250(bytes), encoded) ==
          std::u16string_view::npos);
  Require(encoded == bytes);
  return 0;
}
