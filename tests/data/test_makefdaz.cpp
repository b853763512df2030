// The working data set: MAKEFDAZ's files, name and type rules, transforms and
// switches, and the value readers GETWU4, GETWU5 and GETWU9.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/data/getwu.h"
#include "engine/data/makefdaz.h"
#include "engine/data/screening.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

// The entry's input arrays, sized exactly to the problem set so that a count
// beyond them shows.
struct WorkingArrays {
    // The tests rely on these places: 0 series, 1 periodicity, 2 first year, 4 observations, 5
    // supplied values, 6 retained values and 7 forecasts.
    std::array<std::int16_t, 8> prop{};
    std::array<std::int16_t, 3> objectives{};
    std::vector<std::int16_t> types;
    std::vector<char> names;
    std::vector<double> hist, ret, fut;

    // The future values come before the retained ones in the arguments, although the members are
    // declared the other way round. Swapping the two would still compile.
    WorkingArrays(std::array<std::int16_t, 8> p, const std::vector<std::string>& n, std::vector<std::int16_t> t,
                  std::vector<double> h, std::vector<double> f = {}, std::vector<double> r = {})
        : prop(p), types(std::move(t)), hist(std::move(h)), ret(std::move(r)), fut(std::move(f)) {
        for (const auto& s : n) {
            // The names lie end to end in one character array without terminators, so each must
            // fill exactly NAME_LENGTH characters or all later names shift.
            const std::string padded = text::fixed(s, NAME_LENGTH);
            names.insert(names.end(), padded.begin(), padded.end());
        }
    }
    // Counts from 1 and reads the array that MAKEFDAZ was given, so after a build it shows the
    // name as handed back.
    std::string name(int i) const {
        return text::trimRight(std::string(names.data() + (i - 1) * NAME_LENGTH, NAME_LENGTH));
    }
};

class WorkingDataSet : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // WDS is global, so values from an earlier test would otherwise reach this one.
        WDS = WorkingDataArea{};
    }
    // As the entry calls it: the header and the counts set beforehand.
    void build(WorkingArrays& a) {
        SER.NSERIE = a.prop[0];
        SER.NOB = a.prop[4];
        SER.NPER = a.prop[1];
        WDS.IWNU = a.prop[5];
        WDS.ISNU = a.prop[6];
        ENT.NF = a.prop[7];
        // The arrays are passed themselves and not as copies: types, names, values and objectives
        // may be changed, and the tests read the changes from them afterwards.
        MAKEFDAZ(2, a.prop, a.types, a.names, NAME_LENGTH, a.hist, a.ret, a.fut, a.objectives);
    }
    void expectGolden(const std::string& name) const {
        const auto expected = vxtest::readLines(vxtest::fixture("wds/" + name));
        const auto actual = lines(name);
        // Ends the helper before the loop could index past the shorter file.
        ASSERT_EQ(actual.size(), expected.size()) << name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << name << " record " << i + 1;
    }
};

// Monthly SALES.EU with a supplied input (type 1) and a leading input
// (type 3): five supplied values each (2 retained periods + 3 forecasts),
// two retained values per series.
WorkingArrays monthlyProblem() {
    // Each block runs series by series: 3 x 6 observations, 2 x 5 supplied values for the inputs
    // alone, and 3 x 2 retained values, which include the output's 111 and 112.
    return WorkingArrays({3, 12, 2020, 1, 6, 5, 2, 3}, {"PRICE.INDEX", "PROMOTION EVENTS", "SALES.EU"}, {1, 3, 0},
                         {1.5, 1.6, 1.7, 1.8, 1.9, 2, 0, 1, 0, 0, 1, 0, 100, 102, 101, 105, 107, 110},
                         {2.1, 2.2, 2.3, 2.4, 2.5, 1, 0, 0, 1, 0}, {1.95, 1.98, 0, 1, 111, 112});
}

// ---- The files of a problem set ----------------------------------------------

