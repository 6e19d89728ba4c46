// SPDX-License-Identifier: MIT
// Emoticons.plist, XML or binary: "Emoticons" maps each picture's file name to a dictionary
// whose "Equivalents" (or, in the oldest sets, "String Representations") lists its texts.
//
// Both forms are read here rather than by the plist library, which drops a lone UTF-16
// surrogate and cuts a string at a NUL without a word, and stops the program at a NUL in an
// ASCII string: XML with the pack's own XML reader (which refuses entities and deep nesting,
// and tells the lines), binary in place, object by object.
#include <optional>
#include <string>
#include <vector>

#include "packs/model/pack_text.h"
#include "packs/readers/binary_plist.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {
namespace {

/// One entry of the Emoticons dictionary: a picture's name and where it stands, and its texts
/// when the entry is a dictionary.
struct AdiumEntry {
  std::string name;
  std::size_t line = 0;
  bool dictionary = false;
  std::vector<std::string> texts;
};

/// Why the entries could not be read; empty when they were.
using EntriesFailure = std::string;

bool IsTextsKey(std::string_view key) {
  return key == "Equivalents" || key == "String Representations";
}

/// The entries of an XML property list, read from its tree.
std::vector<AdiumEntry> XmlEntries(const XmlTree& tree, EntriesFailure& failure) {
  using Element = XmlTree::Element;
  std::vector<AdiumEntry> entries;
  // Calls `pair` with each key and the value after it in the dictionary `dictionary`, until it
  // gives true; an odd last child is no pair.
  const auto for_each_pair = [](const Element& dictionary, auto pair) {
    std::optional<Element> key;
    for (const Element item : dictionary.children()) {
      if (!key) {
        key = item;
      } else if (pair(*key, item)) {
        return;
      } else {
        key.reset();
      }
    }
  };
  // The value that follows `key` in the dictionary `dictionary`, the first such key's.
  const auto value_of = [&for_each_pair](const Element& dictionary, std::string_view wanted) {
    std::optional<Element> value;
    for_each_pair(dictionary, [&](const Element& key, const Element& item) {
      if (key.name() == "key" && key.text() == wanted) value = item;
      return value.has_value();
    });
    return value;
  };
  std::optional<Element> root;
  for (const Element child : tree.root().children()) {
    if (!root && child.name() == "dict") root = child;
  }
  if (tree.root().name() != "plist" || !root) {
    failure = "property list";
    return entries;
  }
  const std::optional<Element> emoticons = value_of(*root, "Emoticons");
  if (!emoticons || emoticons->name() != "dict") {
    failure = "no Emoticons dictionary";
    return entries;
  }
  for_each_pair(*emoticons, [&](const Element& key, const Element& value) {
    if (key.name() != "key") {
      failure = "property list";
      return true;
    }
    AdiumEntry& entry = entries.emplace_back();
    entry.name = key.text();
    entry.line = key.line();
    entry.dictionary = value.name() == "dict";
    if (!entry.dictionary) return false;
    std::optional<Element> texts = value_of(value, "Equivalents");
    if (!texts) texts = value_of(value, "String Representations");
    if (!texts || texts->name() != "array") return false;
    for (const Element string : texts->children()) {
      entry.texts.emplace_back(string.name() == "string" ? string.text() : std::string_view());
    }
    return false;
  });
  return entries;
}

/// The entries of a binary property list. Every text read costs its bytes and one more, and
/// all of them together stay within twice the file's size: objects referred to again and again
/// cannot make a small file into a huge pack.
std::vector<AdiumEntry> BinaryEntries(std::string_view bytes, EntriesFailure& failure) {
  std::vector<AdiumEntry> entries;
  const std::optional<BinaryPlist> plist = BinaryPlist::Open(bytes);
  if (!plist || plist->TypeOf(plist->top()) != BinaryPlist::Type::kDictionary) {
    failure = "property list";
    return entries;
  }
  // The value of the first key `wanted` in the dictionary `dictionary`, if any.
  const auto value_of = [&plist](std::uint64_t dictionary, auto is_wanted) {
    std::optional<std::uint64_t> value;
    const std::optional<std::vector<std::uint64_t>> items = plist->Children(dictionary);
    if (!items) return value;
    const std::size_t half = items->size() / 2;
    for (std::size_t i = 0; i < half && !value; ++i) {
      const std::optional<std::string> key = plist->StringOf((*items)[i]);
      if (key && is_wanted(*key)) value = (*items)[half + i];
    }
    return value;
  };
  const std::optional<std::uint64_t> emoticons =
      value_of(plist->top(), [](std::string_view key) { return key == "Emoticons"; });
  const std::optional<std::vector<std::uint64_t>> items =
      emoticons && plist->TypeOf(*emoticons) == BinaryPlist::Type::kDictionary
          ? plist->Children(*emoticons)
          : std::nullopt;
  if (!items) {
    failure = "no Emoticons dictionary";
    return entries;
  }
  std::size_t budget = 2 * bytes.size();
  const auto spend = [&budget](std::size_t cost) {
    if (cost > budget) return false;
    budget -= cost;
    return true;
  };
  const std::size_t half = items->size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    std::optional<std::string> name = plist->StringOf((*items)[i]);
    const std::uint64_t value = (*items)[half + i];
    if (!name || !spend(name->size() + 1)) {
      failure = "property list";
      return entries;
    }
    AdiumEntry& entry = entries.emplace_back();
    entry.name = std::move(*name);
    entry.dictionary = plist->TypeOf(value) == BinaryPlist::Type::kDictionary;
    if (!entry.dictionary) continue;
    const std::optional<std::uint64_t> texts = value_of(value, IsTextsKey);
    if (!texts || plist->TypeOf(*texts) != BinaryPlist::Type::kArray) continue;
    for (const std::uint64_t text :
         plist->Children(*texts).value_or(std::vector<std::uint64_t>{})) {
      entry.texts.push_back(plist->StringOf(text).value_or(std::string()));
      if (!spend(entry.texts.back().size() + 1)) {
        failure = "property list";
        return entries;
      }
    }
  }
  return entries;
}

}  // namespace

bool ReadAdiumPlist(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return false;
  EntriesFailure failure;
  std::vector<AdiumEntry> entries;
  if (bytes->substr(0, 6) == "bplist") {
    entries = BinaryEntries(*bytes, failure);
  } else if (const std::optional<XmlTree> tree = ParseXml(*bytes, file, reading)) {
    entries = XmlEntries(*tree, failure);
  } else {
    return false;
  }
  if (!failure.empty()) return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, failure);
  for (AdiumEntry& entry : entries) {
    PackPlace place{file, entry.line, {PackElement::Kind::kKey, entry.name, 0}};
    if (!entry.dictionary) {
      PackFinding finding;
      finding.kind = PackFindingKind::kUnreadLine;
      finding.place = place;
      finding.detail = "no dictionary";
      reading.findings.push_back(std::move(finding));
      continue;
    }
    const std::optional<std::string> picture = PicturePath(reading, entry.name, place);
    if (!picture) continue;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    emoticon.texts = std::move(entry.texts);
  }
  return true;
}

}  // namespace emoconv
