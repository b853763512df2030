// Estimations served again: the digest of what an estimation reads misses on
// a change to any one of its inputs, and a repeat gets back every value the
// estimation wrote, bit for bit, and nothing it did not write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"
#include "tests/identify/estimation_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The AR(2) with a constant from fixed starting values, its residuals and
// parameter vector filled from the table as the estimation stage fills
// them, and the call's scalars as members a case can change.
struct Ar2Call {
    StagePartitions ws = stagePartitions();
    int final = 1, maxit = 0, n = 0, series = 0, np = 0, first = 1, weighted = 0, estimable = 1, print = 0;
    double crit1 = 0.0, crit2 = 0.001, sse = 0.0, var = 0.0;
    double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
    double* w = SER.XVAL.column(WEIGHT_COLUMN);

    Ar2Call() {
        vxest::ar2Model(0.5, 0.2, 10.0);
        IRETC = 0;
        int nres = 0;
        EFFIT(2, ws.b, nullptr, SER.NSERIE, resid, nres, np);
        n = SER.NOB;
        series = SER.NSERIE;
        first = n - nres + 1;
        for (int t = first; t <= n; ++t) sse += resid[t - 1] * resid[t - 1];
        std::fill(w, w + n, 1.0);
    }
    FitCall call() {
        return {final, crit1, crit2, maxit, n, series, np, first, resid, sse, var, ws.b, ws.se, ws.Ascaled, ws.A,
                ws.s, ws.g, ws.h, ws.D, w, weighted, estimable, print, 0, 0, 0};
    }
    void run() {
        reusedESTNLS(final, crit1, crit2, maxit, n, series, np, first, resid, sse, var, ws.b, ws.se, ws.Ascaled,
                     ws.A, ws.s, ws.g, ws.h, ws.D, w, weighted, estimable, print, 0, 0, 0);
    }
};

// Every value an estimation writes for its callers, as bits (its scratch,
// the derivative columns, left out).
std::vector<double> written(Ar2Call& c) {
    std::vector<double> v;
    const auto add = [&](const double* p, std::size_t size) { v.insert(v.end(), p, p + size); };
    const auto np = static_cast<std::size_t>(c.np), n = static_cast<std::size_t>(c.n);
    add(c.resid, n);
    for (const double* p : {c.ws.b, c.ws.se, c.ws.s, c.ws.g, c.ws.h}) add(p, np);
    add(c.ws.Ascaled, np * np);
    add(c.ws.A, np * np);
    add(MODTAB.COEF.column(1), MAXCOEF);
    add(MODTAB.COEFSE.column(1), MAXCOEF);
    add(WEQ.EQLEFT.data(), static_cast<std::size_t>(WEQ.NEQLFT));
    add(WEQ.EQPOLY.column(1), static_cast<std::size_t>(WEQ.NEQPOL(1)));
    add(COV.estimates.data(), COV.estimates.size());
    add(COV.matrix.data(), COV.matrix.size());
    for (double x : {c.sse, c.var, MODTAB.CONST, MODTAB.CONSTSE, static_cast<double>(c.maxit),
                     static_cast<double>(c.estimable), static_cast<double>(WEQ.NSTART),
                     static_cast<double>(COV.residuals), static_cast<double>(IRETC)})
        v.push_back(x);
    return v;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// What the estimation writes, made unusable, and the error slots it does
// not write (beyond the model's two coefficients) marked.
void spoilOutputs(Ar2Call& c) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto np = static_cast<std::size_t>(c.np), n = static_cast<std::size_t>(c.n);
    for (double* p : {c.ws.se, c.ws.s, c.ws.g, c.ws.h}) std::fill(p, p + np, nan);
    std::fill(c.ws.Ascaled, c.ws.Ascaled + np * np, nan);
    std::fill(c.ws.A, c.ws.A + np * np, nan);
    std::fill(c.ws.D, c.ws.D + n * np, nan);
    std::fill(MODTAB.COEFSE.column(1), MODTAB.COEFSE.column(1) + MAXCOEF, 9.0);
    MODTAB.CONSTSE = nan;
    WEQ.EQLEFT.fill(nan);
    WEQ.NSTART = -1;
    COV = {};
}

class FitReuseTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearWorkSpace();
        TRG.ITRIGGER.fill(0);
        RPT.KSKIPE = 0;
        FITREUSE = {};
        forgetFits();
    }
    void TearDown() override {
        TRG.ITRIGGER.fill(0);
        RPT.KSKIPE = 0;
        FITREUSE = {};
        forgetFits();
        IRETC = 0;
    }
    vxtest::RunFolder folder_;
};

}  // namespace

// One input changed at a time, from the arguments to the switches the
// residual pass reads: each gives another digest.
TEST_F(FitReuseTest, AnyChangedInputMissesTheKeptFits) {
    struct Case {
        const char* input;
        std::function<void(Ar2Call&)> change;
    };
    const std::vector<Case> cases = {
        {"final", [](Ar2Call& c) { c.final = 0; }},
        {"crit1", [](Ar2Call& c) { c.crit1 = 1e-9; }},
        {"crit2", [](Ar2Call& c) { c.crit2 = std::nextafter(c.crit2, 1.0); }},
        {"maxit", [](Ar2Call& c) { c.maxit = 7; }},
        {"n", [](Ar2Call& c) { c.n -= 1; }},
        {"series", [](Ar2Call& c) { c.series += 1; }},
        {"np", [](Ar2Call& c) { c.np -= 1; }},
        {"first", [](Ar2Call& c) { c.first += 1; }},
        {"sse", [](Ar2Call& c) { c.sse = std::nextafter(c.sse, 0.0); }},
        {"weighted", [](Ar2Call& c) { c.weighted = 1; }},
        {"estimable", [](Ar2Call& c) { c.estimable = 0; }},
        {"print switch", [](Ar2Call& c) { c.print = 1; }},
        {"return code", [](Ar2Call&) { IRETC = RC_HUGE_VALUE; }},
        {"a residual", [](Ar2Call& c) { c.resid[c.first + 3] = std::nextafter(c.resid[c.first + 3], 1e9); }},
        {"a starting value", [](Ar2Call& c) { c.ws.b[1] = std::nextafter(c.ws.b[1], 1e9); }},
        {"observations", [](Ar2Call&) { SER.NOB -= 1; }},
        {"periodicity", [](Ar2Call&) { SER.NPER = 12; }},
        {"series name", [](Ar2Call&) { SER.SERNAM(1)[0] = 'Z'; }},
        {"an observed value", [](Ar2Call&) { SER.XVAL(10, 1) = std::nextafter(SER.XVAL(10, 1), 1e9); }},
        {"a coefficient", [](Ar2Call&) { MODTAB.COEF(2, 1) = std::nextafter(MODTAB.COEF(2, 1), 1.0); }},
        {"an unused coefficient slot", [](Ar2Call&) { MODTAB.COEF(40, 1) = 1.0; }},
        {"factor count", [](Ar2Call&) { MODTAB.NFAC(2, 1) = 1; }},
        {"coefficient count", [](Ar2Call&) { MODTAB.NCOF(1, 1) = 1; }},
        {"a lag", [](Ar2Call&) { MODTAB.LAGS(2, 1) = 3; }},
        {"differencing count", [](Ar2Call&) { MODTAB.NDIF(1) = 1; }},
        {"differencing lag", [](Ar2Call&) { MODTAB.LDIF(1, 1) = 12; }},
        {"power", [](Ar2Call&) { MODTAB.XLAM(1) = 0.0; }},
        {"power companion", [](Ar2Call&) { MODTAB.XLAMC(1) = 1.0; }},
        {"constant", [](Ar2Call&) { MODTAB.CONST = std::nextafter(MODTAB.CONST, 1e9); }},
        {"constant switch", [](Ar2Call&) { MODTAB.ICONST = 0; }},
        {"parameter count", [](Ar2Call&) { MODTAB.NPMOD += 1; }},
        {"stability bound", [](Ar2Call&) { MODTAB.STABND = 0.99; }},
        {"filter in one piece (30)", [](Ar2Call&) { OPT.OPTINT(30) = 1 - OPT.OPTINT(30); }},
        {"filter in one piece (143)", [](Ar2Call&) { OPT.OPTINT(143) = 1 - OPT.OPTINT(143); }},
        {"pooling groups", [](Ar2Call&) { OPT.NGROUP = 2; }},
        {"2SEASON trigger", [](Ar2Call&) { TRG.ITRIGGER(TRIG_2SEASON) = 1; }},
        {"another trigger", [](Ar2Call&) { TRG.ITRIGGER(TRIGGER_SLOTS) = 1; }},
        {"skip switch", [](Ar2Call&) { RPT.KSKIPE = 1; }},
    };
    for (const Case& k : cases) {
        Ar2Call base;
        const FitKey before = fitKey(base.call());
        Ar2Call changed;
        ASSERT_EQ(fitKey(changed.call()), before) << k.input << ": the same call twice";
        k.change(changed);
        EXPECT_NE(fitKey(changed.call()), before) << k.input;
        IRETC = 0;
        RPT.KSKIPE = 0;
        TRG.ITRIGGER.fill(0);
        OPT.NGROUP = 0;
    }

    // The weights are read only by a weighted estimation.
    for (int weighted : {0, 1}) {
        Ar2Call base;
        base.weighted = weighted;
        const FitKey before = fitKey(base.call());
        base.w[5] = 2.0;
        if (weighted == 1) EXPECT_NE(fitKey(base.call()), before) << "a weight, weighted";
        else EXPECT_EQ(fitKey(base.call()), before) << "a weight, not weighted";
    }
}

