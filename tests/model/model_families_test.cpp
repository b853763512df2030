// The special model families: the generated inputs of the data file, their
// future values, and the starting model of each family word.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/data/rdata.h"
#include "engine/data/name_check.h"
#include "engine/data/model_forms.h"
#include "engine/identify/model_table.h"
#include "engine/model/canned_models.h"
#include "engine/model/model_file.h"
#include "engine/model/model_families.h"
#include "tests/model/model_file_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The series table holds names at a fixed width, so a short literal must be padded to NAME_LENGTH
// before it can equal a table entry.
std::string blank(const std::string& name) { return text::fixed(name, NAME_LENGTH); }

// FAST.DAT of `inputs` inputs (values 1, 2, ...) and the output SALES.
void writeData(int inputs, int nob, int nper, int nf = 6) {
    // The output takes the last position, inputs + 1, and the inputs come before it. resetState
    // also clears the model table, so a test may call this helper again for its next case.
    vxmodfile::resetState(inputs + 1, nob, 2001, 1, nper);
    for (int k = 1; k <= inputs; ++k) {
        SER.SERNAM(static_cast<std::size_t>(k)) = blank("X" + std::to_string(k));
        SER.ITYP(static_cast<std::size_t>(k)) = 1;
    }
    SER.SERNAM(static_cast<std::size_t>(inputs + 1)) = blank("SALES");
    // ZRAW is one flat, 1-based array with the series laid end to end: with nob = 36, series 2
    // starts at 37. An input's last value equals nob, and a monthly output runs 101, 102, ... 111,
    // 100, which averages 105.5 over whole years. The tests rely on both figures.
    for (int k = 1; k <= inputs + 1; ++k)
        for (int t = 1; t <= nob; ++t)
            SER.ZRAW(static_cast<std::size_t>((k - 1) * nob + t)) = k <= inputs ? t : 100 + t % nper;
    setForecastCount(nf);
    // The working area is global, so it is emptied here to keep one case's data out of the next.
    WDS = WorkingDataArea{};
    MAKEFDAT(1);
    ASSERT_EQ(IRETC, RC_OK);
}

// The arguments are swapped on the way through: XVAL takes the observation first and the series
// second, both counted from 1.
double value(int series, int t) { return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(series)); }

// The starting model as the engine reads it.
std::string startingModel() {
    // The file goes through the engine's own reader into the model table, and describeModel prints
    // that table. A failed read is only recorded with EXPECT, because ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(readModelFile("STARTMOD.123", 1));
    return vxmodfile::describeModel();
}

// The flag goes in as 0, so a returned value equal to the code was set by the call. IRETC is left
// for the caller to test, since refused families use this helper too.
std::int16_t special(int code) {
    MAKEBJ4(code);
    std::int16_t iflag = 0;
    SPECIAL(iflag, "SALES");
    return iflag;
}

}  // namespace

// With no inputs of its own the data set grows from one series to eight: three cosine and sine
// pairs, the time index, and the output moved from position 1 to the end.
TEST(SpecialFamilies, FourierTermsOnMonthlyData) {
    vxtest::RunFolder folder;
    writeData(0, 36, 12);
    EXPECT_EQ(special(10), 10);
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_EQ(SER.NSERIE, 8);
    const char* names[] = {"TRIGC01", "TRIGS02", "TRIGC03", "TRIGS04", "TRIGC05", "TRIGS06", "TIME", "SALES"};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(SER.SERNAM(static_cast<std::size_t>(k)), blank(names[k - 1]));
    EXPECT_NEAR(value(1, 1), std::cos(2 * M_PI / 12), 1e-6);
    EXPECT_NEAR(value(6, 1), 1.0, 1e-6);  // sin(3 x 2 pi / 12)
    // Series 4 is the sine of the second pair, so at t = 5 the angle is 2 x 5/12 of a turn, 300
    // degrees, and the value about -0.866.
    EXPECT_NEAR(value(4, 5), std::sin(2 * 2 * M_PI * 5 / 12), 1e-6);
    EXPECT_DOUBLE_EQ(value(7, 36), 36);
    // Six future values of each generated input, after its name.
    const auto future = vxtest::readLines("DATAYOU.123");
    // Seven generated inputs each take one name record and six values, 49 records with no block
    // for the output. TIME is the seventh, so its name is at index 42 and its first future value,
    // 36 + 1 = 37, at 43.
    ASSERT_EQ(future.size(), 7u * 7u);
    EXPECT_EQ(future[7 * 6], blank("TIME"));
    EXPECT_DOUBLE_EQ(std::stod(future[7 * 6 + 1]), 37);
    const std::string model = startingModel();
    EXPECT_NE(model.find(" kconst=1 const=10\n"), std::string::npos);
    // The coefficient is 0.1 printed to 17 significant digits. The text must match digit for
    // digit, so expected strings have to use that long form.
    EXPECT_NE(model.find("[" + blank("TRIGS06") + "] power=1 powerz=0 lead=0 nfac1=0 nfac2=1 order=1 lag=0 coef=0.10000000000000001"),
              std::string::npos);
    EXPECT_EQ(OPT.OPTINT(opt::LOCAL_TRENDS), 0);
}

