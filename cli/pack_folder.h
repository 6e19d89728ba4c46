// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "packs/model/pack.h"
#include "packs/check/pack_check.h"

namespace emoconv::cli {

/// Writes a whole pack out: into the folder `dir` (made when missing; refused when it is a
/// link or holds anything), the list as `list_name` and every picture that the checked pack's
/// emoticons name, copied byte for byte under its flat name. Files are only ever created in
/// that folder, never replaced; on a failure, what was written is removed again. Gives false
/// with the message in `failure`.
bool WritePackFolder(const std::string& dir, const std::string& list_name, std::string_view list,
                     const CheckedPack& pack, const PackFiles& files, std::string& failure);

}  // namespace emoconv::cli
