// SPDX-License-Identifier: MIT
// The check of a pack as read: what is dropped and named, the summary, the lists written from
// it with their flat picture names, and the messenger's list back into a definition list and
// forward again.
#include "packs/check/pack_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "conversion/emoticon_converter.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"
#include "packs/pipeline/pack_export.h"
#include "packs/readers/pack_readers.h"
#include "tests/pack_fixtures.h"

namespace emoconv {
namespace {

using pack_test::MemoryFiles;

/// Calls every picture that begins with "GIF" a GIF, the rest no picture.
class StandInInspector : public PictureBytesInspector {
 public:
  // Any bytes that start with "GIF" come back as a 1×1 "gif" picture, and everything else as not a
  // picture. Each call adds one to `opened`, which lets a test count how often the check opens a
  // picture. `substr(0, 3)` also works on bytes shorter than three, so "GIF" only matches a real
  // prefix.
  ImageFile Inspect(std::string_view bytes) override {
    ++opened;
    if (bytes.substr(0, 3) == "GIF") return {ImageFile::State::kPicture, "gif", {}, 1, 1};
    return {ImageFile::State::kNotAPicture, {}, {}};
  }
  // Counts calls to Inspect; the first test expects 4 for five distinct picture names, one of them
  // missing.
  int opened = 0;
};

// Each emoticon gets the file "theme" and the given line, so a test can find its findings by line
// alone.
PackEmoticon Emoticon(std::string picture, std::vector<std::string> texts, std::size_t line) {
  PackEmoticon emoticon;
  emoticon.picture = std::move(picture);
  emoticon.texts = std::move(texts);
  emoticon.place = {"theme", line, {}};
  return emoticon;
}

/// The list `format` writes of `pack` alone, without its pictures.
WrittenPack ListOf(const Pack& pack, PackFormat format, const PackFiles& files) {
  // Without pictures, `files.at(0)` of the result is the list itself.
  WriteSettings settings;
  settings.with_pictures = false;
  return WriteFormat(pack, format, files, settings);
}

// Keeps the findings in the order the check produced them, so one comparison covers kind, place
// and order together.
std::vector<std::pair<PackFindingKind, std::size_t>> KindsAndLines(const CheckedPack& pack) {
  std::vector<std::pair<PackFindingKind, std::size_t>> out;
  for (const PackFinding& finding : pack.findings)
    out.emplace_back(finding.kind, finding.place.line);
  return out;
}

TEST(PackCheck, DropsWhatTheListCannotHoldAndNamesEach) {
  PackReading reading;
  reading.pack.emoticons = {
      Emoticon("smile.gif", {":)", "\xF0\x9F\x98\x80", "", ":-\"", ":\xC5\xBC"}, 1),
      Emoticon("wink.gif", {";)", ":)", "a\nb"}, 2),
      Emoticon("emoji.gif", {"\xE4\xB8\xAD"}, 3),
      Emoticon("gone.gif", {":("}, 4),
      Emoticon("smile.gif", {":)"}, 5),  // the same text for the same picture: nothing lost
      Emoticon("junk.gif", {":j"}, 6),
  };
  const MemoryFiles files({{"smile.gif", "GIF89a"},
                           {"wink.gif", "GIF89a"},
                           {"emoji.gif", "GIF89a"},
                           {"junk.gif", "junk"}});
  StandInInspector inspector;
  PackCheckOptions options;
  options.inspector = &inspector;
  const CheckedPack checked = CheckPack(reading, files, options);

  using K = PackFindingKind;
  // The order follows the emoticons, and within one emoticon its texts, then its picture.
  const std::vector<std::pair<K, std::size_t>> expected = {
      {K::kTextNotStorable, 1},          {K::kEmptyText, 1},       {K::kRepeatedText, 2},
      {K::kTextWithControlCharacter, 2}, {K::kTextNotStorable, 3}, {K::kPictureWithoutText, 3},
      {K::kMissingPicture, 4},           {K::kPictureProblem, 6},
  };
  EXPECT_EQ(KindsAndLines(checked), expected);
  EXPECT_EQ(checked.findings[0].text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(checked.findings[0].picture, "smile.gif");
  EXPECT_EQ(checked.findings[2].text, ":)");
  // A repeated text names the picture that first held it in `detail` and that first place in
  // `first`.
  EXPECT_EQ(checked.findings[2].detail, "smile.gif");  // the first definition wins
  EXPECT_EQ(checked.findings[2].first.line, 1u);
  // `problem` carries the inspector's verdict as a FindingKind number.
  EXPECT_EQ(checked.findings[7].problem, static_cast<int>(FindingKind::kNotAPicture));
  EXPECT_EQ(inspector.opened, 4);  // each picture once, the missing one never

  const PackSummary& summary = checked.summary;
  EXPECT_EQ(summary.emoticons, 6u);
  // Texts are counted as read, before dropping: 5 + 3 + 1 + 1 + 1 + 1 = 12. Pictures are distinct
  // names: smile, wink, emoji, gone and junk make 5.
  EXPECT_EQ(summary.texts, 12u);
  EXPECT_EQ(summary.pictures, 5u);
  EXPECT_EQ(summary.texts_dropped, 5u);
  // Only emoji.gif's emoticon is dropped, because none of its texts survive. The missing and junk
  // pictures keep theirs.
  EXPECT_EQ(summary.emoticons_dropped, 1u);
  EXPECT_EQ(summary.pictures_missing, 1u);

  // ":-\"" cannot stand in a definition list, but reaches the messenger's list.
  EXPECT_EQ(ListOf(checked.pack, PackFormat::kZelvo, files).files.at(0).bytes,
            "-1\r\n:)\r\nsmile.gif\r\n-1\r\n:-\"\r\nsmile.gif\r\n-1\r\n:\xBF\r\nsmile.gif\r\n"
            "-1\r\n;)\r\nwink.gif\r\n-1\r\n:(\r\ngone.gif\r\n-1\r\n:j\r\njunk.gif\r\n");
}

// With `leave_out_missing`, gone.gif's emoticon leaves the pack, and its one text counts as
// dropped. The finding still explains why in `detail`.
TEST(PackCheck, LeavesOutEmoticonsOfMissingPicturesForAFolder) {
  PackReading reading;
  reading.pack.emoticons = {Emoticon("gone.gif", {":("}, 1), Emoticon("a.gif", {":a"}, 2)};
  const MemoryFiles files(std::map<std::string, std::string>{{"a.gif", "GIF89a"}});
  PackCheckOptions options;
  options.leave_out_missing = true;
  const CheckedPack checked = CheckPack(reading, files, options);
  ASSERT_EQ(checked.pack.emoticons.size(), 1u);
  EXPECT_EQ(checked.pack.emoticons[0].picture, "a.gif");
  EXPECT_EQ(checked.summary.emoticons_dropped, 1u);
  EXPECT_EQ(checked.summary.texts_dropped, 1u);
  EXPECT_FALSE(checked.findings.at(0).detail.empty());
}

// What the check keeps of an emoticon, it keeps whole: only the texts are checked and dropped.
TEST(PackCheck, KeepsEverythingElseAnEmoticonCarries) {
  // Only "\x1B" is dropped; every other field must come through unchanged.
  PackReading reading;
  PackEmoticon blob = Emoticon("blob.png", {":blob:", "\x1B"}, 3);
  blob.hidden = true;
  blob.category = "Blobs";
  blob.keywords = {"happy", "round"};
  blob.license = "CC-BY-4.0";
  reading.pack.emoticons = {blob};
  const MemoryFiles files(std::map<std::string, std::string>{{"blob.png", "png"}});
  const CheckedPack checked = CheckPack(reading, files, PackCheckOptions{});
  ASSERT_EQ(checked.pack.emoticons.size(), 1u);
  const PackEmoticon& kept = checked.pack.emoticons[0];
  EXPECT_EQ(kept.texts, std::vector<std::string>{":blob:"});
  EXPECT_EQ(kept.place.line, 3u);
  EXPECT_TRUE(kept.hidden);
  EXPECT_EQ(kept.category, "Blobs");
  EXPECT_EQ(kept.keywords, (std::vector<std::string>{"happy", "round"}));
  EXPECT_EQ(kept.license, "CC-BY-4.0");
}

// The reader already left one emoticon out for its path. The summary counts it among the emoticons
// read (1 + 1 = 2) and among those dropped, while the pack holds only the one kept.
TEST(PackCheck, CountsEmoticonsTheReaderLeftOutForPicturesOutsideThePack) {
  PackReading reading;
  reading.pack.emoticons = {Emoticon("a.gif", {":a"}, 1)};
  PackFinding outside;
  outside.kind = PackFindingKind::kPictureOutsidePack;
  outside.picture = "../../etc/passwd";
  outside.place = {"theme", 2, {}};
  reading.findings = {outside};
  const MemoryFiles files(std::map<std::string, std::string>{{"a.gif", "GIF89a"}});
  const CheckedPack checked = CheckPack(reading, files, PackCheckOptions());
  EXPECT_EQ(checked.summary.emoticons, 2u);
  EXPECT_EQ(checked.summary.emoticons_dropped, 1u);
  EXPECT_EQ(checked.pack.emoticons.size(), 1u);
}

// Each picture keeps only its last name part. A clash takes "-2" before the extension: "A.GIF"
// against "a.gif" ignoring case, and "emotki.lst" against the list's own name. The too-long stem
// is cut to 56 characters.
TEST(MessengersLists, GiveFlatNamesTheMessengerCanUseAndNameEachRenaming) {
  Pack pack;
  pack.emoticons = {
      Emoticon("Set/a.gif", {"1"}, 1),
      Emoticon("Set/sub/A.GIF", {"2"}, 2),                     // clashes in letter case
      Emoticon("Set/\xC5\xBC\xF0\x9F\x98\x80.gif", {"3"}, 3),  // the emoji cannot stay
      Emoticon("Set/emotki.lst", {"4"}, 4),                    // the list's own name
      Emoticon("Set/a.gif", {"5"}, 5),                         // the same picture: the same name
      Emoticon("Set/" + std::string(300, 'L') + ".gif", {"6"}, 6),  // no file system holds it
  };
  const MemoryFiles files;
  // No pictures are present, since names are planned without reading any bytes.
  const WrittenPack written = ListOf(pack, PackFormat::kZelvo, files);
  std::vector<std::string> names;
  for (const WrittenEmoticon& emoticon : written.written) names.push_back(emoticon.file);
  const std::vector<std::string> expected = {
      "a.gif", "A-2.GIF", "\xC5\xBC_.gif", "emotki-2.lst", "a.gif", std::string(56, 'L') + ".gif"};
  EXPECT_EQ(names, expected);
  // Only the four names that differ from the picture's own last name part get a note.
  std::vector<std::string> renamed;
  for (const WriteNote& note : written.notes) {
    if (note.kind == WriteNoteKind::kPictureRenamed) renamed.push_back(note.new_name);
  }
  // "Set/a.gif" is "a.gif" as the definition file in "Set" names it: no renaming.
  EXPECT_EQ(renamed, (std::vector<std::string>{"A-2.GIF", "\xC5\xBC_.gif", "emotki-2.lst",
                                               std::string(56, 'L') + ".gif"}));
  // The definition list names every picture alike, and the list names them in its code page.
  std::vector<std::string> definition_names;
  // Both formats share one naming, so a pack written both ways points at the same files.
  for (const WrittenEmoticon& emoticon : ListOf(pack, PackFormat::kDefinitions, files).written) {
    definition_names.push_back(emoticon.file);
  }
  EXPECT_EQ(definition_names, expected);
  // In the messenger's list, the two-byte "ż" of the name becomes a single byte in the list's code
  // page.
  EXPECT_NE(written.files.at(0).bytes.find("\r\n\xBF_.gif\r\n"), std::string::npos);
}

// A definition list line is "text","picture", so a text holding a comma or quote is left out with
// a note. "~x~" and ":]" pass. A comma in a picture name becomes '_' instead, as in "b_c.gif".
TEST(DefinitionListOfPack, NamesEveryTextItCannotExpress) {
  Pack pack;
  pack.emoticons = {Emoticon("a.gif", {":)", "x,y", ":-\"", "~x~", ":]"}, 1),
                    Emoticon("b,c.gif", {"b"}, 2), Emoticon("d.gif", {"d"}, 3)};
  const MemoryFiles files;
  const WrittenPack written = ListOf(pack, PackFormat::kDefinitions, files);
  EXPECT_EQ(written.files.at(0).bytes,
            "\":)\",\"a.gif\"\r\n\"~x~\",\"a.gif\"\r\n\":]\",\"a.gif\"\r\n\"b\",\"b_c.gif\"\r\n"
            "\"d\",\"d.gif\"\r\n");
  std::vector<std::string> left_out;
  for (const WriteNote& note : written.notes) {
    if (note.kind == WriteNoteKind::kCommaOrQuote) left_out.push_back(note.text);
  }
  EXPECT_EQ(left_out, (std::vector<std::string>{"x,y", ":-\""}));
  // Where each emoticon begins, for the window's marks of a list it made.
  std::vector<std::size_t> lines;
  for (const WrittenEmoticon& emoticon : written.written) lines.push_back(emoticon.line);
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 4, 5}));
}

