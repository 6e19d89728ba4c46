// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"

namespace emoconv {

/// The deepest nesting of arrays and objects a pack's JSON may have; the servers' own files
/// nest four deep.
inline constexpr std::size_t kJsonDepthLimit = 64;

/// The definition file `file` parsed as JSON with nlohmann-json, within the bounds of every
/// definition file: `kPackDefinitionFileLimit` bytes, `kJsonDepthLimit` deep and
/// `kPackObjectLimit` values, checked in a first walk that keeps nothing, in time that grows
/// with the file's size. Gives nothing, with the failure in `reading`, when it cannot be read,
/// is broken or passes a bound.
std::optional<nlohmann::json> ReadJsonDefinition(const PackFiles& files, const std::string& file,
                                                 PackReading& reading);

/// The string `key` of the object `object`, or empty when it has none or another kind of value.
std::string JsonString(const nlohmann::json& object, const char* key);

}  // namespace emoconv
