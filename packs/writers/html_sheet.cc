// SPDX-License-Identifier: MIT
#include "packs/writers/html_sheet.h"

#include <absl/container/flat_hash_map.h>
#include <absl/strings/escaping.h>

#include <cstdio>
#include <string_view>

#include "conversion/utf8.h"
#include "packs/model/pack_text.h"

namespace emoconv {
namespace {

// What a card shows: one picture of the pack and the emoticons that it stands for.
struct Card {
  // The picture's path in the pack; cards are keyed by it, so emoticons sharing one picture share
  // one card.
  std::string picture;
  // Indices into pack.emoticons, in pack order.
  std::vector<std::size_t> emoticons;
  // Set when any of its emoticons has findings or its picture has a problem; it puts the card
  // under With findings.
  bool doubtful = false;
  ImageFile file;       ///< what the picture is
  std::string problem;  ///< why it is not shown; empty when it is
};

// Inline style. The page's Content-Security-Policy allows inline style but no other source, so
// nothing is loaded from outside the page.
constexpr std::string_view kStyle = R"(
body { font: 14px/1.4 sans-serif; margin: 1em 2em; color: #222; background: #fff; }
h1 { font-size: 1.4em; margin-bottom: 0.2em; }
h2 { font-size: 1.1em; margin-top: 1.5em; }
.summary { color: #555; }
.card { display: flex; gap: 1em; align-items: flex-start; padding: 0.6em; margin: 0.4em 0;
        border: 1px solid #ccc; border-radius: 4px; }
.card.doubtful { border-color: #e08a00; background: #fff6e6; }
.picture { min-width: 64px; display: flex; justify-content: center; }
.picture img { max-width: none; }
.nopicture { padding: 0.5em; border: 1px dashed #c00; color: #c00; font-size: 0.9em; }
.texts code { white-space: pre; border: 1px solid #bbb; background: #f4f4f4; padding: 0 0.2em;
              margin-right: 0.4em; font-size: 1.05em; }
.control { color: #c00; font-size: 0.8em; }
.about p { margin: 0.2em 0; }
.meta { color: #555; font-size: 0.9em; }
.findings { margin: 0.3em 0; padding-left: 1.2em; color: #a04000; }
)";

// Only these formats get a data URL. An empty answer becomes the card's problem in LookAtPicture,
// so WritePicture never writes an image without a MIME type.
std::string_view MimeOfFormat(std::string_view format) {
  if (format == "gif") return "image/gif";
  if (format == "png") return "image/png";
  if (format == "jpeg") return "image/jpeg";
  if (format == "bmp") return "image/bmp";
  if (format == "webp") return "image/webp";
  return {};
}

// Only ASCII letters change; other bytes, UTF-8 ones included, stay as they are.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string PlaceText(const PackPlace& place) {
  std::string text = place.file;
  if (place.line > 0) text += ":" + std::to_string(place.line);
  const std::string element = PackElementText(place.element);
  if (!element.empty()) text += (text.empty() ? "" : ", ") + element;
  return text;
}

// Opens the card's picture to tell what it is. Its bytes are read again when it is written, so
// that the sheet never holds more than one picture.
void LookAtPicture(Card& card, const PackFiles& files, PictureBytesInspector& inspector) {
  // The limit is kLargestPicture, so a larger file is marked too large to show and its bytes are
  // not used.
  const PackFiles::Read read = files.ReadFile(card.picture, kLargestPicture);
  if (read.result == PackFiles::Read::Result::kMissing) {
    card.problem = "missing";
  } else if (read.result == PackFiles::Read::Result::kTooLarge) {
    card.problem = "too large to show";
  } else if (read.result == PackFiles::Read::Result::kFailed) {
    card.problem = "cannot be read: " + read.reason;
  }
  if (!card.problem.empty()) return;
  // Each failed state sets its own problem. A readable picture whose format has no MIME type here
  // gets the upper-cased format, e.g. "XYZ: browsers do not show it" for a format "xyz".
  card.file = inspector.Inspect(read.bytes);
  if (card.file.state == ImageFile::State::kEmpty) card.problem = "empty file";
  if (card.file.state == ImageFile::State::kNotAPicture) card.problem = "not a picture";
  if (card.file.state == ImageFile::State::kDamaged) {
    card.problem = "damaged " + UpperCase(card.file.format);
  }
  if (card.file.state == ImageFile::State::kUnreadable) card.problem = "cannot be read";
  if (card.problem.empty() && MimeOfFormat(card.file.format).empty()) {
    card.problem = UpperCase(card.file.format) + ": browsers do not show it";
  }
}

void WritePicture(std::string& page, const Card& card, const PackFiles& files) {
  page += "<div class=\"picture\">";
  // A card with a problem is not read again; a made-up kMissing read leads to its problem text. A
  // picture that passed before but fails now shows "changed while read".
  const PackFiles::Read read = card.problem.empty()
                                   ? files.ReadFile(card.picture, kLargestPicture)
                                   : PackFiles::Read{PackFiles::Read::Result::kMissing, {}, {}};
  if (read.result == PackFiles::Read::Result::kRead) {
    page += "<img src=\"data:";
    page += MimeOfFormat(card.file.format);
    page += ";base64,";
    // Width and height come from the first inspection, not from these bytes.
    page += absl::Base64Escape(read.bytes);
    page += "\" width=\"" + std::to_string(card.file.width) + "\" height=\"" +
            std::to_string(card.file.height) + "\" alt=\"" + HtmlEscaped(card.picture) + "\">";
  } else {
    page += "<div class=\"nopicture\">" +
            HtmlEscaped(card.problem.empty() ? "changed while read" : card.problem) + "</div>";
  }
  // This div stays open for WriteCard's texts and is closed, together with the card, by
  // WriteCard's final "</div></div>".
  page += "</div><div class=\"about\"><p class=\"meta\"><span class=\"file\">" +
          HtmlEscaped(card.picture) + "</span>";
  if (card.problem.empty()) {
    page += " &middot; " + HtmlEscaped(UpperCase(card.file.format)) + " &middot; " +
            std::to_string(card.file.width) + " &times; " + std::to_string(card.file.height) +
            " px";
  }
  page += "</p>";
}

void WriteCard(std::string& page, const Card& card, const Pack& pack, const PackFiles& files,
               const std::vector<std::vector<std::string>>& findings,
               const std::vector<std::string>& places) {
  page += card.doubtful ? "<div class=\"card doubtful\">" : "<div class=\"card\">";
  WritePicture(page, card, files);
  // Each emoticon sharing the picture gets its texts, its place (places[index] when given,
  // otherwise built from the pack) and its findings. Both findings and places may be shorter than
  // the pack.
  for (const std::size_t index : card.emoticons) {
    const PackEmoticon& emoticon = pack.emoticons[index];
    page += "<p class=\"texts\">";
    for (const std::string& text : emoticon.texts) page += "<code>" + HtmlEscaped(text) + "</code>";
    if (emoticon.texts.empty()) page += "<em>no text</em>";
    page += "</p><p class=\"meta\">" +
            HtmlEscaped(index < places.size() ? places[index] : PlaceText(emoticon.place));
    if (emoticon.hidden) page += " &middot; hidden";
    page += "</p>";
    if (index < findings.size() && !findings[index].empty()) {
      page += "<ul class=\"findings\">";
      for (const std::string& finding : findings[index]) {
        page += "<li>" + HtmlEscaped(finding) + "</li>";
      }
      page += "</ul>";
    }
  }
  page += "</div></div>\n";
}

}  // namespace

// Decodes UTF-8 one character at a time. Each invalid byte becomes U+FFFD and moves on by one
// byte, so no broken sequence reaches the page.
std::string HtmlEscaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, at);
    if (c.length == 0) {
      escaped += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    // C0 controls, DEL and C1 controls are shown as visible code points; an escape byte 0x1B
    // becomes "U+001B" in a control span, and so do tabs and newlines with their own numbers.
    if (c.code_point < 0x20 || c.code_point == 0x7F ||
        (c.code_point >= 0x80 && c.code_point < 0xA0)) {
      char number[16];
      std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c.code_point));
      escaped += "<span class=\"control\">";
      escaped += number;
      escaped += "</span>";
    } else if (text[at] == '&') {
      escaped += "&amp;";
    } else if (text[at] == '<') {
      escaped += "&lt;";
    } else if (text[at] == '>') {
      escaped += "&gt;";
    } else if (text[at] == '"') {
      escaped += "&quot;";
    } else if (text[at] == '\'') {
      escaped += "&#39;";
    } else {
      escaped.append(text, at, c.length);
    }
    at += c.length;
  }
  return escaped;
}

std::string HtmlSheet(const Pack& pack, const PackFiles& files, PictureBytesInspector& inspector,
                      const std::vector<std::vector<std::string>>& findings,
                      const std::vector<std::string>& places) {
  std::vector<Card> cards;
  absl::flat_hash_map<std::string, std::size_t> card_of_picture;
  std::size_t texts = 0;
  // Emoticons are grouped by picture. The first emoticon naming a picture makes its card at index
  // cards.size() and later ones join it, so cards keep the order in which pictures first appear.
  for (std::size_t index = 0; index < pack.emoticons.size(); ++index) {
    const PackEmoticon& emoticon = pack.emoticons[index];
    texts += emoticon.texts.size();
    const auto [found, added] = card_of_picture.try_emplace(emoticon.picture, cards.size());
    if (added) {
      cards.emplace_back();
      cards.back().picture = emoticon.picture;
    }
    Card& card = cards[found->second];
    card.emoticons.push_back(index);
    card.doubtful |= index < findings.size() && !findings[index].empty();
  }
  std::size_t doubtful = 0;
  // Each picture is read and inspected once here and read once more when written, so every problem
  // is known before the cards are counted.
  for (Card& card : cards) {
    LookAtPicture(card, files, inspector);
    card.doubtful |= !card.problem.empty();
    doubtful += card.doubtful;
  }

  const std::string name = pack.info.name.empty() ? "Emoticons" : pack.info.name;
  // The policy lets images come only from data URLs and style only from the page itself, and it
  // allows no scripts.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
      "style-src 'unsafe-inline'\">\n<title>" +
      HtmlEscaped(name) + "</title>\n<style>";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<h1>" + HtmlEscaped(name) + "</h1>\n";
  for (const std::string* about : {&pack.info.author, &pack.info.description, &pack.info.version}) {
    if (!about->empty()) page += "<p class=\"summary\">" + HtmlEscaped(*about) + "</p>\n";
  }
  // For example, 3 emoticons with 2, 2 and 1 texts over 2 pictures, one of them with findings,
  // give "3 emoticons, 5 texts, 2 pictures; 1 with findings."
  page += "<p class=\"summary\">" + std::to_string(pack.emoticons.size()) + " emoticons, " +
          std::to_string(texts) + " texts, " + std::to_string(cards.size()) + " pictures; " +
          std::to_string(doubtful) + " with findings.</p>\n";
  // Two passes: cards with findings first, then the rest, each in the order pictures first appear.
  // A heading with no cards under it is skipped, and since doubtful counts cards, the subtraction
  // cannot wrap.
  for (const bool with_findings : {true, false}) {
    const std::size_t count = with_findings ? doubtful : cards.size() - doubtful;
    if (count == 0) continue;
    page += with_findings ? "<h2>With findings</h2>\n" : "<h2>Without findings</h2>\n";
    for (const Card& card : cards) {
      if (card.doubtful == with_findings) WriteCard(page, card, pack, files, findings, places);
    }
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace emoconv
