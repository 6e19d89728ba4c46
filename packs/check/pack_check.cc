// SPDX-License-Identifier: MIT
#include "packs/check/pack_check.h"

#include <absl/container/flat_hash_map.h>

#include <optional>

#include "conversion/control_characters.h"
#include "conversion/cp1250.h"

namespace emoconv {
namespace {

// Checks a pack as read and builds what reaches the messenger's list. CheckPack makes one Checker,
// whose Run walks the emoticons in the pack's order. For each emoticon it tests the picture name,
// then passes each text through KeepText, which tells texts apart by their Windows-1250 bytes in
// `first_`. StateOf then reads and inspects each distinct picture once, caching the result in
// `pictures_`, so a picture's findings are added only at the first emoticon that names it. Kept
// emoticons and their source indices collect in `checked_`, and FindingsByEmoticon later maps
// findings back to emoticons by picture name.
struct FirstDefinition {
  std::string picture;
  PackPlace place;
};

/// What the pack and the inspector say about one picture, asked once.
struct PictureState {
  // Stays false only when the read gives kMissing; every other field then keeps its default.
  bool found = false;
  // Set when the read fails or is too large, or by the inspector's verdict; left empty when no
  // inspector is given.
  std::optional<FindingKind> problem;
  std::string detail;
  int error = 0;  ///< the system's errno, where `detail` is its wording
};

// Run moves `checked_` out, so each Checker gives one result, and the references it keeps must
// outlive it, as CheckPack's temporary does.
class Checker {
 public:
  Checker(const PackReading& reading, const PackFiles& files, const PackCheckOptions& options)
      : reading_(reading), files_(files), options_(options) {}

  CheckedPack Run() {
    // The reader's findings come first, so the check's own findings follow them in the pack's
    // order.
    checked_.findings = reading_.findings;
    const std::vector<PackEmoticon>& emoticons = reading_.pack.emoticons;
    // Counts start from the emoticons the reader kept: 10 read plus 2 kPictureOutsidePack findings
    // give emoticons 12 and emoticons_dropped 2.
    checked_.summary.emoticons = emoticons.size();
    // An emoticon whose picture leads out of the pack never reached the pack: its reader left
    // it out, and it counts as one left out.
    for (const PackFinding& finding : reading_.findings) {
      if (finding.kind != PackFindingKind::kPictureOutsidePack) continue;
      ++checked_.summary.emoticons;
      ++checked_.summary.emoticons_dropped;
    }
    checked_.pack.format = reading_.pack.format;
    checked_.pack.info = reading_.pack.info;
    // Going in index order makes the earliest emoticon own a text's first definition and a
    // picture's findings.
    for (std::size_t i = 0; i < emoticons.size(); ++i) Check(i);
    // Names refused by PictureNameUsable never reach StateOf, so they are not counted here.
    checked_.summary.pictures = pictures_.size();
    return std::move(checked_);
  }

 private:
  // The returned reference is only good until the next Add, since emplace_back may move the
  // vector.
  PackFinding& Add(PackFindingKind kind, const PackEmoticon& emoticon) {
    PackFinding& finding = checked_.findings.emplace_back();
    finding.kind = kind;
    finding.place = emoticon.place;
    finding.picture = emoticon.picture;
    return finding;
  }

  // try_emplace inserts a default state the first time a name is asked, and `first_time` tells the
  // caller to add the picture's findings then; later calls return the cached state without reading
  // again.
  const PictureState& StateOf(const PackEmoticon& emoticon, bool& first_time) {
    const auto [found, fresh] = pictures_.try_emplace(emoticon.picture);
    first_time = fresh;
    if (!fresh) return found->second;
    PictureState& state = found->second;
    PackFiles::Read read = files_.ReadFile(emoticon.picture, kPackPictureLimit);
    switch (read.result) {
      case PackFiles::Read::Result::kMissing:
        return state;
      case PackFiles::Read::Result::kTooLarge:
        state.found = true;
        state.problem = FindingKind::kUnreadableImage;
        state.detail = std::string(kImageLargerThanRead);
        return state;
      case PackFiles::Read::Result::kFailed:
        state.found = true;
        state.problem = FindingKind::kUnreadableImage;
        state.detail = read.reason;
        state.error = read.error;
        return state;
      case PackFiles::Read::Result::kRead:
        state.found = true;
        break;
    }
    // Without an inspector, a read picture is only known to exist, and `problem` stays empty.
    if (options_.inspector != nullptr) {
      const ImageFile file = options_.inspector->Inspect(read.bytes);
      state.problem = FindingOfImage(emoticon.picture, file);
      // An unreadable file keeps the inspector's reason; otherwise `detail` holds the format name
      // it found.
      state.detail = file.state == ImageFile::State::kUnreadable ? file.reason : file.format;
      state.error = file.error;
    }
    return state;
  }

