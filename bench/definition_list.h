// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace emoconv::bench {

/// A definition list of `line_count` CR LF lines: plain lines, groups followed by one image
/// field, and groups followed by two file name fields, always in the same order. With
/// `distinct_lines` 0 every text differs; otherwise the lines repeat the texts (and image
/// names) of the first `distinct_lines` lines over and over, as in packs merged together.
std::string MakeDefinitionList(std::size_t line_count, std::size_t distinct_lines = 0);

}  // namespace emoconv::bench
