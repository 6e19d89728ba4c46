// SPDX-License-Identifier: MIT
// Emoticons.plist, XML or binary: "Emoticons" maps each picture's file name to a dictionary
// whose "Equivalents" (or, in the oldest sets, "String Representations") lists its texts.
// An XML list is read from the pack's own XML tree, which refuses entities and bounds the
// nesting and the elements; the plist library, whose XML reader looks every key of a
// dictionary up among those before it (hours for a hostile list of 16 MiB), reads binary lists
// only, once they are known to stay within bounds.
#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/plist_depth.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {
namespace {

/// Far deeper than any emoticon set nests (four levels).
constexpr std::size_t kNestingLimit = 64;

constexpr const char* kTextKeys[] = {"Equivalents", "String Representations"};

using PlistPointer = std::unique_ptr<std::remove_pointer_t<plist_t>, void (*)(plist_t)>;

/// One entry of the Emoticons dictionary: its key, the line of the key (0 in a binary list) and
/// its texts, or nothing when its value is no dictionary.
struct Entry {
  std::string name;
  std::size_t line = 0;
  std::optional<std::vector<std::string>> texts;
};

void AddEntry(PackReading& reading, const std::string& file, Entry entry) {
  PackPlace place{file, entry.line, "key " + entry.name};
  if (!entry.texts) {
    PackFinding finding;
    finding.kind = PackFindingKind::kUnreadLine;
    finding.place = std::move(place);
    finding.detail = "no dictionary";
    reading.findings.push_back(std::move(finding));
    return;
  }
  const std::optional<std::string> picture = PicturePath(reading, entry.name, place);
  if (!picture) return;
  PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
  emoticon.picture = *picture;
  emoticon.place = std::move(place);
  emoticon.texts = std::move(*entry.texts);
}

// An XML property list.

using XmlElement = XmlTree::Element;
using XmlItems = std::vector<std::pair<const XmlElement*, const XmlElement*>>;

/// The keys and values of the XML dictionary `dict`; nothing when its children are not keys
/// each followed by a value.
std::optional<XmlItems> DictItems(const XmlTree& tree, const XmlElement& dict) {
  XmlItems items;
  const std::vector<std::size_t>& children = dict.children;
  for (std::size_t i = 0; i < children.size(); i += 2) {
    const XmlElement& key = tree.elements[children[i]];
    if (key.name != "key" || i + 1 == children.size()) return std::nullopt;
    items.emplace_back(&key, &tree.elements[children[i + 1]]);
  }
  return items;
}

const XmlElement* DictValue(const XmlItems& items, std::string_view key) {
  for (const auto& [name, value] : items) {
    if (name->text == key) return value;
  }
  return nullptr;
}

/// The texts of an emoticon's XML dictionary `dict`: every item of its first list of texts, an
/// item that is no string as an empty text.
std::optional<std::vector<std::string>> XmlTexts(const XmlTree& tree, const XmlElement& dict) {
  if (dict.name != "dict") return std::nullopt;
  std::vector<std::string> texts;
  const std::optional<XmlItems> items = DictItems(tree, dict);
  if (!items) return texts;
  const XmlElement* list = nullptr;
  for (const char* key : kTextKeys) {
    if (list == nullptr) list = DictValue(*items, key);
  }
  if (list == nullptr || list->name != "array") return texts;
  for (const std::size_t child : list->children) {
    const XmlElement& item = tree.elements[child];
    texts.push_back(item.name == "string" ? item.text : std::string());
  }
  return texts;
}

bool ReadXmlPlist(const XmlTree& tree, const std::string& file, PackReading& reading) {
  const XmlElement* top = &tree.elements[0];
  if (top->name == "plist") {
    top = top->children.empty() ? nullptr : &tree.elements[top->children[0]];
  }
  const std::optional<XmlItems> root =
      top != nullptr && top->name == "dict" ? DictItems(tree, *top) : std::nullopt;
  if (!root) return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "property list");
  const XmlElement* emoticons = DictValue(*root, "Emoticons");
  const std::optional<XmlItems> items = emoticons != nullptr && emoticons->name == "dict"
                                            ? DictItems(tree, *emoticons)
                                            : std::nullopt;
  if (!items) {
    return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "no Emoticons dictionary");
  }
  for (const auto& [key, value] : *items) {
    AddEntry(reading, file, {key->text, key->line, XmlTexts(tree, *value)});
  }
  return true;
}

// A binary property list, through the plist library.

std::string StringOf(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return {};
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string text = value != nullptr ? value : "";
  std::free(value);
  return text;
}

std::optional<std::vector<std::string>> PlistTexts(plist_t dict) {
  if (dict == nullptr || plist_get_node_type(dict) != PLIST_DICT) return std::nullopt;
  std::vector<std::string> texts;
  plist_t list = nullptr;
  for (const char* key : kTextKeys) {
    if (list == nullptr) list = plist_dict_get_item(dict, key);
  }
  if (list == nullptr || plist_get_node_type(list) != PLIST_ARRAY) return texts;
  const std::uint32_t count = plist_array_get_size(list);
  for (std::uint32_t i = 0; i < count; ++i)
    texts.push_back(StringOf(plist_array_get_item(list, i)));
  return texts;
}

bool ReadBinaryPlist(const std::string& bytes, const std::string& file, PackReading& reading) {
  if (!BinaryPlistWithin(bytes, {kNestingLimit, kPackObjectLimit, kPackDefinitionFileLimit})) {
    return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "property list");
  }
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
  const PlistPointer root(raw, &plist_free);
  if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
    return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "property list");
  }
  const plist_t emoticons = plist_dict_get_item(root.get(), "Emoticons");
  if (emoticons == nullptr || plist_get_node_type(emoticons) != PLIST_DICT) {
    return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "no Emoticons dictionary");
  }
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(emoticons, &iterator);
  while (iterator != nullptr) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(emoticons, iterator, &key, &value);
    if (key == nullptr) break;
    Entry entry{key, 0, PlistTexts(value)};
    std::free(key);
    AddEntry(reading, file, std::move(entry));
  }
  std::free(iterator);
  return true;
}

}  // namespace

bool ReadAdiumPlist(const PackFiles& files, const std::string& file, PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return false;
  if (bytes->substr(0, 6) == "bplist") return ReadBinaryPlist(*bytes, file, reading);
  const std::optional<XmlTree> tree = ParseXml(*bytes, file, reading);
  return tree && ReadXmlPlist(*tree, file, reading);
}

}  // namespace emoconv
