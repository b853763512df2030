// The model file: golden layouts, the round trip, the readers' rules and
// refusals, and the final-model file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_file.h"
#include "tests/model/model_file_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
using namespace vxmodfile;

namespace {

constexpr int kUnit = 31;

std::string golden(const std::string& name) { return vxtest::readFile(vxtest::fixture("modfile/" + name)); }

// Mode 1 writes the one-series layout and mode 2 the STARTMOD.123 layout. The function returns
// void because ASSERT_TRUE needs that, and a failed open leaves only this helper: the calling test
// goes on.
void writeModel(const std::string& file, int mode, int iser) {
    ASSERT_TRUE(io::open(kUnit, file));
    PUTMOD(kUnit, SER.SERNAM(static_cast<std::size_t>(iser)), mode, iser);
    io::close(kUnit);
}

// A refusal by GETMOD shows only in IRETC, so callers check that after the unit is closed.
void readModel(const std::string& file) {
    ASSERT_TRUE(io::open(kUnit, file));
    GETMOD(7, kUnit);
    io::close(kUnit);
}

std::string lines(const std::vector<std::string>& text) {
    std::string s;
    for (const auto& l : text) s += l + "\n";
    return s;
}

// The model table emptied, and for a data set of several series the names
// replaced, so that a read must bring back everything.
void forgetModel() {
    MODTAB = ModelTable{};
    // The leads are kept outside MODTAB, so resetting the table alone would let old leads pass as
    // read ones.
    FIN.ISHIFT.fill(0);
    // A one-series read does not bring the name back, so wiping it there would break the
    // comparison for a correct reader.
    if (SER.NSERIE > 1)
        for (int k = 1; k <= SER.NSERIE; ++k) SER.SERNAM(static_cast<std::size_t>(k)) = std::string(NAME_LENGTH, 'X');
}

struct GoldenCase {
    const char* label;
    std::function<void()> build;
    int mode;
    const char* file;
    const char* golden;
};

const std::vector<GoldenCase> kGoldenCases = {
    {"ARIMA, one-series .MOD", arimaModel, 1, "SALES.MOD", "SALES.MOD"},
    {"seasonal ARIMA, STARTMOD.123 of one series", airlineModel, 2, "STARTMOD.123", "AIRLINE.123"},
    {"two transfer functions, STARTMOD.123", transferModel, 2, "STARTMOD.123", "TRANSFER.123"},
};

}  // namespace

TEST(ModelFile, WritesTheGoldenLayoutAndReadsItBackToTheSameModel) {
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.label);
        vxtest::RunFolder run;
        c.build();
        const std::string model = describeModel();
        writeModel(c.file, c.mode, SER.NSERIE);
        EXPECT_EQ(vxtest::readFile(c.file), golden(c.golden));

        forgetModel();
        // The golden text replaces the file just written, so the read is tested on the fixture
        // even when the writer's check has failed.
        vxtest::writeFile(run.file(c.file), golden(c.golden));
        readModel(c.file);
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(describeModel(), model);
    }
}

TEST(ModelFile, RefusesAWrongCountOrAMalformedFileAndKeepsTheModel) {
    const std::vector<std::string> transfer = vxtest::readLines(vxtest::fixture("modfile/TRANSFER.123"));
    // Works on a copy of the good file and replaces one line, counted from zero, so each edited
    // case has a single defect.
    auto edited = [&](std::size_t line, const std::string& text) {
        std::vector<std::string> l = transfer;
        l[line] = text;
        return lines(l);
    };
    struct Case {
        const char* label;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"header count 1 for three series", golden("SALES.MOD")},
        {"header count 2 for three series", edited(0, "SALES                 2015    3    4    2")},
        {"blank header count", edited(0, "SALES")},
        {"file ends inside the second block", lines({transfer.begin(), transfer.begin() + 12})},
        {"four differencing factors", edited(10, "     1     4     1     0")},
        {"five factors", edited(10, "     3     1     2     0")},
        {"52 coefficients", edited(12, "    26    26")},
        {"a coefficient that is not a number", edited(14, "  0.3000D+00 -0.25X0D+01  0.8000D+00")},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vxtest::RunFolder run;
        transferModel();
        const std::string model = describeModel();
        vxtest::writeFile(run.file("STARTMOD.123"), c.file);
        readModel("STARTMOD.123");
        EXPECT_EQ(IRETC, 2190);
        // Some defects come after a complete first block, so the reader may not leave the part it
        // has already read in the model table.
        EXPECT_EQ(describeModel(), model);
    }
}

