// SPDX-License-Identifier: MIT
// An Adium emoticon set, `Emoticons.plist` (set version 1): Emoticons maps a picture's name to
// its Equivalents (the texts) and a Name. Written as an XML property list by libplist.
#include <plist/plist.h>

#include <memory>
#include <string>
#include <vector>

#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

struct PlistFree {
  void operator()(plist_t plist) const { plist_free(plist); }
};
struct XmlFree {
  void operator()(char* xml) const { plist_to_xml_free(xml); }
};

std::string WritePlist(const PlannedPack& pack, std::vector<WriteNote>&) {
  std::unique_ptr<void, PlistFree> root(plist_new_dict());
  plist_dict_set_item(root.get(), "AdiumSetVersion", plist_new_uint(1));
  plist_t emoticons = plist_new_dict();
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    plist_t entry = plist_new_dict();
    plist_t equivalents = plist_new_array();
    for (const std::string& text : emoticon.texts) {
      plist_array_append_item(equivalents, plist_new_string(text.c_str()));
    }
    plist_dict_set_item(entry, "Equivalents", equivalents);
    plist_dict_set_item(entry, "Name", plist_new_string(emoticon.texts.front().c_str()));
    plist_dict_set_item(emoticons, emoticon.file.c_str(), entry);
  }
  plist_dict_set_item(root.get(), "Emoticons", emoticons);
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  std::unique_ptr<char, XmlFree> owned(xml);
  return xml ? std::string(xml, length) : std::string();
}

}  // namespace

FormatWriter AdiumWriter() { return {HoldsAnyText, WritePlist, true, false, false}; }

}  // namespace emoconv
