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