  /// Whether the emoticon's picture name is one that can be written and shown; when it is not,
  /// the emoticon is left out with a finding, and its picture is never looked for.
  bool PictureNameUsable(const PackEmoticon& emoticon) {
    const TextFault fault = FirstTextFault(emoticon.picture);
    if (fault.kind == TextFault::Kind::kNone) return true;
    PackFinding& finding = Add(PackFindingKind::kUnusablePictureName, emoticon);
    // Only a control character gets a detail; a name that is no UTF-8 leaves `detail` empty, as
    // kUnusablePictureName expects.
    if (fault.kind == TextFault::Kind::kControlCharacter) {
      finding.detail = EscapedCharacter(fault.character);
    }
    // The dropped emoticon's texts are counted both in and out.
    checked_.summary.texts += emoticon.texts.size();
    checked_.summary.texts_dropped += emoticon.texts.size();
    ++checked_.summary.emoticons_dropped;
    return false;
  }

  void Check(std::size_t index) {
    const PackEmoticon& emoticon = reading_.pack.emoticons[index];
    if (!PictureNameUsable(emoticon)) return;
    // Everything the pack says of the emoticon goes on; only its texts are checked one by one.
    PackEmoticon out = emoticon;
    out.texts.clear();
    std::size_t repeated_here = 0;  // texts this picture already has from an earlier place
    for (const std::string& text : emoticon.texts) {
      ++checked_.summary.texts;
      switch (KeepText(emoticon, text, out.texts)) {
        case Kept::kYes:
          break;
        case Kept::kAlreadyThere:
          ++repeated_here;
          break;
        case Kept::kNo:
          ++checked_.summary.texts_dropped;
          break;
      }
    }
    bool first_time = false;
    const PictureState& state = StateOf(emoticon, first_time);
    // Both picture findings depend on `first_time`, so each is given once per picture name,
    // whatever the number of emoticons that share it.
    if (first_time && !state.found) {
      Add(PackFindingKind::kMissingPicture, emoticon).detail =
          options_.leave_out_missing ? "left out" : "";
      ++checked_.summary.pictures_missing;
    }
    if (first_time && state.problem) {
      PackFinding& finding = Add(PackFindingKind::kPictureProblem, emoticon);
      finding.problem = static_cast<int>(*state.problem);
      finding.detail = state.detail;
      finding.error = state.error;
    }
    // Every text of this emoticon was already given to the same picture earlier, so nothing is
    // lost: it ends here with no finding and without counting as dropped. Two records for a.gif,
    // each with ":)", end the second here.
    if (out.texts.empty() && repeated_here > 0) return;
    if (out.texts.empty()) {
      Add(PackFindingKind::kPictureWithoutText, emoticon);
      ++checked_.summary.emoticons_dropped;
      return;
    }
    // The missing-picture finding was added above either way; here its emoticon and kept texts are
    // counted out.
    if (!state.found && options_.leave_out_missing) {
      ++checked_.summary.emoticons_dropped;
      checked_.summary.texts_dropped += out.texts.size();
      return;
    }
    checked_.pack.emoticons.push_back(std::move(out));
    checked_.sources.push_back(index);
  }

  // kAlreadyThere differs from kNo in that it loses nothing and adds no finding or dropped count.
  enum class Kept { kYes, kAlreadyThere, kNo };