// A repeat from spoiled outputs gets back every value the first estimation
// wrote, bit for bit; the error slots beyond the model's coefficients stay as
// they were, since the estimation does not write them either. Checked, the
// repeat estimates too and finds the same; switched off, nothing is served.
TEST_F(FitReuseTest, RepeatGetsBackWhatTheEstimationWrote) {
    Ar2Call first;
    first.run();
    ASSERT_EQ(IRETC, 0);
    ASSERT_EQ(fitReuseCounts().kept, 1);
    ASSERT_EQ(fitReuseCounts().served, 0);
    std::vector<double> estimated = written(first);
    // In written's order the errors' column follows the arrays and the
    // coefficients; past the model's two coefficients the repeat keeps 9.
    const int errors = first.n + 5 * first.np + 2 * first.np * first.np + MAXCOEF;
    std::fill(estimated.begin() + errors + 2, estimated.begin() + errors + MAXCOEF, 9.0);

    Ar2Call repeat;
    spoilOutputs(repeat);
    repeat.run();
    EXPECT_EQ(fitReuseCounts().served, 1);
    EXPECT_TRUE(sameBits(written(repeat), estimated));

    FITREUSE.checked = true;
    Ar2Call checked;
    spoilOutputs(checked);
    checked.run();
    EXPECT_EQ(fitReuseCounts().served, 2);
    EXPECT_EQ(fitReuseCounts().mismatched, 0);
    EXPECT_TRUE(sameBits(written(checked), estimated));

    FITREUSE = {.off = true};
    Ar2Call off;
    off.run();
    EXPECT_EQ(fitReuseCounts().served, 2);
    EXPECT_EQ(fitReuseCounts().kept, 1);
}

// A call with other starting values is estimated and kept beside the first;
// after forgetFits, the first is estimated again.
TEST_F(FitReuseTest, OtherInputsAndForgottenFitsAreEstimated) {
    Ar2Call first;
    first.run();
    Ar2Call other;
    other.ws.b[1] += 0.01;
    other.run();
    EXPECT_EQ(fitReuseCounts().kept, 2);
    EXPECT_EQ(fitReuseCounts().served, 0);

    forgetFits();
    Ar2Call again;
    again.run();
    EXPECT_EQ(fitReuseCounts().kept, 1);
    EXPECT_EQ(fitReuseCounts().served, 0);
}

// An estimation that fails is not kept: its repeat fails the same way by
// estimating again.
TEST_F(FitReuseTest, FailedEstimationIsNotKept) {
    Ar2Call failing;
    failing.resid[failing.first + 2] = std::numeric_limits<double>::infinity();
    failing.sse = std::numeric_limits<double>::infinity();
    failing.run();
    EXPECT_NE(IRETC, 0);
    IRETC = 0;
    EXPECT_EQ(fitReuseCounts().kept, 0);
}