// Texts keep their order even when usmiech.gif comes back after other pictures. The list names one
// picture in a single byte while the files hold it under a two-byte name, so reading has to
// convert the list's code page to find it.
TEST(MessengerListRoundTrip, BackIntoADefinitionListAndForwardIsByteIdentical) {
  const std::string list =
      "-1\r\n:)\r\nusmiech.gif\r\n-1\r\n:-)\r\nusmiech.gif\r\n-1\r\n~tylda~\r\nusmiech.gif\r\n"
      "-1\r\n;)\r\noczko.gif\r\n-1\r\n:\xB9\r\n\xB9.gif\r\n-1\r\n:D\r\nusmiech.gif\r\n"
      "-1\r\n(x\r\nx.gif\r\n-1\r\nx)\r\nx.gif\r\n";
  const MemoryFiles files({{"emotki.lst", list},
                           {"usmiech.gif", "GIF"},
                           {"oczko.gif", "GIF"},
                           {"\xC4\x85.gif", "GIF"},
                           {"x.gif", "GIF"}});
  PackReading reading;
  ASSERT_TRUE(ReadMessengerList(files, "emotki.lst", reading));
  // Empty options. No finding means every picture was found and every text kept.
  const CheckedPack checked = CheckPack(reading, files, {});
  const std::string definitions =
      ListOf(checked.pack, PackFormat::kDefinitions, files).files.at(0).bytes;
  EXPECT_TRUE(checked.findings.empty());

  OutputLines forward;
  // Converting the definition list with "-1" must rebuild the original list byte for byte.
  ConvertLines(SplitIntoLines(definitions), "-1", forward);
  EXPECT_EQ(std::string(forward.text()), list);
}

}  // namespace
}  // namespace emoconv
