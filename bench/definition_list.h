#pragma once

#include <cstddef>
#include <string>

namespace emoconv::bench {

/// A definition list of `line_count` CR LF lines: plain lines, groups followed by one image
/// field, and groups followed by two file name fields, always in the same order.
std::string MakeDefinitionList(std::size_t line_count);

}  // namespace emoconv::bench
