// SPDX-License-Identifier: MIT
// The messenger's list: three lines a text (the network value, the text, the picture's name),
// Windows-1250 with CR LF, as the converter writes it.
#include <string>
#include <vector>

#include "conversion/cp1250.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

std::string WriteList(const PlannedPack& pack, std::vector<WriteNote>&) {
  std::string list;
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    // Picture names are safe in Windows-1250 before any writer of the messenger's lists sees
    // them.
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

FormatWriter ZelvoWriter() { return {HoldsInCodePage, WriteList, false, false, true, true}; }

}  // namespace emoconv