TEST_F(WorkingDataSet, MonthlyOutputWithTwoTypedInputsWritesTheGoldenFiles) {
    WorkingArrays a = monthlyProblem();
    build(a);
    ASSERT_EQ(IRETC, RC_OK);

    expectGolden("DATAYOU.123");
    expectGolden("DATARET.123");
    expectGolden("FAST.DAT");
    EXPECT_FALSE(exists("DATARET.RET"));  // supplied values are present

    // The caller's names are cleaned, the output's as handed in.
    EXPECT_EQ(a.name(1), "PRICE_INDEX");
    // An input of type 3 is cut to 14 characters after its blank has become an underscore.
    EXPECT_EQ(a.name(2), "PROMOTION_EVEN");
    EXPECT_EQ(a.name(3), "SALES.EU");
    EXPECT_EQ(text::trimRight(SER.SERNAM(3)), "SALES.EU");
    EXPECT_EQ((std::vector<std::int16_t>(a.types)), (std::vector<std::int16_t>{1, 3, 0}));
    EXPECT_EQ(SER.NSERIE, 3);
    EXPECT_EQ(SER.NINP, 2);
    EXPECT_EQ(SER.IYEAR0, 2020);
    EXPECT_EQ(ENT.NF, 3);
    EXPECT_EQ(WDS.IWNU, 5);
    EXPECT_EQ(ENT.IABJ, 1);

    // GETWU4 read the blocks back: retained periods, then the forecast periods.
    for (int j = 1; j <= 5; ++j) {
        // Rows 7 to 11 follow the 6 observations. The second input's values start at index 5, so j
        // = 1 compares XVAL(7, 2) with fut[5].
        EXPECT_EQ(SER.XVAL(6 + j, 1), a.fut[j - 1]) << j;
        EXPECT_EQ(SER.XVAL(6 + j, 2), a.fut[4 + j]) << j;
    }
}