  /// Whether `text` of `emoticon` goes into the list; when it does, it is appended to `texts`.
  Kept KeepText(const PackEmoticon& emoticon, const std::string& text,
                std::vector<std::string>& texts) {
    // An empty text is refused before FirstTextFault is asked.
    if (text.empty()) {
      Add(PackFindingKind::kEmptyText, emoticon);
      return Kept::kNo;
    }
    const TextFault fault = FirstTextFault(text);
    if (fault.kind == TextFault::Kind::kNotUtf8) {
      Add(PackFindingKind::kTextNotUtf8, emoticon).text = text;
      return Kept::kNo;
    }
    if (fault.kind == TextFault::Kind::kControlCharacter) {
      PackFinding& finding = Add(PackFindingKind::kTextWithControlCharacter, emoticon);
      finding.text = text;
      finding.detail = EscapedCharacter(fault.character);
      return Kept::kNo;
    }
    // No value means some character has no Windows-1250 form.
    std::optional<std::string> bytes = Utf8ToCp1250(text);
    if (!bytes) {
      Add(PackFindingKind::kTextNotStorable, emoticon).text = text;
      return Kept::kNo;
    }
    // Texts are told apart as the messenger tells them: by their bytes in its code page.
    const auto [first, fresh] =
        first_.try_emplace(*bytes, FirstDefinition{emoticon.picture, emoticon.place});
    // A text is reserved once it passes every test, even if its emoticon is later left out for a
    // missing picture. ":)" for a.gif and then for b.gif gives b.gif a kRepeatedText finding whose
    // `first` is a.gif's place and whose detail is "a.gif".
    if (!fresh) {
      // The same text for the same picture again adds no record and loses nothing.
      if (first->second.picture == emoticon.picture) return Kept::kAlreadyThere;
      PackFinding& finding = Add(PackFindingKind::kRepeatedText, emoticon);
      finding.text = text;
      finding.first = first->second.place;
      finding.detail = first->second.picture;
      return Kept::kNo;
    }
    texts.push_back(text);
    return Kept::kYes;
  }

  const PackReading& reading_;
  const PackFiles& files_;
  const PackCheckOptions& options_;
  CheckedPack checked_;
  // Keyed by a text's Windows-1250 bytes; holds the picture and place that first defined it.
  absl::flat_hash_map<std::string, FirstDefinition> first_;
  // Keyed by the picture's path as the pack writes it, so each distinct path is read once.
  absl::flat_hash_map<std::string, PictureState> pictures_;
};

}  // namespace

// True only of the seven kinds raised by the check's text and name rules; picture findings and the
// reader's own findings give false.
bool TellsOfTheMessengersList(PackFindingKind kind) {
  switch (kind) {
    case PackFindingKind::kEmptyText:
    case PackFindingKind::kTextNotStorable:
    case PackFindingKind::kTextWithControlCharacter:
    case PackFindingKind::kTextNotUtf8:
    case PackFindingKind::kRepeatedText:
    case PackFindingKind::kPictureWithoutText:
    case PackFindingKind::kUnusablePictureName:
      return true;
    default:
      return false;
  }
}

CheckedPack CheckPack(const PackReading& reading, const PackFiles& files,
                      const PackCheckOptions& options) {
  return Checker(reading, files, options).Run();
}

std::vector<std::vector<std::size_t>> FindingsByEmoticon(const Pack& pack,
                                                         const std::vector<PackFinding>& findings) {
  // One list per emoticon, left empty where no finding names its picture.
  std::vector<std::vector<std::size_t>> by_emoticon(pack.emoticons.size());
  absl::flat_hash_map<std::string, std::vector<std::size_t>> of_picture;
  for (std::size_t i = 0; i < pack.emoticons.size(); ++i) {
    // Grouping by picture lets a finding about a picture shared by several emoticons reach each of
    // them.
    of_picture[pack.emoticons[i].picture].push_back(i);
  }
  for (std::size_t f = 0; f < findings.size(); ++f) {
    const auto found = of_picture.find(findings[f].picture);
    // Findings whose picture no emoticon of `pack` names, such as those about emoticons left out,
    // go into no list.
    if (found == of_picture.end()) continue;
    for (const std::size_t i : found->second) by_emoticon[i].push_back(f);
  }
  return by_emoticon;
}

}  // namespace emoconv
