// SPDX-License-Identifier: MIT
// A phpBB smiley pack, `.pak`: a line a text, six quoted fields, each followed by a comma:
// picture, width, height, shown on the posting page, emotion, code. phpBB takes a field up to
// the first quote followed by a comma and strips backslashes from it, as it added them.
#include <string>
#include <string_view>
#include <vector>

#include "conversion/utf8.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

// phpBB keeps a smiley's code and emotion in 50 characters.
constexpr std::size_t kLongestCode = 50;

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t length = ReadUtf8Char(text, at).length;
    at += length == 0 ? 1 : length;
  }
  return count;
}

bool PhpbbHolds(std::string_view text, WriteNote& note) {
  if (text.find("',") != std::string_view::npos) {
    note.kind = WriteNoteKind::kQuoteBeforeComma;
    return false;
  }
  if (CharacterCount(text) > kLongestCode) {
    note.kind = WriteNoteKind::kTextTooLong;
    note.number = kLongestCode;
    return false;
  }
  return true;
}

std::string Field(std::string_view value) {
  std::string field = "'";
  for (const char c : value) {
    if (c == '\'' || c == '\\') field += '\\';
    field += c;
  }
  return field + "', ";
}

// The emotion is the picture's name without its extension, cut to what phpBB keeps.
std::string Emotion(const std::string& file) {
  std::string emotion = file.substr(0, file.rfind('.'));
  std::size_t keep = 0;
  for (std::size_t count = 0; keep < emotion.size() && count < kLongestCode; ++count) {
    const std::size_t length = ReadUtf8Char(emotion, keep).length;
    keep += length == 0 ? 1 : length;
  }
  emotion.resize(keep);
  return emotion.empty() ? file : emotion;
}

std::string WritePak(const PlannedPack& pack, std::vector<WriteNote>&) {
  std::string pak;
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    const std::string picture = Field(emoticon.file) +
                                Field(std::to_string(emoticon.picture.width)) +
                                Field(std::to_string(emoticon.picture.height));
    const std::string emotion = Field(Emotion(emoticon.file));
    bool first = true;
    for (const std::string& text : emoticon.texts) {
      // Only the first text of a picture is offered on the posting page.
      pak += picture + Field(first && !emoticon.hidden ? "1" : "0") + emotion + Field(text);
      pak.pop_back();
      pak += '\n';
      first = false;
    }
  }
  return pak;
}

}  // namespace

FormatWriter PhpbbWriter() { return {PhpbbHolds, WritePak, false, true, false}; }

}  // namespace emoconv