TEST_F(WorkingDataSet, NamesAreCleanedForFilesAndHandedBack) {
    struct Case {
        std::string name;
        std::int16_t type;
        int imode;
        std::string inFile, handedBack;
    };
    // Unlike in the FAST.DAT readers, punctuation and blanks become underscores here. A supplied
    // input keeps its full 21 characters in the file but comes back cut to 20, an untyped one is
    // cut to 14 in both places, and array mode cuts to 8.
    const std::vector<Case> cases = {
        {"A.B C#D*E/F?G,H", 1, 4, "A_B_C_D_E_F_G_H", "A_B_C_D_E_F_G_H"},
        {"LONG_UNTYPED_NAME", 0, 4, "LONG_UNTYPED_N", "LONG_UNTYPED_N"},
        {"A_SUPPLIED_INPUT_NAME", 1, 4, "A_SUPPLIED_INPUT_NAME", "A_SUPPLIED_INPUT_NAM"},
        {"  PADDED", 1, 4, "PADDED", "PADDED"},
        {"ARRAYMODENAME", 1, 0, "ARRAYMOD", "ARRAYMOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ENT.IMODE = c.imode;
        WorkingArrays a({2, 4, 2020, 1, 2, 1, 0, 1}, {c.name, "CON"}, {c.type, 0}, {1, 2, 3, 4}, {5});
        build(a);
        ASSERT_EQ(IRETC, RC_OK);
        const auto file = lines("FAST.DAT");
        ASSERT_GE(file.size(), 4u);
        EXPECT_EQ(file[2], c.inFile);
        // CON is a device name on Windows. The file gets the altered name while the caller's array
        // keeps the original.
        EXPECT_EQ(file[3], "CONN");  // an output named CON
        EXPECT_EQ(a.name(1), c.handedBack);
        EXPECT_EQ(a.name(2), "CON");
    }
}

TEST_F(WorkingDataSet, BadNamesTypesAndCountsStopWithTheirCodes) {
    struct Case {
        const char* what;
        std::array<std::int16_t, 8> prop;
        std::string input;
        std::int16_t type;
        int code;
    };
    // Each row breaks one rule. With two series of history and 4 values in the array, 3
    // observations would need 6; 3 retained values per series would likewise need 6 of 4, and 4
    // supplied values would need one more than the 3 present.
    const std::vector<Case> cases = {
        {"empty input name", {2, 12, 2020, 1, 2, 0, 0, 1}, "", 0, RC_SERIES_NAME},
        {"dynamic input of type 0", {2, 12, 2020, 1, 2, 0, 0, 1}, "DYNPRICE", 0, RC_DYN_TYPE},
        {"retained equal to forecasts below supplied", {2, 12, 2020, 1, 2, 3, 2, 2}, "X", 1, RC_ARRAY_FUTURE_COUNT},
        {"53 retained values", {2, 12, 2020, 1, 2, 0, 53, 1}, "X", 0, RC_RETAINED_MAX},
        {"supplied values beyond the array", {2, 12, 2020, 1, 2, 4, 0, 4}, "X", 1, RC_ARRAY_FUTURE},
        {"retained values beyond the array", {2, 12, 2020, 1, 2, 0, 3, 1}, "X", 0, RC_ARRAY_RETAINED},
        {"observations beyond the array", {2, 12, 2020, 1, 3, 0, 0, 1}, "X", 0, RC_ARRAY_HISTORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IRETC = RC_OK;
        // The case with 53 retained values gets 2 x 53 = 106 of them, so that the limit on the
        // count is what stops it and not the size of the array.
        WorkingArrays a(c.prop, {c.input, "OUT"}, {c.type, 0}, {1, 2, 3, 4}, {1, 2, 3},
                        std::vector<double>(c.prop[6] == 53 ? 106 : 4, 1.0));
        build(a);
        EXPECT_EQ(IRETC, c.code);
    }
}

TEST_F(WorkingDataSet, DynamicInputsAndShortDailyLeadingInputsBecomeSupplied) {
    WorkingArrays dyn({2, 12, 2020, 1, 2, 1, 0, 1}, {"DYNPRICE", "OUT"}, {2, 0}, {1, 2, 3, 4}, {9});
    build(dyn);
    ASSERT_EQ(IRETC, RC_OK);
    // The new type is written to the caller's array as well as to the table, and the two must
    // agree.
    EXPECT_EQ(dyn.types[0], 1);
    EXPECT_EQ(SER.ITYP(1), 1);

    // Daily data with up to 365 observations turn a leading input into a supplied one; the 366th
    // observation lets it keep type 3.
    for (const int nob : {365, 366}) {
        SCOPED_TRACE(nob);
        std::vector<double> hist(static_cast<std::size_t>(2 * nob), 1.0);
        WorkingArrays a({2, 7, 2020, 1, static_cast<std::int16_t>(nob), 1, 0, 1}, {"EVENT", "OUT"}, {3, 0}, hist, {1});
        build(a);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(SER.ITYP(1), nob == 365 ? 1 : 3);
    }
}

TEST_F(WorkingDataSet, StoredForecastsOfUnsuppliedSeriesAreDeleted) {
    // Stored forecasts are found by series name. Only AD, of type 1, keeps its file; the leading
    // input EV loses its own although a value was supplied for it.
    for (const char* f : {"AD.ARI", "EV.QUE", "SALES.ORP", "SALES.ARI"}) write(f, "old\n");
    WorkingArrays a({3, 12, 2020, 1, 2, 1, 0, 1}, {"AD", "EV", "SALES"}, {1, 3, 0}, {1, 2, 3, 4, 5, 6}, {1, 2});
    build(a);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_TRUE(exists("AD.ARI"));
    EXPECT_FALSE(exists("EV.QUE"));
    EXPECT_FALSE(exists("SALES.ORP"));
    EXPECT_FALSE(exists("SALES.ARI"));
}

// ---- Transforms --------------------------------------------------------------

TEST_F(WorkingDataSet, SmoothyCarriesZerosForwardThenUsesTheYearsMean) {
    TRG.ITRIGGER(TRIG_SMOOTHY) = 1;
    write("SMOOTHY.ZMT", "");
    WorkingArrays a({2, 4, 2020, 1, 6, 0, 0, 0}, {"X", "OUT"}, {0, 0}, {1, 1, 1, 1, 1, 1, 5, 0, 7, 8, 0, 0});
    build(a);
    ASSERT_EQ(IRETC, RC_OK);
    // A zero among the first four values takes the value before it, so the second becomes 5. From
    // then on it takes the mean of the four values before it, filled ones included: (5 + 5 + 7 +
    // 8) / 4 = 6.25, then (5 + 7 + 8 + 6.25) / 4 = 6.5625. All of these are exact in binary, so
    // EXPECT_EQ is enough.
    const std::vector<double> expected{5, 5, 7, 8, 6.25, 6.5625};
    for (int t = 1; t <= 6; ++t) {
        // The output is the second block of six, so its first value has index 6 in hist and place
        // 7 in ZRAW, which counts from 1.
        EXPECT_EQ(a.hist[static_cast<std::size_t>(5 + t)], expected[static_cast<std::size_t>(t - 1)]) << t;
        EXPECT_EQ(SER.ZRAW(static_cast<std::size_t>(6 + t)), expected[static_cast<std::size_t>(t - 1)]) << t;
    }
}

TEST_F(WorkingDataSet, InterpFillsTheZeroRunsOfASingleSeries) {
    TRG.ITRIGGER(TRIG_INTERP) = 1;
    WorkingArrays a({1, 12, 2020, 1, 6, 0, 0, 2}, {"OUT"}, {0}, {4, 0, 0, 10, 2, 3});
    build(a);
    ASSERT_EQ(IRETC, RC_OK);
    // The run of zeros is filled along a straight line between its neighbours: from 4 to 10 in
    // three steps of 2 gives 6 and 8.
    EXPECT_EQ(a.hist, (std::vector<double>{4, 6, 8, 10, 2, 3}));
    EXPECT_EQ(SER.ZRAW(2), 6.0);
}

TEST_F(WorkingDataSet, ElasticityTakesLogarithmsOnlyWhenEveryValueHasOne) {
    struct Case {
        const char* what;
        std::vector<double> hist;  // P1, then the output
        std::int16_t retained;
        double futurePrice;
        bool transformed;
    };
    // The transform applies to everything or to nothing. One zero in the output or in the future
    // price, or any retained value, leaves all series as they were; otherwise some series would be
    // in logarithms and others not.
    const std::vector<Case> cases = {
        {"positive prices and output", {2, 4, 8, 16}, 0, 32, true},
        {"an output value of 0", {2, 4, 8, 0}, 0, 32, false},
        {"retained values", {2, 4, 8, 16}, 1, 32, false},
        {"a supplied future price of 0", {2, 4, 8, 16}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written anew for each case, so that none depends on what the case before
        // left of it.
        write("ELAST.ZMT", "");
        WorkingArrays a({2, 12, 2020, 1, 2, 1, c.retained, 1}, {"P1", "OUT"}, {1, 0}, c.hist, {c.futurePrice},
                        {1, 1});
        build(a);
        ASSERT_EQ(IRETC, RC_OK);
        // The test never sets this switch: the build turns it on, and only if the logarithms were
        // really taken.
        EXPECT_EQ(TRG.ITRIGGER(TRIG_ELAST), c.transformed ? 1 : 0);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(a.hist[i], c.transformed ? std::log(c.hist[i]) : c.hist[i]) << i;
        const auto future = lines("DATAYOU.123");
        // One record for the name and one for the single future value.
        ASSERT_EQ(future.size(), 2u);
        double v = 0;
        ASSERT_EQ(fmt::listRead(future[1], {&v}), fmt::ReadStatus::Ok);
        // The supplied price must be on the same scale as the history, so it is transformed with
        // it.
        EXPECT_DOUBLE_EQ(v, c.transformed ? std::log(c.futurePrice) : c.futurePrice);
    }
}

// ---- Switches after the commit -----------------------------------------------

TEST_F(WorkingDataSet, WithoutSuppliedValuesInputsAreProjectedAndRetainedValuesKept) {
    for (const int retainedSwitch : {0, 1}) {
        SCOPED_TRACE(retainedSwitch);
        TRG.ITRIGGER(TRIG_RETAINED) = retainedSwitch;
        // The input is declared as supplied, but the supplied count is 0 and the future array is
        // empty.
        WorkingArrays a({2, 12, 2020, 1, 2, 0, 1, 3}, {"X", "OUT"}, {1, 0}, {1, 2, 3, 4}, {}, {7, 8});
        build(a);
        ASSERT_EQ(IRETC, RC_OK);
        // Without values the input falls back to type 0 and is projected. The retained switch
        // preserves its type 1.
        EXPECT_EQ(SER.ITYP(1), retainedSwitch == 1 ? 1 : 0);
        EXPECT_FALSE(exists("DATAYOU.123"));
        // The retained values go to this file as bare numbers, one per series in order and without
        // names.
        EXPECT_EQ(lines("DATARET.RET"), (std::vector<std::string>{" 7", " 8"}));
    }
}

TEST_F(WorkingDataSet, NoCausalLeavesTheOutputSeriesAlone) {
    TRG.ITRIGGER(TRIG_NOCAUSAL) = 1;
    std::vector<double> hist;
    for (int v = 1; v <= 10; ++v) hist.push_back(v);
    WorkingArrays a({5, 12, 2020, 1, 2, 1, 0, 1}, {"A", "B", "C", "D", "OUT.1"}, {1, 1, 1, 1, 0}, hist,
                    {1, 2, 3, 4});
    // A nonzero objective is planted to show that the build clears it in the caller's array.
    a.objectives = {7, 0, 0};
    build(a);
    ASSERT_EQ(IRETC, RC_OK);
    // The four inputs vanish from the table, and the output moves from place 5 to place 1.
    EXPECT_EQ(SER.NSERIE, 1);
    EXPECT_EQ(SER.NINP, 0);
    EXPECT_EQ(WDS.IWNU, 0);
    EXPECT_EQ(a.objectives[0], 0);
    EXPECT_FALSE(exists("DATAYOU.123"));
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "OUT.1");
    const auto file = lines("FAST.DAT");
    // Header, type, name and two observations. The values 1 to 8 belonged to the inputs, so the
    // output starts with 9.
    ASSERT_EQ(file.size(), 5u);
    EXPECT_EQ(file[2], "OUT_1");
    EXPECT_EQ(file[3], " 9");
}

TEST_F(WorkingDataSet, HolidayInputsOfTheCallerSwitchOffTheEnginesOwn) {
    for (const char* input : {"M_EASTER", "M_PRESIDENTSDAY"}) {
        SCOPED_TRACE(input);
        // The second case may turn the switch on, and it is global, so each case starts from 0.
        TRG.ITRIGGER(TRIG_NOHOLDUM) = 0;
        WorkingArrays a({2, 12, 2020, 1, 2, 0, 0, 0}, {input, "OUT"}, {0, 0}, {0, 1, 3, 4});
        build(a);
        ASSERT_EQ(IRETC, RC_OK);
        // Not every holiday name counts: M_EASTER leaves the switch at 0 and M_PRESIDENTSDAY sets
        // it to 1.
        EXPECT_EQ(TRG.ITRIGGER(TRIG_NOHOLDUM), std::string(input) == "M_EASTER" ? 0 : 1);
    }
}

TEST_F(WorkingDataSet, LightModelRecordsAreCutToTheirNameWidthInArrayMode) {
    ENT.IMODE0 = 0;
    write("VELXLITE.ZMT", "A_NAME_LONGER_THAN_22_CHARACTERS\nSHORT\n");
    WorkingArrays a({1, 12, 2020, 1, 2, 0, 0, 1}, {"OUT"}, {0}, {1, 2});
    build(a);
    ASSERT_EQ(IRETC, RC_OK);
    // Records are brought to exactly 22 characters, so the long one is cut and the short one is
    // padded with blanks.
    EXPECT_EQ(lines("VELXLITE.ZMT"), (std::vector<std::string>{"A_NAME_LONGER_THAN_22_", text::fixed("SHORT", 22)}));
    // No file of this name may remain in the run folder after the rewrite.
    EXPECT_FALSE(exists("VELXLITE.ZZZ"));
}

TEST_F(WorkingDataSet, HourlyDataGetBothDailySumFiles) {
    std::vector<double> hist;
    // The values 1 to 48 make two days of 24 hours. The days sum to 24 x 12.5 = 300 and 24 x 36.5
    // = 876.
    for (int v = 1; v <= 48; ++v) hist.push_back(v);
    WorkingArrays a({1, 24, 2020, 1, 48, 0, 0, 24}, {"OUT"}, {0}, hist);
    build(a);
    ASSERT_EQ(IRETC, RC_OK);

    const std::vector<std::string> header{" 0", " 0", " 0", " 1", " 7", " 1", " 1", " 2", " 0", " 0", " 28"};
    auto u0 = lines("DAILYSUM.24U0");
    // Eleven header records and one sum per day.
    ASSERT_EQ(u0.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(u0.begin(), u0.begin() + 11), header);
    EXPECT_EQ(u0[11], " 300");
    EXPECT_EQ(u0[12], " 876");
    // The daily sums also stay in the work vector, without the header.
    EXPECT_EQ(SER.WRKVEC(1), 300.0);
    EXPECT_EQ(SER.WRKVEC(2), 876.0);

    auto c0 = lines("DAILYSUM.24C0");
    // After the header come 48 records with the daily sum repeated for every hour, the 48 hourly
    // values and 168 filler records. Day 1 thus fills indexes 11 to 34, day 2 starts at 35, and
    // the hourly values run from 59 to 106.
    ASSERT_EQ(c0.size(), 11u + 48 + 48 + 168);
    EXPECT_EQ(std::vector<std::string>(c0.begin(), c0.begin() + 11),
              (std::vector<std::string>{" 0", " 0", " 0", " 2", " 24", " 1", " 1", " 48", " 168", " 0", " 168"}));
    EXPECT_EQ(c0[11], " 300");
    EXPECT_EQ(c0[34], " 300");
    EXPECT_EQ(c0[35], " 876");
    EXPECT_EQ(c0[59], " 1");
    EXPECT_EQ(c0[106], " 48");
    double filler = 0;
    ASSERT_EQ(fmt::listRead(c0.back(), {&filler}), fmt::ReadStatus::Ok);
    // The filler is a single-precision number widened to double, which differs from the double
    // 99.99, so the cast is needed for an exact match.
    EXPECT_EQ(filler, static_cast<double>(99.99f));
}

// ---- The value readers -------------------------------------------------------

class ValueReaders : public WorkingDataSet {
protected:
    // Inputs A, B and the intervention I~P00003, then OUT; 4 observations.
    void table(int isnu, int iwnu, int nf) {
        SER.NSERIE = 4;
        SER.NSERIN = 4;
        SER.NOB = 4;
        const char* names[] = {"A", "B", "I~P00003", "OUT"};
        for (int k = 1; k <= 4; ++k) {
            SER.SERNAM(k) = text::fixed(names[k - 1], NAME_LENGTH);
            // The intervention is no series of the problem set, so it has position 0; the others
            // keep their place in the table.
            SER.ISERNO(k) = k == 3 ? 0 : k;
            SER.ITYP(k) = k <= 2 ? 1 : 0;
        }
        WDS.ISNU = isnu;
        WDS.IWNU = iwnu;
        ENT.NF = nf;
        // No file in these tests holds -1, so a cell that still has it was not written by the
        // reader.
        SER.XVAL.fill(-1.0);
    }
    // The unit stays open for the reader under test; each test closes it with FILECL.
    int openUnit(const std::string& name) {
        int unit = 0;
        FIOGTU(unit);
        SESAME(unit, name);
        return unit;
    }
};

TEST_F(ValueReaders, Getwu4FindsEachBlockEvenAfterAMissingOne) {
    table(0, 2, 2);
    // A is looked for first and is not there. The failed search must not use up the file, or B's
    // block would be lost as well.
    write("DATAYOU.123", "B\n 3\n 4\n");
    GETWU4();
    // With 4 observations, row 5 is the first forecast period.
    EXPECT_EQ(SER.XVAL(5, 1), -1.0);  // A has no block
    EXPECT_EQ(SER.XVAL(5, 2), 3.0);
    EXPECT_EQ(SER.XVAL(6, 2), 4.0);
}

TEST_F(ValueReaders, Getwu4ComparesTwelveCharactersInArrayMode) {
    table(0, 1, 1);
    SER.SERNAM(1) = text::fixed("ABCDEFGHIJKLMNOP", NAME_LENGTH);
    // The two names agree in their first 12 characters only, so the full comparison of the first
    // call finds no block and the shorter one of array mode does.
    write("DATAYOU.123", "ABCDEFGHIJKLXXXX\n 7\n");
    GETWU4();
    EXPECT_EQ(SER.XVAL(5, 1), -1.0);
    ENT.IMODE = 0;
    GETWU4();
    EXPECT_EQ(SER.XVAL(5, 1), 7.0);
}

TEST_F(ValueReaders, BlockLengthsFollowTheRetainedCount) {
    struct Case {
        int isnu, iwnu, iwnusv;
        int valuesOfA, valuesOfIntervention;
    };
    // skip + NF values, NF = 2: skip is ISNU unless it equals IWNU or is 0;
    // an intervention series takes none while IWNUSV is 0.
    const std::vector<Case> cases = {{1, 3, 0, 3, 2}, {1, 3, 3, 3, 3}, {3, 3, 3, 2, 2}, {0, 2, 2, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.isnu << " " << c.iwnu << " " << c.iwnusv);
        table(c.isnu, c.iwnu, 2);
        SER.ITYP(2) = 0;  // B has no block here
        WDS.IWNUSV = c.iwnusv;
        TRG.ITRIGGER(TRIG_STARTMOD) = 1;  // the intervention series is served too
        // Both blocks hold three values, so a reader that takes only two leaves row 7 at its mark
        // of -1.
        write("FUTURE.TXT", "A\n 1\n 2\n 3\nI~P00003\n 0\n 0\n 1\n");
        const int unit = openUnit("FUTURE.TXT");
        GETWU9(unit);
        FILECL(unit, 0, 0);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(SER.XVAL(4 + j, 1), j <= c.valuesOfA ? j : -1.0) << j;
            EXPECT_EQ(SER.XVAL(4 + j, 3), j <= c.valuesOfIntervention ? (j == 3 ? 1.0 : 0.0) : -1.0) << j;
        }
    }
}

TEST_F(ValueReaders, Getwu9FillsTheWorkCopyAndMarksAFailedRead) {
    table(0, 2, 2);
    OPT.OPTINT(22) = 5;
    // B's second value is not a number: the first one is kept, the cell of the second stays
    // untouched, and the option that was set to 5 drops to 0.
    write("FUTURE.TXT", "A\n 1\n 2\nB\n 3\n x\n");
    const int unit = openUnit("FUTURE.TXT");
    GETWU9(unit);
    FILECL(unit, 0, 0);
    EXPECT_EQ(SER.XVAL(5, 1), 1.0);
    // The work copy uses the same row and series as XVAL.
    EXPECT_EQ(SCN.DETWRK(6, 1), 2.0);
    EXPECT_EQ(SER.XVAL(5, 2), 3.0);
    EXPECT_EQ(SER.XVAL(6, 2), -1.0);
    EXPECT_EQ(OPT.OPTINT(22), 0);
}

TEST_F(ValueReaders, Getwu5FoldsTheValuesAfterTheRetainedOnesToTheFront) {
    table(0, 5, 5);
    write("FUTURE.TXT", "A\n 9\n 9\n 9\n 9\n 9\nB\n 1\n 2\n 3\n 4\n 5\n");
    const int unit = openUnit("FUTURE.TXT");
    std::string skipped;
    // Reading one record moves the unit past A's name, so the call succeeds only if it starts
    // again from the top.
    io::readLine(unit, skipped);  // the reader rewinds first
    GETWU5(2, unit, 2);
    FILECL(unit, 0, 0);
    // B's block is 1 to 5. The values after the first two, 3 to 5, move to places 1 to 3, and
    // places 4 and 5 keep the 4 and 5 that were read into them.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(SER.WRKVEC(i), (std::vector<double>{3, 4, 5, 4, 5})[i - 1]) << i;
    EXPECT_EQ(FSV.LUOUT, 14);
}

}  // namespace
}  // namespace tamberly::datatest
