// SPDX-License-Identifier: MIT
#include "conversion/list_check.h"

#include <algorithm>
#include <optional>

#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/image_file.h"
#include "conversion/output_lines.h"
#include "conversion/utf8.h"

namespace emoconv {
namespace {

/// Whether blanks or a byte-order mark stand before a "(" that starts the line's first field,
/// so that the line reads as a group but converts as a plain line.
bool IsGroupAfterLeadingBytes(std::string_view line) {
  std::size_t at = StartsWithByteOrderMark(line) ? kUtf8ByteOrderMark.size() : 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at > 0 && at < line.size() && line[at] == '(';
}

/// The first control character of an emoticon text as the list holds it: read as UTF-8 when it
/// is valid UTF-8 beyond ASCII, else byte by byte as Windows-1250; nothing when there is none.
std::optional<char32_t> FirstControlCharacter(std::string_view text) {
  bool beyond_ascii = false;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80) {
      beyond_ascii = true;
    } else if (IsControlCharacter(c)) {
      return c;
    }
  }
  if (!beyond_ascii) return std::nullopt;
  const bool utf8 = ShapeOfUtf8(text) == Utf8Shape::kMultiByte;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = utf8 ? ReadUtf8Char(text, at).code_point
                            : Cp1250ToUnicode(static_cast<unsigned char>(text[at]));
    if (IsControlCharacter(c)) return c;
    at += utf8 ? ReadUtf8Char(text, at).length : 1;
  }
  return std::nullopt;
}

}  // namespace

ListChecker::ListChecker(Mode mode, std::size_t counted_text_limit)
    : mode_(mode), counter_(counted_text_limit) {}

void ListChecker::BeginList(std::size_t list, const ImageFolder* images) {
  EndList();
  list_ = list;
  line_ = 0;
  images_ = images;
}

void ListChecker::EndList() {
  const bool begins_with_mark = first_utf8_line_ == 1 && byte_order_mark_;
  if (utf8_ == Utf8Shape::kMultiByte || begins_with_mark) {
    Finding finding = Found(FindingKind::kUtf8List);
    finding.line = first_utf8_line_;
    Add(finding);
    // Known only at the list's end, it goes before the findings of the lines after its own,
    // so that the findings stay in report order as they come.
    if (mode_ == Mode::kReport) findings_.Merge(0, findings_.size() - 1);
  }
  utf8_ = Utf8Shape::kAscii;
  first_utf8_line_ = 0;
  byte_order_mark_ = false;
}

void ListChecker::Check(std::string_view line, const DefinitionLine& read) {
  ++line_;
  ++line_in_all_lists_;
  CheckEncoding(line, read);
  if (read.kind == DefinitionLine::Kind::kEmpty) return;
  CheckFields(line, read);
  CheckTexts(read);
  const bool gives_records =
      read.kind == DefinitionLine::Kind::kPlain || read.kind == DefinitionLine::Kind::kGroup;
  if (images_ != nullptr && gives_records) {
    CheckImage(CleanedField(read.image, false, cleaned_));
  }
}

void ListChecker::CheckEncoding(std::string_view line, const DefinitionLine& read) {
  if (line_ == 1) {
    byte_order_mark_ = StartsWithByteOrderMark(line);
    if (byte_order_mark_ && read.kind == DefinitionLine::Kind::kPlain &&
        !IsGroupAfterLeadingBytes(line)) {
      Add(FindingKind::kByteOrderMark);
    }
  }
  if (utf8_ == Utf8Shape::kInvalid) return;
  const Utf8Shape shape = ShapeOfUtf8(line);
  if (shape == Utf8Shape::kAscii) return;
  if (first_utf8_line_ == 0) first_utf8_line_ = line_;
  utf8_ = shape;
}