TEST(SpecialFamilies, TrendAndSeasonalDummiesOnQuarterlyData) {
    // With the trigger set no TIME series is generated, and the dummies move up from position 3 to
    // position 2.
    for (bool notrend : {false, true}) {
        SCOPED_TRACE(notrend);
        vxtest::RunFolder folder;
        writeData(1, 20, 4);
        TRG.ITRIGGER(TRIG_NOTREND) = notrend ? 1 : 0;
        EXPECT_EQ(special(11), 11);
        ASSERT_EQ(IRETC, RC_OK);
        const int first = notrend ? 2 : 3;  // the first dummy's position
        // Three dummies stand for four quarters, at first to first + 2, with the output right
        // behind them: 6 series with the trend and 5 without.
        ASSERT_EQ(SER.NSERIE, first + 3);
        EXPECT_EQ(SER.SERNAM(2), blank(notrend ? "FIXED_EFF_N10104" : "TIME"));
        EXPECT_EQ(SER.SERNAM(static_cast<std::size_t>(first + 2)), blank("FIXED_EFF_N10304"));
        EXPECT_EQ(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), blank("SALES"));
        // The data start in period 1 of a four-period year, so the first dummy is 1 at t = 1, 5
        // and 9 and 0 between.
        for (int t = 1; t <= 9; ++t) EXPECT_DOUBLE_EQ(value(first, t), t % 4 == 1 ? 1.0 : 0.0) << t;
        EXPECT_DOUBLE_EQ(value(first + 1, 2), 1.0);
        // The input's own future block stays missing; the generated ones follow.
        EXPECT_EQ(vxtest::readLines("DATAYOU.123").size(), (SER.NSERIE - 2) * 7u);
        const std::string model = startingModel();
        // The user's input starts from 0.2 and a generated one from 0.1, which tells the two kinds
        // apart in the starting model.
        EXPECT_NE(model.find("[" + blank("X1") + "] power=1 powerz=0 lead=0 nfac1=0 nfac2=1 order=1 lag=0 coef=0.20000000000000001"),
                  std::string::npos);
        EXPECT_NE(model.find("[" + blank("FIXED_EFF_N10204") + "] power=1 powerz=0 lead=0 nfac1=0 nfac2=1 order=1 lag=0 coef=0.10000000000000001"),
                  std::string::npos);
    }
}

