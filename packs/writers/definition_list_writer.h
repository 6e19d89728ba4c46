// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "packs/check/pack_check.h"
#include "packs/model/pack_reading.h"

namespace emoconv {

/// The definition list of a checked pack (Windows-1250, CR LF after each line) that converts
/// into the same records: one group line an emoticon, or a plain line for one text. A text
/// that a definition list cannot hold (a comma, a double quote) is left out with a finding in
/// `findings`, and so is an emoticon whose picture's name holds one. A text with a tilde gets
/// a plain line of its own, as a group drops the tildes of its first and last text.
std::string DefinitionListOf(const CheckedPack& pack, const Pack& source,
                             std::vector<PackFinding>& findings);

}  // namespace emoconv
