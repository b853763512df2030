// Fixed-width texts: what a field of the files and of the entry's arguments
// holds after a text is put to its width.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/text.h"

using tamberly::text::fixed;

// Cut, padded and exact widths, short and long texts (a long one lives
// outside the string itself), and a NUL inside that is kept as a character.
TEST(TextWidth, CutOrPaddedToExactlyTheWidth) {
    using namespace std::string_literals;
    const struct {
        std::string_view text;
        std::size_t width;
        std::string expected;
    } cases[] = {
        {"AIR", 8, "AIR     "},
        {"AIRLINE PASSENGERS", 7, "AIRLINE"},
        {"MSEXPM", 6, "MSEXPM"},
        {"", 3, "   "},
        {"ANYTHING", 0, ""},
        {"SHORT", 40, "SHORT" + std::string(35, ' ')},
        {"A NAME LONGER THAN SIXTEEN CHARACTERS", 20, "A NAME LONGER THAN S"},
        {std::string_view("A\0B", 3), 5, "A\0B  "s},
    };
    for (const auto& c : cases) {
        const std::string got = fixed(c.text, c.width);
        EXPECT_EQ(got, c.expected) << '"' << c.text << "\" to " << c.width;
        EXPECT_EQ(got.size(), c.width);
    }
}

// A chunk placed at a column: over the line, across its end, at its end and
// past it (blanks between), cut to its longest, and nowhere at column 0.
TEST(TextPlace, AChunkAtAColumnOverOrPastTheLine) {
    const struct {
        std::string line;
        std::size_t col;
        std::string_view chunk;
        std::size_t maxLen;
        std::string expected;
    } cases[] = {
        {"ABCDEF", 2, "xy", std::string::npos, "AxyDEF"},
        {"ABCDEF", 5, "xyz", std::string::npos, "ABCDxyz"},
        {"ABCDEF", 7, "xy", std::string::npos, "ABCDEFxy"},
        {"ABC", 6, "xy", std::string::npos, "ABC  xy"},
        {"", 3, "xy", std::string::npos, "  xy"},
        {"ABC", 6, "xyz", 2, "ABC  xy"},
        {"ABCDEF", 2, "xyz", 1, "AxCDEF"},
        {"ABCDEF", 4, "xyz", 0, "ABCDEF"},
        {"ABC", 6, "xyz", 0, "ABC  "},
        {"ABC", 0, "xy", std::string::npos, "ABC"},
        {std::string(22, ' '), 23, "  0.00000    ", std::string::npos, std::string(24, ' ') + "0.00000    "},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        tamberly::text::putAt(line, c.col, c.chunk, c.maxLen);
        EXPECT_EQ(line, c.expected) << '"' << c.line << "\" at " << c.col << " with \"" << c.chunk << '"';
    }
    // A chunk cut from the line itself lands as it read before the move,
    // shifted either way over itself.
    const struct {
        std::size_t col, from, n;
        std::string expected;
    } overlaps[] = {{3, 1, 4, "ABABCDG"}, {1, 3, 4, "CDEFEFG"}, {2, 2, 3, "ABCDEFG"}};
    for (const auto& o : overlaps) {
        std::string line = "ABCDEFG";
        tamberly::text::putAt(line, o.col, std::string_view(line).substr(o.from - 1, o.n));
        EXPECT_EQ(line, o.expected) << "columns " << o.from << " to " << o.col;
    }
}