TEST(SpecialFamilies, StartingModelsOfTheUnivariateAndRegressionFamilies) {
    struct Case {
        int code, inputs, nper;
        std::string output;  // the output's block as the engine reads it
    };
    // In each expected string the orders of all factors come first, then the lag and coefficient
    // pairs of all factors in one run. Code 17 therefore reads order, order, lag, coef, lag, coef.
    const std::vector<Case> cases = {
        {13, 0, 12, "power=1 powerz=0 lead=0 nfac1=0 nfac2=1 ldif=1 ldif=12 order=3 lag=1 coef=0.10000000000000001 "
                    "lag=12 coef=0.20000000000000001 lag=13 coef=0.29999999999999999"},
        {14, 0, 4, "power=1 powerz=0 lead=0 nfac1=0 nfac2=1 ldif=1 ldif=4 order=5 lag=1 coef=0.10000000000000001 "
                   "lag=2 coef=0.10000000000000001 lag=3 coef=0.10000000000000001 lag=4 coef=0.10000000000000001 "
                   "lag=5 coef=0.10000000000000001"},
        {17, 0, 12, "power=1 powerz=0 lead=0 nfac1=1 nfac2=1 order=1 order=1 lag=1 coef=0.69999999999999996 lag=1 "
                    "coef=0.80000000000000004"},
        {18, 0, 12, "power=1 powerz=0 lead=0 nfac1=1 nfac2=1 order=1 order=1 lag=1 coef=0.69999999999999996 lag=1 "
                    "coef=0.80000000000000004"},
        {51, 2, 12, "power=1 powerz=0 lead=0 nfac1=0 nfac2=0"},
        {52, 2, 12, "power=1 powerz=0 lead=0 nfac1=1 nfac2=0 order=1 lag=1 coef=0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        vxtest::RunFolder folder;
        // 48 monthly observations are four whole years, which makes the output's mean exactly
        // 105.5. A length that is not a multiple of 12 would change the constant expected below.
        writeData(c.inputs, 48, c.nper);
        EXPECT_EQ(special(c.code), c.code);
        ASSERT_EQ(IRETC, RC_OK);
        const std::string model = startingModel();
        EXPECT_NE(model.find("[" + blank("SALES") + "] " + c.output), std::string::npos) << model;
        if (c.code == 17) { EXPECT_EQ(vxtest::readFile("STARTMOD.HHH"), vxtest::readFile("STARTMOD.123")); }
        if (c.code == 18) { EXPECT_NE(model.find(" kconst=1 const=0.69999999999999996"), std::string::npos); }
        if (c.inputs > 0) {
            // The regression's constant is the output's mean, and each input is held at its last value.
            EXPECT_NE(model.find(" kconst=1 const=105.5"), std::string::npos) << model;
            const auto future = vxtest::readLines("DATAYOU.123");
            // Two inputs with a name and six values each give 14 records, so X2's name is at index
            // 7 and its first future value at 8. That value is 48 because the inputs count 1 to
            // 48.
            ASSERT_EQ(future.size(), 14u);
            EXPECT_EQ(future[7], blank("X2"));
            EXPECT_DOUBLE_EQ(std::stod(future[8]), 48);
        }
    }
}

TEST(SpecialFamilies, RefusedFamiliesLeaveTheDataFile) {
    struct Case {
        int code, inputs, nper, rc;
    };
    // Most rows change one condition of a family accepted above: period 52 instead of 12 for code
    // 13, an added input for 14, 17 and 10, annual data for 11, and no input for 51.
    for (const Case& c : {Case{13, 0, 52, RC_FAMILY_DATA}, Case{14, 1, 12, RC_FAMILY_DATA}, Case{17, 1, 12, RC_FAMILY_DATA},
                          Case{10, 0, 1, RC_FAMILY_ANNUAL}, Case{11, 0, 1, RC_FAMILY_ANNUAL},
                          Case{51, 0, 12, RC_FAMILY_NO_INPUT}, Case{10, 1, 12, RC_FAMILY_DATA}}) {
        SCOPED_TRACE(c.code);
        vxtest::RunFolder folder;
        writeData(c.inputs, 24, c.nper);
        // The bytes are taken before the call, so the comparison also catches a refusal that comes
        // after the file has been partly rewritten.
        const std::string before = vxtest::readFile("FAST.DAT");
        special(c.code);
        EXPECT_EQ(IRETC, c.rc);
        EXPECT_EQ(vxtest::readFile("FAST.DAT"), before);
    }
}

TEST(SpecialFamilies, ATimeTrendGetsItsIndexAndACompleteModelIsCopied) {
    vxtest::RunFolder folder;
    // The last argument sets the forecast count to 0, which brings in the default span of future
    // values tested below.
    writeData(0, 36, 12, 0);
    std::int16_t iflag = 8;
    MAKEBJ4(8);
    SPECIAL(iflag, "SALES");
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(iflag, 8);
    ASSERT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.SERNAM(1), blank("TIME"));
    // No forecasts asked for: three years of future time values, 37 .. 72.
    const auto future = vxtest::readLines("DATAYOU.123");
    // One name record and 3 x 12 values make 37 records, running from 36 + 1 = 37 to 36 + 36 = 72.
    ASSERT_EQ(future.size(), 37u);
    EXPECT_DOUBLE_EQ(std::stod(future[1]), 37);
    EXPECT_DOUBLE_EQ(std::stod(future[36]), 72);

    // The airline template goes to the starting model as it stands.
    vxtest::RunFolder other;
    // The first half left TIME in the series table and a forecast count of 0, so the data are
    // built afresh before the second family.
    writeData(0, 36, 12);
    iflag = 15;
    MAKEBJ4(15);
    SPECIAL(iflag, "SALES");
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(iflag, 15);
    const auto copied = vxtest::readLines("STARTMOD.123");
    const auto canned = vxtest::readLines("SPECIAL.MDL");
    ASSERT_EQ(copied.size(), canned.size());
    // Trailing blanks are stripped from the template's side only, so the copied records must carry
    // none. The size check above keeps both indexes in range.
    for (std::size_t i = 0; i < canned.size(); ++i) EXPECT_EQ(copied[i], text::trimRight(canned[i])) << i;
}

