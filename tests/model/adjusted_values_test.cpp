// The outlier-adjusted series: the output with its detected pulses and
// level shifts taken out (local trends too for the constancy stage), as a
// value file and a dated table.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/later_stages.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kNob = 8;

// Output 10, 11, ... 17 (2000/1 on, monthly) after a pulse at 3 (weight 2),
// a level shift from 5 (-1.5), a local trend from 6 (0.5) and a seasonal
// pulse from 2 (4), each input one lag-0 weight.
class AdjustedValues : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<double> y;
        for (int t = 1; t <= kNob; ++t) y.push_back(9.0 + t);
        vxtest::loadOutputSeries(y, 12, "SALES", 2000);
        const char* names[] = {"I~P00003", "I~L00005", "I~T00006", "I~S00002"};
        const double weights[] = {2.0, -1.5, 0.5, 4.0};
        const int nser = 5;
        for (int k = nser; k >= 1; --k) {
            const bool out = k == nser;
            SER.SERNAM(k) = text::fixed(out ? "SALES" : names[k - 1], NAME_LENGTH);
            for (int t = 1; t <= kNob; ++t) {
                const int p = out ? 0 : std::stoi(std::string(names[k - 1]).substr(3, 5));
                const char kind = out ? ' ' : names[k - 1][2];
                double v = y[static_cast<std::size_t>(t - 1)];
                if (kind == 'P') v = t == p ? 1.0 : 0.0;
                if (kind == 'L') v = t >= p ? 1.0 : 0.0;
                if (kind == 'T') v = t >= p ? t - p + 1.0 : 0.0;
                if (kind == 'S') v = t >= p && (t - p) % 12 == 0 ? 1.0 : 0.0;
                SER.XVAL(t, k) = v;
                SER.ZRAW(static_cast<std::size_t>((k - 1) * kNob + t)) = v;
            }
            if (out) continue;
            MODTAB.NFAC(2, k) = 1;
            MODTAB.NCOEF(1, k) = 1;
            MODTAB.LAGS(1, k) = 0;
            MODTAB.COEF(1, k) = weights[k - 1];
        }
        SER.NSERIE = nser;
        SER.NINP = nser - 1;
        SER.NSERIN = nser;
        MODTAB.KCONST = 1;
        MODTAB.CONSTV = 9.0;
        IRETC = RC_OK;
    }
    static std::vector<double> numbers(const char* name) {
        std::ifstream in(name);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        return v;
    }
    vxtest::RunFolder folder_;
};

TEST_F(AdjustedValues, ValueFilesOfBothModes) {
    struct Case {
        int mode;
        const char* values;
        std::vector<double> adjustment;
    };
    const Case cases[] = {
        // the final stage: pulses and level shifts only
        {1, "MODIFIED.123", {0, 0, -2.0, 0, 1.5, 1.5, 1.5, 1.5}},
        // the constancy stage: the local trend as well
        {2, "MODIFIED.XXX", {0, 0, -2.0, 0, 1.5, 1.0, 0.5, 0.0}},
    };
    for (const Case& c : cases) {
        ADJVAL(c.mode);
        ASSERT_EQ(IRETC, RC_OK);
        const std::vector<double> v = numbers(c.values);
        ASSERT_EQ(v.size(), 2u * kNob) << c.values;
        for (int t = 1; t <= kNob; ++t) {
            const double a = c.adjustment[static_cast<std::size_t>(t - 1)];
            EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(t - 1)], 9.0 + t + a) << c.values << " t " << t;
            EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(kNob + t - 1)], a) << c.values << " t " << t;
        }
    }
}

// The table: a header naming the series and the count, then one dated line
// per observation with the adjusted value in columns 9-33.
TEST_F(AdjustedValues, TableOfTheFinalStage) {
    ADJVAL(1);
    std::ifstream in("ADJUSTED.TXT");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u + kNob);
    EXPECT_EQ(lines[0].substr(24, 5), "SALES");
    EXPECT_EQ(lines[0].substr(50, 29), " TABLE OF   8 ADJUSTED VALUES");
    EXPECT_EQ(lines[3].substr(0, 8), "2000/  3");
    EXPECT_DOUBLE_EQ(std::stod(lines[3].substr(8, 25)), 10.0);
    EXPECT_EQ(lines[3].substr(85, 5), "SALES");
}

}  // namespace
