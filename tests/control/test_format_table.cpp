// FORMATZ: every entry of the format table is a valid, blank-padded layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/format_table.h"
#include "engine/core/format.h"
#include "engine/core/text.h"

namespace fmt = tamberly::fmt;
using tamberly::FMTTAB;
using tamberly::FORMATZ;

namespace {

// Pairs a layout in FMTTAB with its full length, blanks included. The text is a pointer, not a
// copy, so a check reads whatever the table holds at that moment and the list stays right after
// FORMATZ runs again.
struct Entry {
    const std::string* text;
    std::size_t width;
};

// The list is kept by hand: an entry added to the table is checked only once it has a line here,
// with its padded width beside it.
std::vector<Entry> allEntries() {
    const auto& t = FMTTAB;
    return {{&t.Ax200, 6},       {&t.BN_I4, 8},        {&t.BN_I7, 8},       {&t.I8, 4},
            {&t.A81, 8},         {&t.SLASH, 4},        {&t.I3p3, 21},       {&t.F6p2, 21},
            {&t.A1, 21},         {&t.A22_I4X1x4, 21},  {&t.E20p10, 21},     {&t.F10p3, 21},
            {&t.F25p10, 21},     {&t.G13p6, 21},       {&t.G18p4, 21},      {&t.I4x6, 21},
            {&t.I3_A, 21},       {&t.I1x200, 21},      {&t.F25p10x4, 21},   {&t.F20p6x5, 21},
            {&t.I10x5, 21},      {&t.G10p3, 21},       {&t.I4_F25p10x3, 21}, {&t.G12p3, 21},
            {&t.F2p0, 21},       {&t.G20p10, 21},      {&t.F20p6, 21},      {&t.F30p10, 21},
            {&t.F4p1, 21},       {&t.F4p2, 21},        {&t.F5p2, 21},       {&t.F5p3, 21},
            {&t.F6p4, 21},       {&t.F9p2, 21},        {&t.F7p4, 21},       {&t.F8p2, 21},
            {&t.G11p5, 21},      {&t.I4x10, 21},       {&t.I1, 21},         {&t.I1_A, 21},
            {&t.I10, 21},        {&t.I12, 21},         {&t.I2, 21},         {&t.I2_X1_I2_X1_A, 21},
            {&t.I2_A, 21},       {&t.I2p2, 21},        {&t.I3, 21},         {&t.G13p5x20, 21},
            {&t.I4, 21},         {&t.I4_I2x2, 21},     {&t.I4_A1_I3, 21},   {&t.I4p4, 21},
            {&t.A45, 21},        {&t.I5, 21},          {&t.F20p8, 21},      {&t.X37_I4, 21},
            {&t.X51_F4p0x10, 21}, {&t.X51_I4x6, 21},   {&t.X51_I4, 21},     {&t.I5p5, 21},
            {&t.F5p0, 21},       {&t.F4p0, 21},        {&t.F3p0, 21},       {&t.F18p4, 21},
            {&t.I5_X3_A, 21},    {&t.I5_F20p6x3, 21},  {&t.I6x25, 21},      {&t.D12p4x25, 21},
            {&t.I4_F25p10x3_2, 21}, {&t.F6p5, 21},     {&t.F6p1, 21},       {&t.I5x2_E12p3x5, 21}};
}

// An item of the kind the layout's first data descriptor takes.
fmt::Value sampleFor(const std::string& layout) {
    // Starts at 1 to pass the opening parenthesis; counts, commas, blanks and letters such as X
    // fall through to the next character. In "(1A22,4(I4,1X))" the 1 is passed and the A decides,
    // so the item is text although integers follow.
    for (std::size_t i = 1; i < layout.size(); ++i) {
        switch (layout[i]) {
        case 'I': return 7;
        case 'A': return "text";
        case 'F': case 'E': case 'D': case 'G': return 2.5;
        case '/': return 0;
        default: break;
        }
    }
    // Reached when the layout names no data at all; the caller still has one item to pass.
    return 0;
}

}  // namespace

TEST(FormatTable, EveryEntryIsPaddedAndWritesWithoutError) {
    // Both tests fill the table themselves, so each also passes when run alone or in another
    // order.
    FORMATZ();
    for (const Entry& e : allEntries()) {
        const std::string& layout = *e.text;
        // The width counts the padding: "(BN,I4) " is seven characters and one blank, hence 8. The
        // brackets in the message make trailing blanks visible.
        EXPECT_EQ(layout.size(), e.width) << "[" << layout << "]";
        EXPECT_EQ(layout.front(), '(') << "[" << layout << "]";
        EXPECT_TRUE(fmt::valid(layout)) << "[" << layout << "]";
        // One item is enough even for a layout with several descriptors, since only the presence
        // of a record is asked here; the text of the records is compared in the next test.
        EXPECT_FALSE(fmt::writeRecords(layout, {sampleFor(layout)}).empty()) << "[" << layout << "]";
    }
}

TEST(FormatTable, EntriesGiveTheirRecords) {
    FORMATZ();
    EXPECT_EQ(FMTTAB.BN_I4, "(BN,I4) ");
    EXPECT_EQ(FMTTAB.Ax200, "(200A)");
    // Fifteen characters in an entry of 21, so six blanks are trimmed before comparing.
    EXPECT_EQ(tamberly::text::trimRight(FMTTAB.A22_I4X1x4), "(1A22,4(I4,1X))");
    EXPECT_EQ(fmt::write(FMTTAB.BN_I4, {3}), "   3");
    EXPECT_EQ(fmt::write(FMTTAB.I3p3, {7}), "007");
    EXPECT_EQ(fmt::write(FMTTAB.F25p10, {0.1}), "             0.1000000000");
    // G editing of 123.0 gives six significant digits in fixed form, right-justified in the first
    // nine columns, and leaves the last four columns blank where an exponent would stand.
    EXPECT_EQ(fmt::write(FMTTAB.G13p6, {123.0}), "  123.000    ");
    EXPECT_EQ(fmt::write(FMTTAB.D12p4x25, {-1.5}), " -0.1500D+01");
    // The name is right-justified in 22 columns, so 17 blanks come before SALES. The 1X after the
    // last number adds no trailing blank.
    EXPECT_EQ(fmt::write(FMTTAB.A22_I4X1x4, {"SALES", 1, 22, 333, 4444}), "                 SALES   1   22  333 4444");
    // A slash ends one record and begins another, so two empty records come out even without
    // items.
    EXPECT_EQ(fmt::writeRecords(FMTTAB.SLASH, {}), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(fmt::write(FMTTAB.I5_X3_A, {12, "NAME"}), "   12   NAME");
    EXPECT_EQ(fmt::write(FMTTAB.I1x200, {1, 0, 1}), "101");
    int value = 0;
    // The dots would not read as a number, so Ok together with 42 shows that the first 51 columns
    // are skipped.
    EXPECT_EQ(fmt::read(FMTTAB.X51_I4, std::string(51, '.') + "  42", {&value}), fmt::ReadStatus::Ok);
    EXPECT_EQ(value, 42);
    std::string line;
    EXPECT_EQ(fmt::read(FMTTAB.Ax200, "a plain line", {&line}), fmt::ReadStatus::Ok);
    EXPECT_EQ(line, "a plain line");
}