// ---------------------------------------------------------------- PRESPEC

// Monthly SALES of 30 observations whose first `zeros` are 0.
void writeWithLeadingZeros(int zeros) {
    // writeData has already written the file without zeros, so the changed values need a second
    // MAKEFDAT before the data are read back.
    writeData(0, 30, 12);
    for (int t = 1; t <= zeros; ++t) SER.ZRAW(static_cast<std::size_t>(t)) = 0;
    MAKEFDAT(1);
    RDATA2(1);
    ASSERT_EQ(IRETC, RC_OK);
}

TEST(SpecialForms, ATimeSeriesFitNeedsASeasonAndAHalfAfterItsLeadingZeros) {
    {
        vxtest::RunFolder folder;
        // 30 - 14 = 16 observations remain, and a season and a half of monthly data is 18.
        writeWithLeadingZeros(14);  // 16 observations left, below 18
        MAKEBJ4(11);
        std::int16_t objcode = 11;
        PRESPEC(objcode);
        EXPECT_EQ(IRETC, RC_OBS_FOR_MODEL);
        EXPECT_EQ(SER.NOB, 16);
    }
    {
        vxtest::RunFolder folder;
        writeWithLeadingZeros(0);  // no zeros dropped: no size test
        MAKEBJ4(11);
        std::int16_t objcode = 11;
        PRESPEC(objcode);
        EXPECT_EQ(IRETC, RC_OK);
        EXPECT_EQ(objcode, 11);
        EXPECT_EQ(SER.NOB, 30);
        EXPECT_EQ(text::trimRight(SMN.MODFIL), "STARTMOD.123");
    }
}

// A complete model in SPECIAL.MDL becomes the starting model under the
// output's name; its shape gives the model code.
TEST(SpecialForms, TheStartingModelsShapeGivesTheModelCode) {
    struct Case {
        const char* what;
        int records;       // after the first
        const char* value; // first columns of the record before the last
        int code;
    };
    // With seven records the value in the sixth picks the code, and an unlisted value such as 0.25
    // gives 99. The six-record row shows that 0.30 alone is not enough: the record count must fit
    // as well.
    const Case cases[] = {
        {"seven records, 0.3", 7, "     0.30", 4},
        {"seven records, 0.1", 7, "     0.10", 2},
        {"seven records, 0.4", 7, "     0.40", 5},
        {"seven records, 0.25", 7, "     0.25", 99},
        {"five records", 5, "     7.00", 7},
        {"six records", 6, "     0.30", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest::RunFolder folder;
        writeData(0, 36, 12);
        INI.MAXLIN = 100000000;  // as a run's initialisation leaves it
        std::string mdl = "MYMODEL               2001    1   12    1\n";
        // The value goes into the record before the last, the sixth of seven, and every other
        // record holds 1.
        for (int r = 1; r <= c.records; ++r) mdl += (r == c.records - 1 ? std::string(c.value) : "     1") + "\n";
        vxtest::writeFile("SPECIAL.MDL", mdl);
        std::int16_t objcode = 99;
        PRESPEC(objcode);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(objcode, c.code);
        const auto start = vxtest::readLines("STARTMOD.123");
        ASSERT_EQ(start.size(), static_cast<std::size_t>(c.records + 1));
        // Only the 22 name columns of the first record change. The calendar text from column 23 on
        // must come through untouched.
        EXPECT_EQ(start[0].substr(0, 22), blank("SALES"));
        EXPECT_EQ(start[0].substr(22), "2001    1   12    1");
    }
}
