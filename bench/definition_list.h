#pragma once

#include <cstddef>
#include <string>

namespace emoconv::bench {

/// A definition list of `line_count` CR LF lines: plain lines, groups followed by one image
/// field, and groups followed by two file name fields, always in the same order.
std::string MakeDefinitionList(std::size_t line_count);

}  // namespace emoconv::bench

namespace emoconv::bench {

/// A definition list of `line_count` CR LF lines made of one pack of `pack_lines` lines (as
/// `MakeDefinitionList` makes them) over and over, as merged packs are: every text of the list
/// is defined `line_count / pack_lines` times or so.
std::string MakeRepeatedList(std::size_t line_count, std::size_t pack_lines);

}  // namespace emoconv::bench