TEST(ModelFile, ReaderRulesOfTheTwoLayouts) {
    vxtest::RunFolder run;

    // A one-series data set reads the first block of any file and keeps its name.
    arimaModel();
    // The file describes three series and the data set has one. The count is no ground for refusal
    // here, unlike for a data set of several series.
    vxtest::writeFile(run.file("STARTMOD.123"), golden("TRANSFER.123"));
    readModel("STARTMOD.123");
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(SER.SERNAM(1), "SALES                 ");
    EXPECT_EQ(MODTAB.CONST, 12.5);
    EXPECT_EQ(MODTAB.NFAC(1, 1), 1);
    EXPECT_EQ(MODTAB.COEF(1, 1), 0.6);

    // Several series: implied decimals, the 0.1 power rule, zero coefficients
    // kept, a tiny constant clears the flag.
    const std::string two =
        lines({"Y                     2000    1   12    2", "     1", "          10", "  0.1000D+00         0.0",
               "     1     0     0     0", "     1", "     1", "  0.0000D+00", "X", "        2500       0.0",
               "     0     0     1", "     1", "     0", "         5.0"});
    transferModel();
    // The count must match the 2 in the header, or the read would be refused before any of these
    // rules apply.
    SER.NSERIE = 2;
    // A lead other than 0 beforehand, so that the 0 expected below must come from the read.
    FIN.ISHIFT(1) = 5;
    vxtest::writeFile(run.file("TWO.123"), two);
    readModel("TWO.123");
    EXPECT_EQ(IRETC, 0);
    // A number without a point has its last four digits taken as decimals: "10" is 0.0010 and
    // "2500" is 0.2500. A written point wins, so "5.0" stays 5.
    EXPECT_DOUBLE_EQ(MODTAB.CONST, 0.001);
    EXPECT_EQ(MODTAB.ICONST, 1);
    // The header's block belongs to the last series, so Y is series 2 and the X block after it is
    // series 1. Y's power of 0.1 is taken as 1 because there are several series.
    EXPECT_EQ(MODTAB.XLAM(2), 1.0);
    EXPECT_EQ(MODTAB.COEF(1, 2), 0.0);
    EXPECT_DOUBLE_EQ(MODTAB.XLAM(1), 0.25);
    EXPECT_EQ(FIN.ISHIFT(1), 0);  // three counts: the lead reads as 0
    EXPECT_EQ(MODTAB.COEF(1, 1), 5.0);
    EXPECT_EQ(SER.SERNAM(1), "X                     ");

    vxtest::writeFile(run.file("TINY.123"),
                      lines({"Y                     2000    1   12    2", "     1", "  0.5000D-05", "  0.1000D+01",
                             "     0     0     0", "X", "  0.1000D+01", "     0     0     0"}));
    readModel("TINY.123");
    // The file sets the flag to 1, but a constant of 0.000005 counts as none. The 0.001 of the
    // file before was large enough to keep it.
    EXPECT_EQ(MODTAB.ICONST, 0);

    // One series: the power 0.1 stays, a zero coefficient becomes 0.01, and a
    // zero constant clears the flag only of a differenced series.
    const auto oneSeries = [&](const char* counts, const char* diffs) {
        std::vector<std::string> l = {"Z                     2000    1   12    1", "     1", "  0.0000D+00",
                                      "  0.1000D+00  0.0000D+00", counts};
        // The line of differencing lags exists only when the second count is not 0; a null pointer
        // leaves it out, since an extra line would shift everything after it.
        if (diffs) l.emplace_back(diffs);
        for (const char* s : {"     1", "     1", "  0.0000D+00"}) l.emplace_back(s);
        return lines(l);
    };
    arimaModel();
    vxtest::writeFile(run.file("ONE.MOD"), oneSeries("     1     0     0", nullptr));
    readModel("ONE.MOD");
    EXPECT_EQ(IRETC, 0);
    EXPECT_DOUBLE_EQ(MODTAB.XLAM(1), 0.1);
    EXPECT_EQ(MODTAB.COEF(1, 1), 0.01);
    EXPECT_EQ(MODTAB.ICONST, 1);
    // The same model with one difference at lag 1; the file's flag is still 1, so it is the zero
    // constant that clears it this time.
    vxtest::writeFile(run.file("ONE.MOD"), oneSeries("     1     1     0", "     1"));
    readModel("ONE.MOD");
    EXPECT_EQ(MODTAB.ICONST, 0);
}

