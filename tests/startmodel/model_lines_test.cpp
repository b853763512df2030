// The model lines of the noise block and of a transfer-function block, as
// STARTMOD.123 holds them, and the fields read back from them.
#include <gtest/gtest.h>

#include "common/startmodel/model_lines.h"
#include "tests/startmodel/startmodel_test.h"

namespace {

using namespace startmodel;
using vxtest::priceBlock;
using vxtest::salesNoise;

// Works on its own copy of the list, so the caller's lines stay as they were. Each blank becomes a
// dot, which lets the expected strings show columns: ".........0.5" is nine blanks and then 0.5,
// one field of 12 columns.
QStringList dots(QStringList lines) {
    for (QString& l : lines) l.replace(QLatin1Char(' '), QLatin1Char('.'));
    return lines;
}

// The terms flow from the check into the line builder: checkNoise fills t, and noiseLines needs it
// filled. EXPECT stands here because an ASSERT cannot be used in a function that returns a value,
// so after a refusal the lines are still built and the test goes on.
QStringList noise(const NoiseFields& f, const QString& name = QStringLiteral("SALES")) {
    BlockTerms t;
    const auto refusal = checkNoise(f, t);
    EXPECT_FALSE(refusal) << (refusal ? refusal->message.toStdString() : "");
    return noiseLines(f, t, name);
}

// Field 13 carries the block's name here, while in the noise fields the same index holds the
// number of series. That is why noise() takes the name as an argument and this helper does not.
QStringList transfer(const TransferFields& f) {
    BlockTerms t;
    const auto refusal = checkTransfer(f, t);
    EXPECT_FALSE(refusal) << (refusal ? refusal->message.toStdString() : "");
    return transferLines(f[13], t);
}

// ---- the noise block

TEST(NoiseLines, TheWorkedExample) {
    // Whole numbers take 6 columns and decimal numbers 12. From the counts line on, AR comes
    // before MA in shared lines: ".....1.....2" says one AR and two MA parameters, so of the
    // powers 1, 1, 12 the first is AR and the other two are MA, and 0.5, 0.3, -0.2 divide in the
    // same way.
    EXPECT_EQ(dots(noise(salesNoise())), (QStringList{
                                             "SALES...................................1",
                                             ".....1",
                                             ".......100.0",
                                             "........1.00.........0.0",
                                             ".....1.....1.....1",
                                             ".....1..................",
                                             ".....1.....2",
                                             ".....1.....1....12",
                                             ".........0.5.........0.3........-0.2",
                                         }));
}

TEST(NoiseLines, TheConstant) {
    // A constant of 0, an empty box and a blank give the flag 0 and no constant line. Other values
    // give the flag 1 and a line of their own, which moves the rest of the block down by one.
    const struct { const char* typed; QStringList lines; } cases[] = {
        {"0", {".....0"}},
        {"", {".....0"}},
        {" ", {".....0"}},
        {"2.5", {".....1", ".........2.5"}},
        {"100", {".....1", ".......100.0"}},
        {"-4", {".....1", "........-4.0"}},
    };
    for (const auto& c : cases) {
        const QStringList lines = dots(noise(salesNoise({{1, c.typed}})));
        EXPECT_EQ(lines.mid(1, c.lines.size()), c.lines) << c.typed;
        // The lambda line has to follow at once, which shows that no constant line slipped in
        // behind a flag of 0. For "0" it is looked up at index 2, for "2.5" at index 3.
        EXPECT_EQ(lines[1 + c.lines.size()], "........1.00.........0.0") << c.typed;
    }
}

// The constant lines by the flag rule of each program and window, for a
// model of the output series alone and for one with inputs.
TEST(NoiseLines, TheConstantFlagOfEachProgramAndWindow) {
    // A 0 that was typed prints as 0.0, but a box holding just a blank prints as 0 without a
    // point, in the same 12 columns.
    const QStringList none = {".....0"}, zero = {".....1", ".........0.0"}, blank = {".....1", "...........0"},
                      negative = {".....1", "........-4.0"};
    // The same entry takes different lines by rules and series count: "0" raises the flag on the
    // batch page with one series but not with two, and in the entry window even with two. An empty
    // box leaves the flag at 0 under all three sets.
    const struct { const char* typed; const char* series; const NoiseRules& rules; QStringList lines; } cases[] = {
        {"0", "1", kWorkbenchPage, none},   {"", "1", kWorkbenchPage, none},   {"-4", "2", kWorkbenchPage, negative},
        {"0", "1", kBatchPage, zero},       {"", "1", kBatchPage, none},       {"0", "2", kBatchPage, none},
        {"-4", "2", kBatchPage, none},      {"-4", "1", kBatchPage, negative},
        {"0", "2", kEntryWindow, zero},     {" ", "1", kEntryWindow, blank},   {"", "2", kEntryWindow, none},
        {"-4", "2", kEntryWindow, negative},
    };
    for (const auto& c : cases) {
        // Differencing keeps the constant rule of a lone series quiet.
        const NoiseFields f = salesNoise({{1, c.typed}, {13, c.series}});
        BlockTerms t;
        // The lines are built from the terms of this check, so a refusal ends the test here. The
        // same rule set goes to the check and to the line builder.
        ASSERT_FALSE(checkNoise(f, t, c.rules)) << c.typed;
        const QStringList lines = dots(noiseLines(f, t, QStringLiteral("SALES"), c.rules));
        EXPECT_EQ(lines.mid(1, c.lines.size()), c.lines) << '"' << c.typed << "\" with " << c.series << " series";
    }
}

TEST(NoiseLines, LambdaDifferencingAndSides) {
    // The lambda's 12 columns stay blank rather than showing 0.0, and the second number keeps its
    // place at column 24. Index 3 is right as long as the constant is not 0: name, flag and
    // constant come first.
    EXPECT_EQ(dots(noise(salesNoise({{2, ""}})))[3], ".....................0.0") << "an empty lambda";
    // Without a decimal point the engine would read four implied decimals.
    EXPECT_EQ(dots(noise(salesNoise({{2, "1"}})))[3], ".........1.0.........0.0");
    // With every count at 0, the differencing, parameter, power and coefficient lines are all left
    // out, so five lines remain: name, flag, constant, lambda and counts.
    const QStringList plain = dots(noise(salesNoise({{3, "0"}, {4, ""}, {5, "0"}, {7, ""}, {8, ""}, {9, ""}, {6, "0"}, {10, ""}, {11, ""}, {12, ""}})));
    EXPECT_EQ(plain.size(), 5) << "no polynomials: the block ends after the counts line";
    EXPECT_EQ(plain.back(), ".....0.....0.....0");
    const QStringList ma = dots(noise(salesNoise({{5, "0"}, {7, ""}, {8, ""}, {9, ""}, {6, "1"}, {10, "1"}, {11, "1"}, {12, "0.7"}})));
    EXPECT_EQ(ma.mid(6), (QStringList{".....1", ".....1", ".........0.7"})) << "the MA fields start in column 1";
    const QStringList two = dots(noise(salesNoise({{3, "2"}, {4, "1,12"}})));
    EXPECT_EQ(two[5], ".....1....12............") << "the differencing line keeps its 24 columns";
    // Cut, not rounded: the first 8 characters of -0.123456789, sign and point included, are
    // -0.12345, where rounding would give -0.12346.
    EXPECT_EQ(dots(noise(salesNoise({{9, "-0.123456789"}}))).back(), "....-0.12345.........0.3........-0.2")
        << "a coefficient is cut to its first 8 characters";
    EXPECT_EQ(dots(noise(salesNoise({{9, "2"}}))).back(), ".........2.0.........0.3........-0.2");
}

TEST(NoiseLines, TheSeriesCountEndsInColumn41) {
    for (const char* count : {"5", "12", "150"}) {
        // The count is set flush right, so that 5, 12 and 150 all end in the last column. Position
        // 37 in mid() counts from zero and is therefore column 38.
        const QString first = noise(salesNoise({{13, count}}))[0];
        EXPECT_EQ(first.size(), 41) << count;
        EXPECT_TRUE(first.endsWith(QLatin1String(count))) << count;
        EXPECT_EQ(first.mid(37, 4).trimmed(), count) << "the engine reads columns 38-41";
    }
    // Taking 23 characters covers the cut name and the blank in column 23 that has to follow it.
    EXPECT_EQ(noise(salesNoise(), QStringLiteral("A_SERIES_NAME_OF_THIRTY_CHARS"))[0].left(23), "A_SERIES_NAME_OF_THIRT ")
        << "the engine takes the name from columns 1-22";
}

TEST(NoiseLines, WholeNumbersStandAsTheirValues) {
    // Leading zeros would push a field out of its columns.
    const QStringList lines = dots(noise(salesNoise({{3, "01"}, {4, "001"}, {8, "0001"}})));
    EXPECT_EQ(lines[4], ".....1.....1.....1");
    EXPECT_EQ(lines[5], ".....1..................");
    EXPECT_EQ(lines[7], ".....1.....1....12");
}

// ---- a transfer-function block

TEST(TransferLines, TheWorkedExample) {
    // Unlike the noise block, this one has a bare name line without a series count, and no
    // constant lines, so lambda stands at index 1. The last three lines put the denominator first:
    // 0.5 belongs to it, 2.0 and -1.5 to the numerator, whose powers may start at 0.
    EXPECT_EQ(dots(transfer(priceBlock())), (QStringList{
                                                "PRICE",
                                                ".........1.0.........0.0",
                                                ".....1.....1.....1",
                                                "....12..................",
                                                ".....1.....2",
                                                ".....1.....0.....1",
                                                ".........0.5.........2.0........-1.5",
                                            }));
}

TEST(TransferLines, WithoutDifferencingOrDenominator) {
    // Dropping the differencing powers removes a whole line, while dropping the denominator only
    // shortens the shared ones, so the numerator's values move to column 1 and six lines remain.
    const QStringList lines = dots(transfer(priceBlock({{3, "0"}, {4, ""}, {5, "0"}, {7, ""}, {8, ""}, {9, ""}})));
    EXPECT_EQ(lines, (QStringList{"PRICE", ".........1.0.........0.0", ".....0.....0.....1", ".....2", ".....0.....1",
                                  ".........2.0........-1.5"}));
    EXPECT_EQ(dots(transfer(priceBlock({{2, "1"}})))[1], ".........1.0.........0.0");
    EXPECT_EQ(dots(transfer(priceBlock({{12, "0.123456789 2"}}))).back(), ".........0.5....0.123456.........2.0");
}

// ---- reading the lines back into the fields

TEST(ReadBack, TheNoiseFieldsOfAStoredBlock) {
    // Lists come back with a blank after each number, the last one included. The powers 1, 1, 12
    // are divided by the parameter counts 1 and 2 into "1 " and "1 12 ".
    const NoiseFields f = noiseFromLines(noise(salesNoise()));
    EXPECT_EQ(f[1], "100");
    EXPECT_EQ(f[2], "1.00");
    EXPECT_EQ(f[3], "1");
    EXPECT_EQ(f[4], "1 ");
    EXPECT_EQ(f[5], "1");
    EXPECT_EQ(f[6], "1");
    EXPECT_EQ(f[7], "1 ");
    EXPECT_EQ(f[8], "1 ");
    EXPECT_EQ(f[9], "0.5 ");
    EXPECT_EQ(f[10], "2 ");
    EXPECT_EQ(f[11], "1 12 ");
    EXPECT_EQ(f[12], "0.3 -0.2 ");
    EXPECT_EQ(noiseFromLines(noise(salesNoise({{1, "0"}})))[1], "0");
    EXPECT_EQ(noiseFromLines(noise(salesNoise({{1, "2.50"}})))[1], "2.5");
    // Lambda comes back in the page's short form, without a zero before the point: 0.5 as .50, and
    // -0.5 with a single decimal as -.5.
    const struct { const char* lambda, *shown; } lambdas[] = {{"1", "1.00"}, {"0.5", ".50"}, {"0", ".00"}, {"-0.5", "-.5"}};
    for (const auto& l : lambdas) EXPECT_EQ(noiseFromLines(noise(salesNoise({{2, l.lambda}})))[2], l.shown) << l.lambda;
}

TEST(ReadBack, TwoARPolynomialsAndOneMA) {
    // The parameter counts 1, 2, 1 can only be divided with the number of AR polynomials at hand:
    // the first two are AR and add up to 3, so three powers and coefficients go to AR and the
    // fourth to MA.
    const NoiseFields typed = salesNoise({{5, "2"}, {7, "1 2"}, {8, "1 1 12"}, {9, "0.2 0.3 0.4"}, {10, "1"}, {11, "2"}, {12, "0.6"}});
    const NoiseFields f = noiseFromLines(noise(typed));
    EXPECT_EQ(f[5], "2");
    EXPECT_EQ(f[7], "1 2 ");
    EXPECT_EQ(f[8], "1 1 12 ");
    EXPECT_EQ(f[9], "0.2 0.3 0.4 ");
    EXPECT_EQ(f[10], "1 ");
    EXPECT_EQ(f[11], "2 ");
    EXPECT_EQ(f[12], "0.6 ");
}

TEST(ReadBack, ATransferBlock) {
    const TransferFields f = transferFromLines(transfer(priceBlock()));
    EXPECT_EQ(f[13], "PRICE");
    EXPECT_EQ(f[2], "1.00");
    EXPECT_EQ(f[3], "1");
    EXPECT_EQ(f[4], "12 ");
    EXPECT_EQ(f[5], "1");
    EXPECT_EQ(f[6], "1");
    EXPECT_EQ(f[7], "1 ");
    EXPECT_EQ(f[8], "1 ");
    EXPECT_EQ(f[9], "0.5 ");
    EXPECT_EQ(f[10], "2 ");
    EXPECT_EQ(f[11], "0 1 ");
    EXPECT_EQ(f[12], "2 -1.5 ");
    // What is read back passes the checks and gives the same lines, the
    // lambda in the page's form.
    EXPECT_EQ(transfer(f), transfer(priceBlock({{2, "1.00"}})));
}

// ---- the table and the file

TEST(ModelFile, SlotsInTurnEachUpToItsFirstEmptyRow) {
    ModelLines table;
    table.setBlock(0, noise(salesNoise({{13, "3"}})));
    table.setBlock(1, transfer(priceBlock()));
    table.setBlock(2, {QStringLiteral("LATE")});
    table.setBlock(3, {QStringLiteral("BEYOND THE COUNT")});
    const QStringList lines = table.fileLines(3);
    // Nine noise lines, seven transfer lines and the single "LATE". Nothing separates the blocks
    // in the list, and the fourth slot is left out because the count passed is 3.
    EXPECT_EQ(lines.size(), 9 + 7 + 1);
    EXPECT_EQ(lines.back(), "LATE");

    ModelLines read;
    // The count is returned as its four columns stand, leading blanks included, not as a number.
    EXPECT_EQ(read.readFile(lines), "   3");
    for (int s = 0; s < 3; ++s) EXPECT_EQ(read.block(s), table.block(s)) << s;
    EXPECT_TRUE(read.block(3).isEmpty());
}

TEST(ModelFile, AnEleventhLineStartsTheNextSlotAndAShortFileLeavesSlotsEmpty) {
    QStringList lines{QStringLiteral("SALES                                  3")};
    // Together with the name line this makes eleven lines. A slot holds ten, so the line with 9
    // opens the second slot, and the third, though counted in the name line, gets nothing.
    for (int i = 0; i < 10; ++i) lines << QStringLiteral("     %1").arg(i);
    ModelLines read;
    read.readFile(lines);
    EXPECT_EQ(read.block(0).size(), 10);
    EXPECT_EQ(read.block(1), QStringList{"     9"});
    EXPECT_TRUE(read.block(2).isEmpty()) << "the file ended before the third block";
}

}  // namespace
