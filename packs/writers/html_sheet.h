// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "packs/model/pack.h"
#include "packs/writers/pack_writer.h"

namespace emoconv {

/// A page that shows a whole pack for a person to look at: one card a picture, the picture at
/// its size, the texts of every emoticon it stands for, its format, size and place in the pack,
/// and the findings about it; cards with findings, or with a picture that cannot be shown, first.
/// One self-contained HTML file: pictures
/// are embedded, nothing is fetched, no script runs. Grows with the pack: each picture is
/// embedded once however many emoticons use it.
/// `findings[i]` are the findings about emoticon i, worded by the caller (UTF-8); it may be
/// shorter than the pack. `places[i]`, when given, words where emoticon i comes from in place
/// of its place in the pack (records typed or gathered from several lists).
std::string HtmlSheet(const Pack& pack, const PackFiles& files, PictureBytesInspector& inspector,
                      const std::vector<std::vector<std::string>>& findings,
                      const std::vector<std::string>& places = {});

/// `text` for HTML element content and attribute values: & < > " ' as references, bytes that
/// are no UTF-8 as U+FFFD, control characters as a visible U+ number.
std::string HtmlEscaped(const std::string& text);

}  // namespace emoconv
