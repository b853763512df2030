// The dependent-series report at the start of a pass: its lag counts, the
// two autocorrelation files of the raw output against R's acf and pacf of
// the same series (tests/fixtures/identify, make-identify-references.R:
// the simulated "airline" column and its "airline_none" correlations), the
// report's parts, and the files' absence under POOL.ZMT.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain2.h"
#include "engine/model/dependent_series_report.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/stage_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;
constexpr std::size_t kSeriesColumn = 5, kAcfColumn = 49, kPacfColumn = 50;

TEST(DependentSeriesReport, LagCounts) {
    struct Case {
        int nob, nper, nserie, nf;
        bool twoSeasons;
        int m1, m0;
    };
    const Case cases[] = {
        {120, 12, 1, 18, false, 25, 25},  // two seasons
        {20, 4, 1, 4, false, 11, 11},     // at least 12, then half the data
        {400, 7, 1, 14, false, 29, 28},   // daily: four weeks, 28 for the statistics
        {400, 7, 1, 30, false, 29, 30},   // ... raised to the horizon
        {400, 7, 1, 14, true, 29, 29},    // two seasons kept
        {200, 52, 1, 10, false, 101, 101},
        {30, 1, 1, 5, false, 13, 13},     // annual: 12 lags
        {10, 1, 3, 2, false, 6, 6},       // bounded by the series count, then half the data
    };
    for (const Case& c : cases) {
        const DependentSeriesLags lags = dependentSeriesLags(c.nob, c.nper, c.nserie, c.nf, c.twoSeasons);
        EXPECT_EQ(lags.m1, c.m1) << c.nob << " " << c.nper;
        EXPECT_EQ(lags.m0, c.m0) << c.nob << " " << c.nper;
    }
}

class DependentSeries : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1B();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        for (const auto& row : csvRows("identify/simulated-series.csv")) y_.push_back(row.at(kSeriesColumn));
        loadSeries(y_, 12, "SALES");
        setOutputStem("SALES");
        OPT.OPTINT(30) = 0;
        ENT.IMODE = 0;
        ENT.NF = 12;
        MLP.MLAG = 3;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        IRETC = 0;
        ENT = EntryArea{};
        OPT.NGROUP = 1;
    }
    void run() {
        int extra = 0;
        BJMAIN2(46, 47, 1, extra);
        io::close(kReportUnit);
        ASSERT_EQ(IRETC, 0);
    }
    vxtest::RunFolder folder_;
    std::vector<double> y_;
};

struct Record {
    int lag;
    double value, se;
};

// The file's two halves: the autocorrelations and the partial autocorrelations.
void readHalves(const std::string& file, std::vector<std::string>& headers, std::vector<Record>& acf,
                std::vector<Record>& pacf) {
    const std::vector<std::string> lines = vxtest::readLines(file);
    std::vector<Record>* half = nullptr;
    for (const std::string& line : lines) {
        if (line.find("1.960") != std::string::npos) {
            headers.push_back(line);
            half = headers.size() == 1 ? &acf : &pacf;
            continue;
        }
        std::istringstream in(line);
        Record r{};
        in >> r.lag >> r.value >> r.se;
        ASSERT_TRUE(in) << line;
        half->push_back(r);
    }
}

// 240 monthly values: 25 lags, .AC2 to lag 24 and .AC1 to lag 23, each
// correlation R's to 1e-10.
TEST_F(DependentSeries, FilesHoldTheRawOutputsCorrelations) {
    run();
    const auto rows = csvRows("identify/simulated-acf-pacf.csv");
    const struct {
        const char* file;
        int lags;
        const char* header;
    } files[] = {
        {"SALES.AC2", 24, "          24          96     1.960"},
        {"SALES.AC1", 23, "          23          95     1.960"},
    };
    for (const auto& f : files) {
        std::vector<std::string> headers;
        std::vector<Record> acf, pacf;
        readHalves(f.file, headers, acf, pacf);
        ASSERT_EQ(headers.size(), 2u) << f.file;
        EXPECT_EQ(headers[0], f.header);
        EXPECT_EQ(headers[1], f.header);
        ASSERT_EQ(acf.size(), static_cast<std::size_t>(f.lags)) << f.file;
        ASSERT_EQ(pacf.size(), static_cast<std::size_t>(f.lags)) << f.file;
        for (int k = 1; k <= f.lags; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            EXPECT_EQ(acf[i].lag, k);
            EXPECT_NEAR(acf[i].value, rows[i].at(kAcfColumn), 1e-10) << f.file << " lag " << k;
            EXPECT_NEAR(pacf[i].value, rows[i].at(kPacfColumn), 1e-10) << f.file << " lag " << k;
            EXPECT_DOUBLE_EQ(pacf[i].se, 1.0 / std::sqrt(240.0));
        }
        EXPECT_NEAR(acf[0].se, 1.0 / std::sqrt(240.0), 1e-12);  // Bartlett's bound at lag 1
    }
    EXPECT_EQ(MLP.MLAG, 25);
    EXPECT_EQ(MLP.NRES, 240);
    EXPECT_EQ(MODTAB.NPMOD, 0);
    // The pass starts from the mean-corrected raw output.
    double mean = 0;
    for (double v : y_) mean += v;
    mean /= 240.0;
    EXPECT_NEAR(SER.XVAL(7, RESIDUAL_COLUMN), y_[6] - mean, 1e-9);
    EXPECT_EQ(SER.NSERIE, 1);
}

TEST_F(DependentSeries, ReportShowsEachPartOnce) {
    OPT.NGROUP = 3;
    run();
    const std::string report = vxtest::readFile("REPORT.TXT");
    const std::string global = " VELTRIX IS PERFORMING A GLOBAL ESTIMATION OF PARAMETERS ACROSS THE  3 GROUPS";
    for (const std::string& part :
         {std::string(" AUTOCORRELATION OF DEPENDENT SERIES.      SALES                 "), global,
          std::string("To do science is to search for repeated  patterns."),
          std::string("One learns the rules by observing when the current rules fail."),
          std::string("VELTRIX WILL ANSWER THE FOLLOWING QUESTION")}) {
        const std::size_t at = report.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        if (at != std::string::npos) {
            EXPECT_EQ(report.find(part, at + 1), std::string::npos) << part;
        }
    }
    EXPECT_TRUE(vxtest::readFile("BEGHIST.TXT").size() > 0);
}

// One group writes no global line; POOL.ZMT writes no files; the batch
// modes delete them at close.
TEST_F(DependentSeries, FilesAndGlobalLineByCase) {
    struct Case {
        int imode;
        bool pool;
        bool files;
    };
    for (const Case c : {Case{0, false, true}, Case{2, false, true}, Case{3, false, true}, Case{4, false, false},
                         Case{0, true, false}}) {
        IRIDA("SALES.AC1");
        IRIDA("SALES.AC2");
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        OPT.NGROUP = 1;
        ENT.IMODE = c.imode;
        TRG.ITRIGGER(TRIG_POOL) = c.pool ? 1 : 0;
        run();
        EXPECT_EQ(fileExists("SALES.AC1"), c.files) << c.imode << c.pool;
        EXPECT_EQ(fileExists("SALES.AC2"), c.files) << c.imode << c.pool;
        const std::string report = vxtest::readFile("REPORT.TXT");
        EXPECT_NE(report.find(" AUTOCORRELATION OF DEPENDENT SERIES."), std::string::npos);
        EXPECT_EQ(report.find("GLOBAL ESTIMATION"), std::string::npos);
    }
    TRG.ITRIGGER(TRIG_POOL) = 0;
}

}  // namespace
