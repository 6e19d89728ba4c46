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

ImageFolder::ImageFolder(const std::vector<std::string>& names)
    : names_(names.begin(), names.end()) {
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

}  // namespace emoconv
