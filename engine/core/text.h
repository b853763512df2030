// Fixed-width texts: blank padding, cutting and the significant length.
//
// Engine texts live as std::string inside; these helpers give them the
// blank-padded fixed widths of the files and of the entry's arguments.
#pragma once

#include <string>
#include <string_view>

namespace tamberly::text {

// `s` cut or blank-padded to exactly `width` characters.
std::string fixed(std::string_view s, std::size_t width);

// `s` without trailing blanks (NULs stay), as a view of `s`.
std::string_view withoutTrailingBlanks(std::string_view s);

// `s` without trailing blanks and NULs.
std::string trimRight(std::string_view s);
// The same, as a view of `s`: nothing copied.
std::string_view significant(std::string_view s);

// `s` without leading and trailing blanks and NULs.
std::string trim(std::string_view s);
// The same, as a view of `s`: nothing copied.
std::string_view trimmed(std::string_view s);

// ASCII upper case.
std::string upper(std::string_view s);

// Case-insensitive ASCII comparison.
bool equalsNoCase(std::string_view a, std::string_view b);

// Places `chunk` into `line` from 1-based column `col`, growing the line with
// blanks as needed; characters of `chunk` beyond `maxLen` are dropped.
void putAt(std::string& line, std::size_t col, std::string_view chunk,
           std::size_t maxLen = std::string::npos);

// `s` as text of an HTML page: &, <, > and " as entities (a <pre> page
// shows each entity in one column, so fixed columns stay aligned).
std::string htmlEscape(std::string_view s);
// Whether htmlEscape would change `s`.
bool needsEscape(std::string_view s);

}  // namespace tamberly::text
