// Partial residuals: each input's own contribution added back to the
// residuals, by intervention kind or by the input's response weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/partial_residuals.h"
#include "tests/support/output_series.h"

using namespace tamberly;

namespace {

// Residuals 0, an input named name with one coefficient c at lag 0 in
// front of the output.
void load(int nob, int nper, const std::string& name, double c) {
    vxtest::loadOutputSeries(std::vector<double>(static_cast<std::size_t>(nob), 1.0), nper, "SALES", 1998);
    SER.NSERIE = 2;
    SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
    SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
    for (int t = 1; t <= nob; ++t) {
        SER.XVAL(t, 2) = 1.0;
        SER.XVAL(t, 1) = t == 5 ? 1.0 : 0.0;  // an ordinary input: one unit at t = 5
        SER.XVAL(t, RESIDUAL_COLUMN) = 0.0;
    }
    MODTAB.NFAC(1, 1) = 0;
    MODTAB.NFAC(2, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 0;
    MODTAB.COEF(1, 1) = c;
}

TEST(PartialResiduals, InterventionsAddTheirEffectFromTheirEvent) {
    struct Case {
        const char* name;
        int nob;
        std::vector<int> touched;  // observations that change, by 5 each (the trend by its step)
    };
    const Case cases[] = {
        {"I~L00040SALES", 60, {}},
        {"I~S00003SALES", 30, {3, 15, 27}},
        {"I~P00013SALES", 30, {13}},
    };
    for (const Case& c : cases) {
        load(c.nob, 12, c.name, 5.0);
        const std::vector<double> p = partialResiduals(1);
        for (int t = 1; t <= c.nob; ++t) {
            bool on = false;
            for (int u : c.touched) on = on || u == t;
            if (std::string(c.name).rfind("I~L", 0) == 0) on = t >= 40;
            EXPECT_DOUBLE_EQ(p[static_cast<std::size_t>(t - 1)], on ? 5.0 : 0.0) << c.name << " t " << t;
        }
    }
    load(10, 12, "I~T00008SALES", 2.0);
    const std::vector<double> trend = partialResiduals(1);
    EXPECT_DOUBLE_EQ(trend[6], 0.0);
    EXPECT_DOUBLE_EQ(trend[7], 2.0);
    EXPECT_DOUBLE_EQ(trend[9], 6.0);
}

// omega 2 over (1 - 0.5 B): a unit at t = 5 gives 2, 1, 0.5, ... from t = 5.
TEST(PartialResiduals, OrdinaryInputAddsItsResponse) {
    load(10, 12, "PRICE", 2.0);
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;  // the denominator
    MODTAB.LAGS(1, 1) = 1;
    MODTAB.COEF(1, 1) = 0.5;
    MODTAB.NCOF(2, 1) = 1;  // the numerator
    MODTAB.LAGS(2, 1) = 0;
    MODTAB.COEF(2, 1) = 2.0;
    const std::vector<double> p = partialResiduals(1);
    for (int t = 1; t <= 10; ++t)
        EXPECT_NEAR(p[static_cast<std::size_t>(t - 1)], t < 5 ? 0.0 : 2.0 * std::pow(0.5, t - 5), 1e-12) << t;
}

}  // namespace
