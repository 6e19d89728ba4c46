#include "list_check.h"

#include <algorithm>

#include "byte_words.h"
#include "text_hash.h"

namespace emoconv {
namespace {

/// Whether blanks or a byte-order mark stand before a "(" that starts the line's first field,
/// so that the line reads as a group but converts as a plain line.
bool IsGroupAfterLeadingBytes(std::string_view line) {
  const char first = line.front();
  if (first != ' ' && first != '\t' && first != '\xEF') return false;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t at = line.substr(0, kByteOrderMark.size()) == kByteOrderMark ? 3 : 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at > 0 && at < line.size() && line[at] == '(';
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

ImageFolder::ImageFolder(const std::vector<std::string>& names) : names_(names) {
  std::sort(names_.begin(), names_.end());
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
  std::size_t size = 16;
  while (size < 2 * names_.size()) size *= 2;
  slots_.assign(size, 0);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    std::size_t slot = HashText(names_[i]) & (size - 1);
    while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
    slots_[slot] = static_cast<std::uint32_t>(i + 1);
  }
  for (const std::string& name : names_) by_lower_case_.emplace_back(LowerCase(name), name);
  std::sort(by_lower_case_.begin(), by_lower_case_.end());
}

bool ImageFolder::Holds(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HashText(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if (names_[slots_[slot] - 1] == name) return true;
  }
  return false;
}

std::string ImageFolder::NameInOtherCase(std::string_view name) const {
  const std::string wanted = LowerCase(name);
  const auto found =
      std::lower_bound(by_lower_case_.begin(), by_lower_case_.end(), wanted,
                       [](const auto& entry, const std::string& key) { return entry.first < key; });
  return found != by_lower_case_.end() && found->first == wanted ? found->second : std::string();
}

ListChecker::ListChecker(bool keep_messages, std::size_t max_tracked_texts)
    : keep_messages_(keep_messages), duplicates_(keep_messages, max_tracked_texts) {}

void ListChecker::BeginList(std::size_t list, const ImageFolder* images) {
  list_ = list;
  line_ = 0;
  images_ = images;
}

void ListChecker::CheckShape(std::string_view line) {
  std::size_t field_count = 0;
  CheckFields(line, field_count);
  if (line.front() == '(') {
    if (field_count == 1) {
      Add(FindingKind::kGroupWithoutComma,
          "group line without a comma: it has no image file name, so it gives no record");
    }
    return;
  }
  if (IsGroupAfterLeadingBytes(line)) AddParenthesisNotFirst();
  if (field_count == 1) {
    Add(FindingKind::kPlainLineWithoutComma,
        "plain line without a comma: the whole line is both the emoticon text and the image "
        "file name");
  } else if (field_count > 2) {
    Add(FindingKind::kPlainLineExtraFields,
        keep() ? "plain line with " + std::to_string(field_count) +
                     " fields: the fields between the emoticon text and the image file name "
                     "are dropped"
               : std::string());
  }
}

void ListChecker::AddParenthesisNotFirst() {
  Add(FindingKind::kParenthesisNotFirst,
      "the line's \"(\" comes after other characters, so the line converts as a plain line, "
      "not as a group");
}

void ListChecker::CheckFields(std::string_view line, std::size_t& field_count) {
  // One pass over the line: the parity of the double quotes in the current field, the first
  // field with an odd count, and whether some field before the last ends with ")".
  bool odd = false;
  std::size_t odd_field = 0;  // from 1; 0 while none
  bool group_closes = false;
  field_count = 1;
  const auto at_quote_or_comma = [&](std::size_t i) {
    if (line[i] == '"') {
      odd = !odd;
      return;
    }
    if (odd && odd_field == 0) odd_field = field_count;
    odd = false;
    group_closes |= i > 0 && line[i - 1] == ')';
    ++field_count;
  };
  std::size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Eight bytes at a time, visiting only the quotes and commas among them, first to last:
  // on a little-endian machine the first byte in memory is the lowest in the word.
  for (; i + 8 <= line.size(); i += 8) {
    const std::uint64_t word = LoadWord(line.data() + i);
    for (std::uint64_t marks = BytesEqualTo(word, '"') | BytesEqualTo(word, ','); marks != 0;
         marks &= marks - 1) {
      at_quote_or_comma(i + static_cast<std::size_t>(__builtin_ctzll(marks)) / 8);
    }
  }
#endif
  for (; i < line.size(); ++i) {
    if (line[i] == '"' || line[i] == ',') at_quote_or_comma(i);
  }
  if (odd && odd_field == 0) odd_field = field_count;
  if (odd_field != 0) {
    Add(FindingKind::kQuoteCutAtComma,
        keep() ? "field " + std::to_string(odd_field) +
                     " has an odd number of double quotes: a comma inside a quoted text cuts it, "
                     "so its records are wrong"
               : std::string());
  }
  if (line.front() == '(' && field_count > 1 && !group_closes) {
    Add(FindingKind::kUnclosedGroup,
        "the group never closes: no field before the image file name ends with \")\"");
  }
}

void ListChecker::AddEmptyText() {
  Add(FindingKind::kEmptyText, "an emoticon text is empty once its double quotes are removed");
}

void ListChecker::CheckSoundPlainLine(std::string_view line) {
  if (IsGroupAfterLeadingBytes(line)) AddParenthesisNotFirst();
}

void ListChecker::CheckImage(std::string_view image) {
  if (image.empty()) {
    Add(FindingKind::kMissingImage, "the image file name is empty");
    return;
  }
  if (images_->Holds(image)) return;
  if (!keep()) {
    Add(FindingKind::kMissingImage, std::string());
    return;
  }
  std::string message = "image file " + Quoted(image) + " is not in the list's folder";
  const std::string other = images_->NameInOtherCase(image);
  if (!other.empty()) message += "; " + Quoted(other) + " differs from it in letter case only";
  Add(FindingKind::kMissingImage, std::move(message));
}

void ListChecker::Add(FindingKind kind, std::string message) {
  ++finding_count_;
  if (keep_messages_) findings_.push_back(Finding{list_, line_, kind, std::move(message)});
}

std::vector<Finding> ListChecker::Finish() {
  std::vector<TextDuplicates::Group> groups;
  finding_count_ += duplicates_.Find(keep_messages_ ? &groups : nullptr);
  for (const TextDuplicates::Group& group : groups) {
    std::string message;
    if (keep_messages_) {
      message = "emoticon text " + Quoted(group.text) + " is defined " +
                std::to_string(group.times) + " times";
      const bool one_list =
          std::all_of(group.places.begin(), group.places.end(),
                      [&](const auto& place) { return place.list == group.places.front().list; });
      if (one_list) {
        message += group.places.size() == 1 ? ", on line " : ", on lines ";
        for (std::size_t i = 0; i < group.places.size(); ++i) {
          message += (i == 0 ? "" : ", ") + std::to_string(group.places[i].line);
        }
      }
    }
    for (const auto& place : group.places) {
      findings_.push_back(Finding{place.list, place.line, FindingKind::kDuplicateText, message});
    }
  }
  std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
    return a.list != b.list ? a.list < b.list : a.line < b.line;
  });
  return std::move(findings_);
}

}  // namespace emoconv
