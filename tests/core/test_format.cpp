// Edit formats and free-form I/O: the gfortran reference table, then reads,
// free form, reversion and asterisks case by case.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "tests/support/run_folder.h"

namespace fmt = tamberly::fmt;
using fmt::ReadStatus;

namespace {

// Empty parts are kept, so n separators give n + 1 parts and an empty string gives one empty part.
// The table's positions depend on this: a line with no items still has its count in the fourth
// part.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        // For the last part at is npos, and the huge length that results is clipped by substr to
        // the end of the string.
        parts.push_back(s.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Expects bare hex digits without a prefix. Text that does not start with a hex digit leaves the
// result at 0, as the conversion's error is not looked at.
std::uint64_t hexBits(const std::string& hex) {
    std::uint64_t bits = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    return bits;
}

// An item of the table: R<hex bits>, I<digits> or A<text>.
fmt::Value item(const std::string& text) {
    // Throws on an empty text, so callers must not pass one; checkWrite tests for an empty item
    // list first.
    const std::string rest = text.substr(1);
    // Reals travel as their bit pattern, so no decimal conversion stands between the table and the
    // value under test. R3FF0000000000000 is exactly 1.0.
    if (text[0] == 'R') return std::bit_cast<double>(hexBits(rest));
    if (text[0] == 'I') return std::stoll(rest);
    return rest;
}

// The brackets make leading and trailing blanks, and empty records, visible in a failure message.
std::string quoted(const std::vector<std::string>& records) {
    std::string out;
    for (const auto& r : records) out += "[" + r + "]";
    return out;
}

// Supplies the given records one by one.
fmt::NextRecord records(std::vector<std::string> recs) {
    // The closure owns both the records and the position, so it outlives the argument, and each
    // call moves it one record on. Passing the same object to two reads continues where the first
    // stopped.
    return [recs = std::move(recs), at = std::size_t{0}](std::string& rec) mutable {
        // At the end rec is left as it was, and further calls keep returning false.
        if (at == recs.size()) return false;
        rec = recs[at++];
        return true;
    };
}

// "W|layout|items|count|record|...|": the records gfortran wrote.
void checkWrite(const std::vector<std::string>& f, int line, int& failures) {
    std::vector<fmt::Value> items;
    // Splitting an empty field would give one empty part, which item cannot take.
    if (!f[2].empty()) {
        for (const auto& part : split(f[2], ';')) items.push_back(item(part));
    }
    // The count tells no record from one empty record and drops the empty part behind the closing
    // bar. "W|(I4)|I17|1|  17|" splits into six parts, of which only "  17" is expected output.
    // The line must hold at least that many parts after the count.
    const std::size_t count = std::stoul(f[3]);
    const std::vector<std::string> expected(f.begin() + 4, f.begin() + 4 + static_cast<long>(count));
    const std::vector<std::string> got = fmt::writeRecords(f[1], items);
    // The counter moves only on a difference and goes on past 40, so the messages stop but the
    // total stays right.
    if (got != expected && ++failures <= 40) {
        ADD_FAILURE() << "expected.txt line " << line << ": write " << f[1] << " of " << f[2] << "\n  gfortran "
                      << quoted(expected) << "\n  ours     " << quoted(got);
    }
    // The one-record write takes its own way through layouts without groups.
    const std::string first = fmt::write(f[1], items);
    // A layout that writes no record must give an empty string here. This check counts separately,
    // so one table line can add two failures.
    if (first != (expected.empty() ? std::string() : expected.front()) && ++failures <= 40) {
        ADD_FAILURE() << "expected.txt line " << line << ": first record of " << f[1] << " of " << f[2]
                      << "\n  gfortran " << quoted(expected) << "\n  ours     [" << first << "]";
    }
}

// "R|layout|kind|input|value|": what gfortran read from one record.
void checkRead(const std::vector<std::string>& f, int line, int& failures) {
    const std::string& layout = f[1];
    const std::string& kind = f[2];
    const std::string& input = f[3];
    const std::string& want = f[4];
    ReadStatus status;
    std::string got;
    if (kind == "r8" || kind == "r4") {
        // A target the read leaves alone still holds -7, which shows up in the comparison instead
        // of passing as a zero.
        double d = -7.0;
        float r = -7.0f;
        status = kind == "r8" ? fmt::read(layout, input, {&d}) : fmt::read(layout, input, {&r});
        // Widening a float to double is exact, so both kinds can be compared as 64-bit patterns.
        const double value = kind == "r8" ? d : static_cast<double>(r);
        char hex[20];
        // to_chars writes lower-case digits without leading zeros, while the table has upper case
        // in full width. The steps below bridge that: 0.0 comes out as "0" and is padded to 16
        // zeros.
        auto res = std::to_chars(hex, hex + sizeof hex, std::bit_cast<std::uint64_t>(value), 16);
        got.assign(hex, res.ptr);
        for (char& c : got) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        got.insert(0, 16 - got.size(), '0');
    } else {
        int n = -7;
        std::int16_t h = -7;
        // Any kind other than i4 is read into the 16-bit target, where the range check is
        // narrower.
        status = kind == "i4" ? fmt::read(layout, input, {&n}) : fmt::read(layout, input, {&h});
        got = std::to_string(kind == "i4" ? n : h);
    }
    // The status replaces the value, so for a failed read the content of the target plays no part.
    if (status == ReadStatus::Error) got = "ERR";
    if (status == ReadStatus::End) got = "END";
    if (got != want && ++failures <= 40) {
        ADD_FAILURE() << "expected.txt line " << line << ": read " << layout << " (" << kind << ") of [" << input
                      << "]\n  gfortran " << want << "\n  ours     " << got;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The reference table written by gfortran (tests/fixtures/editformat)

TEST(EditFormatTable, EveryCaseMatchesGfortran) {
    const auto lines = vxtest::readLines(vxtest::fixture("editformat/expected.txt"));
    // Stops the test if the table is empty or cut short; otherwise the loop would pass with
    // nothing compared.
    ASSERT_GT(lines.size(), 1000u);
    int failures = 0;
    int line = 0;
    for (const auto& text : lines) {
        // Counted before use, so the reported number is the line's own number in the table,
        // starting from 1.
        ++line;
        const auto f = split(text, '|');
        if (f[0] == "W") checkWrite(f, line, failures);
        else if (f[0] == "R") checkRead(f, line, failures);
        else ADD_FAILURE() << "expected.txt line " << line << " not understood: " << text;
    }
    EXPECT_EQ(failures, 0) << "cases differing from gfortran (the first 40 are listed)";
}

// ---------------------------------------------------------------------------
// Writing

TEST(EditFormatWrite, NumberDoesNotFitGivesAsterisksFillingTheField) {
    EXPECT_EQ(fmt::write("(I4)", {12345}), "****");
    // Three digits are demanded, so the text would be "-012", one character too wide.
    EXPECT_EQ(fmt::write("(I3.3)", {-12}), "***");
    EXPECT_EQ(fmt::write("(F5.2)", {1000.0}), "*****");
    EXPECT_EQ(fmt::write("(F6.2)", {-1.0e10}), "******");
    // "-0.10E+01" needs nine characters and the field has seven.
    EXPECT_EQ(fmt::write("(E7.2)", {-1.0}), "*******");
    // As 0.1000E+16 the value needs two exponent digits, and E1 allows one. The width would be
    // enough.
    EXPECT_EQ(fmt::write("(E12.4E1)", {1.0e15}), "************");
    // Under G, 1.5 is written with six significant digits as 1.50000, followed by four blanks kept
    // for the exponent. That is 11 characters for a field of 10.
    EXPECT_EQ(fmt::write("(G10.6)", {1.5}), "**********");
    // Only the field that overflows is starred; its neighbour is kept.
    EXPECT_EQ(fmt::write("(2I3)", {7, 1234}), "  7***");
}

TEST(EditFormatWrite, ItemsOfAnotherKind) {
    EXPECT_EQ(fmt::write("(F6.2)", {3}), "  3.00");           // integer under F: the real
    EXPECT_EQ(fmt::write("(G12.3)", {5}), "           5");    // integer under G: as under I
    EXPECT_EQ(fmt::write("(I4)", {-7.9}), "  -7");            // real under I: cut toward zero
    EXPECT_EQ(fmt::write("(I4)", {"ab"}), "****");            // text under a number: asterisks
    EXPECT_EQ(fmt::write("(A,1X,A)", {12, 2.5}), "12 2.5");   // number under A: free form
    EXPECT_EQ(fmt::write("(I5)", {std::nan("")}), "*****");
}

TEST(EditFormatWrite, ReversionStartsNewRecordsFromTheLastGroup) {
    const std::vector<std::string> expected = {"      NAME   1    2    3    4", "   5    6"};
    // The first record takes NAME and 1 to 4. The rest start again at 4(I4,1X), not at the A10, so
    // 5 stands in the first columns. The 1X after the last value adds no trailing blank.
    EXPECT_EQ(fmt::writeRecords("(1A10,4(I4,1X))", {"NAME", 1, 2, 3, 4, 5, 6}), expected);
    const std::vector<std::string> whole = {"  1  2", "  3"};
    EXPECT_EQ(fmt::writeRecords("(2I3)", {1, 2, 3}), whole);
    // A layout without a data descriptor ends the write instead of looping.
    EXPECT_EQ(fmt::writeRecords("('abc')", {1, 2}), std::vector<std::string>{"abc"});
    // After the 1 the layout goes back to the group ('x'), which takes no item. The write must end
    // after that record although 2 is still waiting, or it would repeat forever.
    const std::vector<std::string> idle = {" 1x", "x"};
    EXPECT_EQ(fmt::writeRecords("(I2,('x'))", {1, 2}), idle);
}

TEST(EditFormatWrite, RecordsAndPositions) {
    // A slash ends one record and begins another, so even without items there are two.
    EXPECT_EQ(fmt::writeRecords("(/)", {}), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(fmt::write("(51X,I4)", {2024}), std::string(51, ' ') + "2024");
    EXPECT_EQ(fmt::write("(I4,5X)", {1}), "   1");
    // T2 goes back to column 2, and the new text overwrites "23" while the 4 behind it stays.
    EXPECT_EQ(fmt::write("(I4,T2,'ab')", {1234}), "1ab4");
    EXPECT_EQ(fmt::write("(BN,I4)   ", {17}), "  17");
    // With a minimum of no digits, zero is written as blanks.
    EXPECT_EQ(fmt::write("(I4.0)", {0}), "    ");
}

TEST(EditFormatWrite, LayoutsThatAreNotValid) {
    // Each entry breaks a different rule, such as more digits than the width, F without decimals,
    // text behind the closing parenthesis, a repeat of zero, an open quote or a column before the
    // first.
    for (const char* bad : {"(I4", "I4", "(I3.5)", "(F5)", "(Q4)", "(E0.3)", "(I4) x", "(0I4)", "('open)", "(T0)"}) {
        EXPECT_FALSE(fmt::valid(bad)) << bad;
        // An invalid layout gives no record at all, which differs from one empty record.
        EXPECT_TRUE(fmt::writeRecords(bad, {1}).empty()) << bad;
    }
    // Accepted variants: an empty layout, blanks and lower case inside, a scale factor with or
    // without a comma after it, and a colon that separates without a comma.
    for (const char* good : {"()", "(BN,I4)  ", "( 1p e12.4 )", "(1PE12.4,-2P,F8.3)", "(I2:' more')", "(3/)"}) {
        EXPECT_TRUE(fmt::valid(good)) << good;
    }
}

// ---------------------------------------------------------------------------
// Reading

TEST(EditFormatRead, FieldsAcrossRecordsAndTheEndOfTheFile) {
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(fmt::read("(I4,/,I4)", records({"   1", "  22"}), {&a, &b}), ReadStatus::Ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 22);
    // Reversion takes the next record; running out of records is the end.
    EXPECT_EQ(fmt::read("(I4)", records({"   5", "   6"}), {&a, &b}), ReadStatus::Ok);
    EXPECT_EQ(b, 6);
    // The second target needs a record that is not there. The value read before the end is kept,
    // as the next check shows.
    EXPECT_EQ(fmt::read("(I4)", records({"   8"}), {&a, &b, &c}), ReadStatus::End);
    EXPECT_EQ(a, 8);
    // A read without targets still needs one record, so an exhausted source is the end here too.
    EXPECT_EQ(fmt::read("(I4)", records({}), {}), ReadStatus::End);
    // Even a read without targets takes its record.
    auto next = records({"first", "second"});
    EXPECT_EQ(fmt::read("(200A)", next, {}), ReadStatus::Ok);
    std::string text;
    // The supplier moved on during the first read, so this one gets "second". An A without a width
    // takes the whole record.
    EXPECT_EQ(fmt::read("(200A)", next, {&text}), ReadStatus::Ok);
    EXPECT_EQ(text, "second");
}

TEST(EditFormatRead, LoneSignAtTheEndOfARecord) {
    // One record is read as Fortran reads a text (its trailing blanks do not
    // count), records from a file as Fortran reads a file.
    int n = -1;
    // Without its trailing blank the record is a bare sign, which is an error; from a file the
    // blank counts and the field reads as zero.
    EXPECT_EQ(fmt::read("(I4)", "- ", {&n}), ReadStatus::Error);
    EXPECT_EQ(fmt::read("(I4)", records({"- "}), {&n}), ReadStatus::Ok);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(fmt::read("(I3)", " - 1", {&n}), ReadStatus::Ok);
    std::string text;
    // The blanks that are ignored after a sign still belong to a text field.
    EXPECT_EQ(fmt::read("(A)", "kept  ", {&text}), ReadStatus::Ok);
    EXPECT_EQ(text, "kept  ");
}

TEST(EditFormatRead, TextsAndPositions) {
    int n = 0;
    std::string name, code;
    EXPECT_EQ(fmt::read("(I5,3X,A)", "   17   SALES 2024", {&n, &name}), ReadStatus::Ok);
    EXPECT_EQ(n, 17);
    EXPECT_EQ(name, "SALES 2024");
    // The field is wider than the record, so the text is padded to five characters.
    EXPECT_EQ(fmt::read("(A5)", "ab", {&code}), ReadStatus::Ok);
    EXPECT_EQ(code, "ab   ");
    int value = 0;
    EXPECT_EQ(fmt::read("(51X,I4)", std::string(51, 'x') + "  12", {&value}), ReadStatus::Ok);
    EXPECT_EQ(value, 12);
    int tail = -1;
    // The record ends before the second field. That field reads as blanks, hence zero, and is not
    // the end of the input.
    EXPECT_EQ(fmt::read("(2I4)", "   3", {&value, &tail}), ReadStatus::Ok);
    EXPECT_EQ(tail, 0);
    // T3 and I2 read "34" and stop behind column 4; TL4 goes back to column 1, where I2 reads
    // "12".
    EXPECT_EQ(fmt::read("(T3,I2,TL4,I2)", "1234", {&value, &tail}), ReadStatus::Ok);
    EXPECT_EQ(value, 34);
    EXPECT_EQ(tail, 12);
}

TEST(EditFormatRead, TargetsOfEveryKind) {
    long long big = 0;
    std::int16_t small = 0;
    float single = 0;
    double real = 0;
    int whole = 0;
    EXPECT_EQ(fmt::read("(I12)", " 99999999999", {&big}), ReadStatus::Ok);
    EXPECT_EQ(big, 99999999999LL);
    // One more than a 16-bit integer can hold: an error, not a wrapped -32768.
    EXPECT_EQ(fmt::read("(I6)", " 32768", {&small}), ReadStatus::Error);
    // A decimal point in the input overrides the layout's zero decimals.
    EXPECT_EQ(fmt::read("(F10.0)", "0.1", {&single}), ReadStatus::Ok);
    EXPECT_EQ(single, 0.1f);
    EXPECT_EQ(fmt::read("(I4)", "  12", {&real}), ReadStatus::Ok);
    EXPECT_EQ(real, 12.0);
    EXPECT_EQ(fmt::read("(F6.1)", " -12.7", {&whole}), ReadStatus::Ok);  // cut toward zero
    EXPECT_EQ(whole, -12);
    std::string text;
    // Text and number targets do not mix with each other's descriptors, unlike whole and real
    // numbers, which convert both ways above.
    EXPECT_EQ(fmt::read("(I4)", "  12", {&text}), ReadStatus::Error);
    EXPECT_EQ(fmt::read("(A4)", "  12", {&whole}), ReadStatus::Error);
}

TEST(EditFormatRead, FailuresKeepWhatWasReadBefore) {
    int a = 0, b = 5;
    // Targets are filled as the fields are read, so the first is already 4 when "abc" fails, and
    // the second keeps its 5.
    EXPECT_EQ(fmt::read("(2I3)", "  4abc", {&a, &b}), ReadStatus::Error);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(fmt::read("(I3", "  4", {&a}), ReadStatus::Error);
    // Literal text in a layout is for writing; a read refuses it even when the record matches.
    EXPECT_EQ(fmt::read("('x',I3)", "x  4", {&a}), ReadStatus::Error);
}

// ---------------------------------------------------------------------------
// Free form

TEST(FreeForm, WritesShortestTexts) {
    EXPECT_EQ(fmt::listWrite({1, 2.5, "abc", 0.1, -0.0, 1.0e20, -42}), " 1 2.5 abc 0.1 -0 1e+20 -42");
    // 0.1f widened to double is not the double nearest 0.1, so its shortest exact text needs 17
    // digits.
    EXPECT_EQ(fmt::listWrite({static_cast<double>(0.1f)}), " 0.10000000149011612");
    EXPECT_EQ(fmt::listWrite({}), "");
}

TEST(FreeForm, RealsReadBackToTheSameValue) {
    const std::vector<double> values = {0.1,      static_cast<double>(0.1f), 1.0 / 3.0, -2.0 / 3.0, 5e-324,
                                        DBL_MAX,  DBL_MIN,                   -999.999,  1e22,       123456789.0};
    for (double v : values) {
        double back = 0;
        ASSERT_EQ(fmt::listRead(fmt::listWrite({v}), {&back}), ReadStatus::Ok) << v;
        // Bits are compared because printing and reading back must not lose even the last one.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v)) << fmt::listWrite({v});
    }
}

TEST(FreeForm, ReadsValuesInOrderRegardlessOfColumns) {
    int a = 0, b = 0;
    double x = 0, y = 0;
    std::string s;
    // Blanks, tabs and a comma with blanks around it separate alike, and d works as an exponent
    // letter: -2d-1 is -0.2.
    EXPECT_EQ(fmt::listRead("  3,4  \t1.5E2 , -2d-1 word", {&a, &b, &x, &y, &s}), ReadStatus::Ok);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(x, 150.0);
    EXPECT_EQ(y, -0.2);
    EXPECT_EQ(s, "word");
    // A read that needs more values goes on in the next record.
    EXPECT_EQ(fmt::listRead(records({"1", "", "2 3"}), {&a, &b, &x}), ReadStatus::Ok);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(fmt::listRead(records({"1 2"}), {&a, &b, &x}), ReadStatus::End);
    EXPECT_EQ(fmt::listRead(records({}), {}), ReadStatus::End);
}

TEST(FreeForm, SlashRepeatsNullsAndQuotes) {
    int a = 1, b = 2, c = 3, d = 4;
    // A slash ends the read successfully; targets not reached keep their values, and 8 and 7 are
    // never looked at.
    EXPECT_EQ(fmt::listRead("9 / 8 7", {&a, &b, &c}), ReadStatus::Ok);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    // The repeat fills a, b and c with 5, and 6 goes to d.
    EXPECT_EQ(fmt::listRead("3*5 6", {&a, &b, &c, &d}), ReadStatus::Ok);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(d, 6);
    // A leading comma and a double comma each stand for a null, which uses up a target without
    // changing it, so a and c keep the 5 from the previous read.
    EXPECT_EQ(fmt::listRead(",1,,2", {&a, &b, &c, &d}), ReadStatus::Ok);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 5);
    EXPECT_EQ(d, 2);
    // A repeat with no value is two nulls: a and b stay, and 7 goes to c.
    EXPECT_EQ(fmt::listRead("2* 7", {&a, &b, &c}), ReadStatus::Ok);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(c, 7);
    std::string s, t;
    // A doubled quote inside quotes is one quote, and a slash inside quotes does not end the read.
    EXPECT_EQ(fmt::listRead("'it''s here', \"a/b\"", {&s, &t}), ReadStatus::Ok);
    EXPECT_EQ(s, "it's here");
    EXPECT_EQ(t, "a/b");
}

TEST(FreeForm, ValuesThatDoNotConvert) {
    int a = 0;
    double x = 0;
    // Free form does not cut a real down to a whole number, unlike the F6.1 read into an int
    // above.
    EXPECT_EQ(fmt::listRead("1.5", {&a}), ReadStatus::Error);
    EXPECT_EQ(fmt::listRead("abc", {&x}), ReadStatus::Error);
    EXPECT_EQ(fmt::listRead("-", {&x}), ReadStatus::Error);
    EXPECT_EQ(fmt::listRead("'7'", {&a}), ReadStatus::Error);
    // A repeat count must be at least one.
    EXPECT_EQ(fmt::listRead("0*3", {&a}), ReadStatus::Error);
    EXPECT_EQ(fmt::listRead("99999999999", {&a}), ReadStatus::Error);
}

// The quick read of a plain real: where it takes a record it gives the bits
// the full free-form read gives; whatever it leaves, the full read still reads.
TEST(FreeForm, APlainRealReadsQuicklyToTheBitsOfTheFullRead) {
    struct Case {
        const char* record;
        // False means the record is left to the full read, not that it is unreadable: " 1E5" and "
        // .5" are ordinary free-form numbers.
        bool quick;
    };
    const std::vector<Case> cases = {
        {" 0", true},
        {" -0", true},
        {" 0.1", true},
        {"   -2.5   ", true},
        {" 5e-324", true},                                   // the least subnormal
        {" 2.4703282292062328e-324", true},                  // just above half of it: rounds up
        {" 2.2250738585072011e-308", true},                  // the largest subnormal's neighbourhood
        {" 2.2250738585072014e-308", true},                  // the least normal
        {" 1.7976931348623157e+308", true},                  // the largest
        {" 9007199254740993", true},                         // halfway between two doubles: to even
        {" 9007199254740993.0000000000000000001", true},     // just above halfway
        {" 1.00000000000000011102230246251565404236316680908203125", true},
        {" 123456789012345678901234567890", true},
        {" 1e+20", true},
        {" 1e-07", true},
        {" 1e7", true},
        {" 0e9999", true},
        {" 1.7976931348623159e+308", false},  // beyond the largest: the long way's infinity
        {" 1e+309", false},
        {" 1e-400", false},                   // the long way's zero
        {" 1e10000", false},                  // five exponent digits: refused the long way
        {" 0e10000", false},
        {" 1E5", false},
        {" 1d5", false},
        {" +1", false},
        {" .5", false},
        {" 5.", false},
        {" 1e", false},
        {" 1e+", false},
        {" -", false},
        {"", false},
        {"   ", false},
        {" nan", false},
        {" -inf", false},
        {" 1,2", false},
        {" 1 2", false},
        {" 3*2", false},
        {" /", false},
        {" ,", false},
        {"\t1", false},
        {" 1\t", false},
        {" 1x", false},
    };
    for (const Case& c : cases) {
        // Any value no case produces would do; it shows below that a refused record leaves the
        // target alone.
        double quick = 7.0;
        EXPECT_EQ(fmt::plainListReal(c.record, quick), c.quick) << '"' << c.record << '"';
        if (!c.quick) {
            EXPECT_EQ(quick, 7.0) << c.record;
            continue;
        }
        double full = 7.0;
        ASSERT_EQ(fmt::listRead(c.record, {&full}), ReadStatus::Ok) << c.record;
        // Comparing bits tells -0 from 0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(full)) << c.record;
    }
    // Every finite value as free-form output writes it is taken, to its own bits.
    std::uint64_t bits = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 20000; ++i) {
        // The unsigned product wraps modulo 2^64, and with a fixed start the same values come up
        // on every run, so a failure can be repeated.
        bits = bits * 6364136223846793005ULL + 1442695040888963407ULL;
        const double v = std::bit_cast<double>(bits);
        // Infinities and NaNs are skipped because the quick read does not take them; the sequence
        // goes on from their bits unchanged.
        if (!std::isfinite(v)) continue;
        double quick = 0.0;
        ASSERT_TRUE(fmt::plainListReal(fmt::listWrite({v}), quick)) << fmt::listWrite({v});
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), bits) << fmt::listWrite({v});
    }
}