void ListChecker::CheckFields(std::string_view line, const DefinitionLine& read) {
  // The number of fields, and the first field (from 1) with an odd number of double quotes.
  std::size_t fields = 1;
  std::size_t odd_field = 0;
  bool odd = false;
  for (const char c : line) {
    if (c == '"') {
      odd = !odd;
    } else if (c == ',') {
      if (odd && odd_field == 0) odd_field = fields;
      odd = false;
      ++fields;
    }
  }
  if (odd && odd_field == 0) odd_field = fields;
  if (odd_field != 0) Add(FindingKind::kQuoteCutAtComma, odd_field);

  switch (read.kind) {
    case DefinitionLine::Kind::kGroup:
      if (!read.group_closes) Add(FindingKind::kUnclosedGroup);
      break;
    case DefinitionLine::Kind::kGroupWithoutComma:
      Add(FindingKind::kGroupWithoutComma);
      break;
    case DefinitionLine::Kind::kPlain:
      if (IsGroupAfterLeadingBytes(line)) Add(FindingKind::kParenthesisNotFirst);
      if (fields == 1) {
        Add(FindingKind::kPlainLineWithoutComma);
      } else if (fields > 2) {
        Add(FindingKind::kPlainLineExtraFields, fields);
      }
      break;
    case DefinitionLine::Kind::kEmpty:
      break;
  }
}

void ListChecker::CheckTexts(const DefinitionLine& read) {
  std::size_t empty_texts = 0;
  bool control_found = false;
  ForEachText(read, [&](const TextField& text) {
    const std::string_view cleaned = CleanedField(text.field, text.drop_tildes, cleaned_);
    if (cleaned.empty()) {
      ++empty_texts;
      return;
    }
    // One finding a line, of its first such text, however many texts the line has.
    if (!control_found) {
      if (const std::optional<char32_t> control = FirstControlCharacter(cleaned)) {
        control_found = true;
        Finding finding = Found(FindingKind::kControlCharacter);
        if (mode_ == Mode::kReport) {
          finding.number = *control;
          finding.text = std::string(cleaned);
        }
        Add(finding);
      }
    }
    if (mode_ == Mode::kCount) {
      counter_.Add(cleaned, line_in_all_lists_);
    } else {
      repeats_.Add(cleaned, Place{list_, line_});
    }
  });
  if (empty_texts > 0) Add(FindingKind::kEmptyTexts, empty_texts);
}

void ListChecker::CheckImage(std::string_view image) {
  if (image.empty()) {
    Add(FindingKind::kEmptyImageName);
    return;
  }
  if (images_->Holds(image)) {
    const std::optional<ImageFile> file = images_->Inspect(image);
    if (!file) return;
    const std::optional<FindingKind> kind = FindingOfImage(image, *file);
    if (!kind) return;
    Finding finding = Found(*kind);
    if (mode_ == Mode::kReport) {
      finding.image = std::string(image);
      finding.text = *kind == FindingKind::kUnreadableImage ? file->reason : file->format;
      finding.error = file->error;
    }
    Add(finding);
    return;
  }
  Finding finding = Found(FindingKind::kMissingImage);
  if (mode_ == Mode::kReport) {
    finding.image = std::string(image);
    finding.other_name = images_->NameInOtherCase(image);
  }
  Add(finding);
}

Finding ListChecker::Found(FindingKind kind) const {
  Finding finding;
  finding.list = list_;
  finding.line = line_;
  finding.kind = kind;
  return finding;
}

void ListChecker::Add(const Finding& finding) {
  ++finding_count_;
  if (mode_ == Mode::kReport) findings_.Add(finding);
}

void ListChecker::Add(FindingKind kind, std::size_t number) {
  if (mode_ == Mode::kCount) {
    ++finding_count_;
    return;
  }
  Finding finding = Found(kind);
  finding.number = number;
  Add(finding);
}

std::vector<Finding> ListChecker::Finish() {
  const FindingList list = FinishList();
  std::vector<Finding> findings;
  findings.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) findings.push_back(list[i]);
  return findings;
}

FindingList ListChecker::FinishList() {
  EndList();
  if (mode_ == Mode::kCount) {
    counter_.Finish();
    finding_count_ += counter_.count();
    return {};
  }
  // Both parts are in report order: merging them is linear, where sorting the whole was not.
  const std::size_t own = findings_.size();
  finding_count_ += repeats_.AppendFindings(findings_);
  findings_.Merge(0, own);
  return std::move(findings_);
}

}  // namespace emoconv
