#pragma once

#include <QString>
#include <string>
#include <string_view>

/// File bytes as the text boxes show them: Windows-1250 decoded, and every line end (CR LF,
/// LF or CR) made one '\n'.
QString DecodeFileText(std::string_view bytes);

/// The bytes of a UTF-8 file as the text boxes show them: a byte-order mark dropped, and every
/// line end (CR LF, LF or CR) made one '\n'.
QString DecodeUtf8FileText(std::string_view bytes);

/// Conversion output (every line ended by CR LF) as the text boxes show it.
QString DecodeRecords(std::string_view crlf_text);

/// The raw text of a box (blocks separated by U+2029, lines within a block by U+2028) as
/// Windows-1250 bytes, each line end written as `line_end`. A character the code page cannot store
/// raises a CommandFailure that names it and its line; `list_name` says which list it is in.
std::string EncodeBoxText(const QString& raw_text, std::string_view line_end,
                          const QString& list_name);

/// An 8-bit text (the status text) as the window shows it.
QString DecodeCp1250Text(std::string_view bytes);