TEST(ModelFile, ALongListGoesOnTheNextLineAndReadsBack) {
    vxtest::RunFolder run;
    arimaModel();
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NFAC(2, 1) = 0;
    // One more than the 25 values that fit on a line, so both the lags and the coefficients need a
    // second line.
    MODTAB.NCOF(1, 1) = 26;
    for (int p = 1; p <= 26; ++p) {
        MODTAB.LAGS(static_cast<std::size_t>(p), 1) = p;
        MODTAB.COEF(static_cast<std::size_t>(p), 1) = -0.01 * p;
    }
    const std::string model = describeModel();
    writeModel("LONG.MOD", 1, 1);
    const std::vector<std::string> written = vxtest::readLines("LONG.MOD");
    // Fatal, because the lines up to index 10 are read below.
    ASSERT_EQ(written.size(), 11u);
    EXPECT_EQ(written[6], "    26");
    // 25 lags of 6 characters make 150, and 25 coefficients of 12 make 300. The "    26" at index
    // 6 is the number of coefficients; the one at index 8 is the 26th lag, carried over.
    EXPECT_EQ(written[7].size(), 150u);
    EXPECT_EQ(written[8], "    26");
    EXPECT_EQ(written[9].size(), 300u);
    EXPECT_EQ(written[10], " -0.2600D+00");
    forgetModel();
    readModel("LONG.MOD");
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(describeModel(), model);
}

TEST(ModelFile, FinalModelFileAndWhenItIsNotWritten) {
    {
        vxtest::RunFolder run;
        transferModel();
        PASS2MOD(5);
        EXPECT_EQ(vxtest::readFile("PASS2MOD.123"), golden("TRANSFER.123"));
        arimaModel();
        // The second call writes to the same name: the layout follows the number of series, and
        // nothing of the longer three-series text may remain behind the shorter one.
        PASS2MOD(5);
        EXPECT_EQ(vxtest::readFile("PASS2MOD.123"), golden("SALES.MOD"));
    }
    // Each of these settings alone must keep the file from being written.
    const std::vector<std::function<void()>> quiet = {
        [] { SER.SERNAM(1) = "INTERVAL_SALES        "; },
        [] { OPT.OPTINT(30) = 1; },
        [] { OPT.OPTINT(143) = 1; },
    };
    for (const auto& setUp : quiet) {
        vxtest::RunFolder run;
        transferModel();
        // Runs after transferModel(), which sets up the series names and would otherwise undo the
        // changed one.
        setUp();
        PASS2MOD(5);
        EXPECT_FALSE(vxtest::readFile("PASS2MOD.123").size() > 0);
        // The options are global: left on, they would keep the next case quiet for the wrong
        // reason and stop later tests from writing the file.
        OPT.OPTINT(30) = 0;
        OPT.OPTINT(143) = 0;
    }
}

TEST(ModelFile, NamedFilesThroughThePool) {
    vxtest::RunFolder run;
    transferModel();
    const std::string model = describeModel();
    EXPECT_TRUE(writeModelFile("STARTMOD.123", "", 2, 0));
    EXPECT_EQ(vxtest::readFile("STARTMOD.123"), golden("TRANSFER.123"));
    forgetModel();
    // The name is given in lower case, yet the file written in upper case must be found.
    EXPECT_TRUE(readModelFile("startmod.123", 3));
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(describeModel(), model);
    EXPECT_FALSE(readModelFile("QUICKF.MOD", 3));
    EXPECT_EQ(IRETC, 0);  // a missing file is no failure
    vxtest::writeFile(run.file("QUICKF.MOD"), golden("SALES.MOD"));
    // The result is false as for the missing file, but now the header count of 1 meets three
    // series. Only IRETC tells the two apart: 0 for no file, 2190 for a refused one.
    EXPECT_FALSE(readModelFile("QUICKF.MOD", 3));
    EXPECT_EQ(IRETC, 2190);
}
