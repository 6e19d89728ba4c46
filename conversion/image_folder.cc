// SPDX-License-Identifier: MIT
#include "conversion/image_folder.h"

#include "conversion/cp1250.h"
#include "conversion/utf8.h"

namespace emoconv {
namespace {

// Letters are lowered byte by byte in Windows-1250, so Central European letters compare case-blind
// as ASCII ones do.
std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerCaseCp1250(c);
  return lower;
}

}  // namespace

ImageFolder::ImageFolder(const std::vector<std::string>& names,
                         std::unique_ptr<ImageInspector> inspector)
    : names_(names.begin(), names.end()), inspector_(std::move(inspector)) {
  for (const std::string& name : names_) {
    // Of names differing only in case, the lowest by byte order is kept, so "A.gif" wins over
    // "a.gif" whatever order the list gives them in.
    auto [entry, added] = by_lower_case_.try_emplace(LowerCase(name), name);
    if (!added && name < entry->second) entry->second = name;
  }
}

ImageFolder ImageFolder::OfStoredNames(const std::vector<std::string>& stored_names,
                                       std::unique_ptr<ImageInspector> inspector) {
  absl::flat_hash_set<std::string, TextHash, TextEqual> in_utf8;
  std::vector<std::string> own_bytes;
  // Names that are not valid UTF-8 are kept as their own bytes; valid ones are converted, and
  // those the code page cannot store are dropped.
  for (const std::string& stored : stored_names) {
    if (ShapeOfUtf8(stored) == Utf8Shape::kInvalid) {
      own_bytes.push_back(stored);
    } else if (std::optional<std::string> name = Utf8ToCp1250(stored)) {
      in_utf8.insert(std::move(*name));
    }
  }
  // The set collapses stored names that convert to the same 8-bit name.
  std::vector<std::string> names(in_utf8.begin(), in_utf8.end());
  names.insert(names.end(), own_bytes.begin(), own_bytes.end());
  ImageFolder folder(names, std::move(inspector));
  // A name stored both ways is opened in UTF-8.
  for (std::string& name : own_bytes) {
    // A name found both ways stays out of own_byte_names_, so Find reports it as stored in UTF-8.
    if (!in_utf8.contains(name)) folder.own_byte_names_.insert(std::move(name));
  }
  return folder;
}

ImageFolder::ImageFolder(FolderLookup lookup, std::unique_ptr<ImageInspector> inspector)
    : lookup_(std::move(lookup)), inspector_(std::move(inspector)) {}

ImageFolder::Stored ImageFolder::Find(std::string_view name) const {
  // Without a lookup, the answer comes from the name sets built when the folder was made.
  if (lookup_ == nullptr) {
    if (!names_.contains(name)) return Stored::kNot;
    return own_byte_names_.contains(name) ? Stored::kAsItsOwnBytes : Stored::kInUtf8;
  }
  const auto known = looked_up_.find(name);
  if (known != looked_up_.end()) return known->second;
  Stored stored = Stored::kNot;
  // The UTF-8 form is tried first; the raw bytes are tried only when they are not valid UTF-8
  // themselves.
  if (lookup_(Cp1250ToUtf8(name))) {
    stored = Stored::kInUtf8;
  } else if (ShapeOfUtf8(name) == Utf8Shape::kInvalid && lookup_(name)) {
    stored = Stored::kAsItsOwnBytes;
  }
  // Every answer, "not stored" included, is cached, so the lookup is asked about each name at most
  // once.
  looked_up_.emplace(std::string(name), stored);
  return stored;
}

bool ImageFolder::Holds(std::string_view name) const { return Find(name) != Stored::kNot; }

std::string ImageFolder::NameInOtherCase(std::string_view name) const {
  const auto found = by_lower_case_.find(LowerCase(name));
  // Gives an empty string when no name matches in any case; a name stored exactly as asked comes
  // back as itself.
  return found != by_lower_case_.end() ? found->second : std::string();
}

std::optional<ImageFile> ImageFolder::Inspect(std::string_view name) const {
  // Names stored only as their own bytes are never inspected.
  if (inspector_ == nullptr || Find(name) == Stored::kAsItsOwnBytes) return std::nullopt;
  const auto found = inspected_.find(name);
  if (found != inspected_.end()) return found->second;
  // Results are cached by name, so each file is opened at most once; the stored result is copied
  // out.
  return inspected_.emplace(std::string(name), inspector_->Inspect(name)).first->second;
}

}  // namespace emoconv
