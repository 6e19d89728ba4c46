// SPDX-License-Identifier: MIT
// The messenger's list: three lines a text (the network value, the text, the picture's name),
// Windows-1250 with CR LF, as the converter writes it.
#include <string>
#include <vector>

#include "conversion/cp1250.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

std::string WriteList(const PlannedPack& pack, std::vector<WriteNote>&,
                      std::vector<std::size_t>& first_lines) {
  std::string list;
  std::size_t line = 1;
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    first_lines.push_back(line);
    line += 3 * emoticon.texts.size();
    // Picture names are made Windows-1250 text before any writer sees them.
    const std::string file = Utf8ToCp1250(emoticon.file).value_or(std::string());
    for (const std::string& text : emoticon.texts) {
      list += pack.network_value + "\r\n";
      list += Utf8ToCp1250(text).value_or(std::string()) + "\r\n";
      list += file + "\r\n";
    }
  }
  return list;
}

}  // namespace

FormatWriter ZelvoWriter() { return {HoldsInCodePage, WriteList, false, false, true}; }

}  // namespace emoconv
