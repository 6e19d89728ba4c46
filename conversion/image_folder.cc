// SPDX-License-Identifier: MIT
#include "conversion/image_folder.h"

#include "conversion/cp1250.h"

namespace emoconv {
namespace {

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
    auto [entry, added] = by_lower_case_.try_emplace(LowerCase(name), name);
    if (!added && name < entry->second) entry->second = name;
  }
}

bool ImageFolder::Holds(std::string_view name) const { return names_.contains(name); }

std::string ImageFolder::NameInOtherCase(std::string_view name) const {
  const auto found = by_lower_case_.find(LowerCase(name));
  return found != by_lower_case_.end() ? found->second : std::string();
}

std::optional<ImageFile> ImageFolder::Inspect(std::string_view name) const {
  if (inspector_ == nullptr) return std::nullopt;
  const auto found = inspected_.find(name);
  if (found != inspected_.end()) return found->second;
  return inspected_.emplace(std::string(name), inspector_->Inspect(name)).first->second;
}

}  // namespace emoconv
