// SPDX-License-Identifier: MIT
// Emoticons.plist, XML or binary: "Emoticons" maps each picture's file name to a dictionary
// whose "Equivalents" (or, in the oldest sets, "String Representations") lists its texts.
#include <absl/container/flat_hash_map.h>
#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/plist_depth.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {
namespace {

/// Far deeper than any emoticon set nests (four levels).
constexpr std::size_t kNestingLimit = 64;

using PlistPointer = std::unique_ptr<std::remove_pointer_t<plist_t>, void (*)(plist_t)>;

std::string StringOf(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return {};
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string text = value != nullptr ? value : "";
  std::free(value);
  return text;
}

/// The lines of the keys of the Emoticons dictionary in an XML property list, by their text:
/// where the set defines each emoticon.
absl::flat_hash_map<std::string, std::size_t> KeyLines(const XmlTree& tree) {
  absl::flat_hash_map<std::string, std::size_t> lines;
  const auto child_named = [&tree](const XmlTree::Element& parent, std::string_view name) {
    for (const std::size_t child : parent.children) {
      if (tree.elements[child].name == name) return &tree.elements[child];
    }
    return static_cast<const XmlTree::Element*>(nullptr);
  };
  const XmlTree::Element* root = child_named(tree.elements[0], "dict");
  if (root == nullptr) return lines;
  const std::vector<std::size_t>& entries = root->children;
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    const XmlTree::Element& key = tree.elements[entries[i]];
    const XmlTree::Element& value = tree.elements[entries[i + 1]];
    if (key.name != "key" || key.text != "Emoticons" || value.name != "dict") continue;
    for (const std::size_t child : value.children) {
      const XmlTree::Element& entry = tree.elements[child];
      if (entry.name == "key") lines.try_emplace(entry.text, entry.line);
    }
    break;
  }
  return lines;
}

}  // namespace

bool ReadAdiumPlist(const PackFiles& files, const std::string& file, PackReading& reading) {
  // The plist library recurses through the nesting, in time that grows with its square: the
  // nesting is bounded first, for XML by reading it with the pack's own XML reader, which
  // refuses entities too; that reader also tells the lines of the keys.
  absl::flat_hash_map<std::string, std::size_t> key_lines;
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return false;
  if (bytes->substr(0, 6) == "bplist") {
    if (!BinaryPlistNestingWithin(*bytes, kNestingLimit)) {
      return reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "property list");
    }
  } else if (const std::optional<XmlTree> tree = ParseXml(*bytes, file, reading)) {
    key_lines = KeyLines(*tree);
  } else {
    return false;
  }
  plist_t raw = nullptr;
  plist_from_memory(bytes->data(), static_cast<std::uint32_t>(bytes->size()), &raw);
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
    const std::string name = key;
    std::free(key);
    const auto line = key_lines.find(name);
    PackPlace place{file, line == key_lines.end() ? 0 : line->second, "key " + name};
    if (value == nullptr || plist_get_node_type(value) != PLIST_DICT) {
      PackFinding finding;
      finding.kind = PackFindingKind::kUnreadLine;
      finding.place = place;
      finding.detail = "no dictionary";
      reading.findings.push_back(std::move(finding));
      continue;
    }
    plist_t texts = plist_dict_get_item(value, "Equivalents");
    if (texts == nullptr) texts = plist_dict_get_item(value, "String Representations");
    const std::optional<std::string> picture = PicturePath(reading, name, place);
    if (!picture) continue;
    PackEmoticon& emoticon = reading.pack.emoticons.emplace_back();
    emoticon.picture = *picture;
    emoticon.place = std::move(place);
    if (texts != nullptr && plist_get_node_type(texts) == PLIST_ARRAY) {
      const std::uint32_t count = plist_array_get_size(texts);
      for (std::uint32_t i = 0; i < count; ++i) {
        emoticon.texts.push_back(StringOf(plist_array_get_item(texts, i)));
      }
    }
  }
  std::free(iterator);
  return true;
}

}  // namespace emoconv
