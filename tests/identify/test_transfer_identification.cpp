// Pre-whitening and transfer-function identification: the cross
// correlations of a pre-whitened pair against R, the delay and form found
// on a simulated input, the estimated weights against the truth, and the
// stage's rules for the kinds of input.
//
// The simulated pair and R's ccf of it come from
// tests/fixtures/identify/make-transfer-references.R.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/prewhitening.h"
#include "engine/identify/transfer_identification.h"
#include "engine/identify/work_space.h"
#include "tests/identify/estimation_fixture.h"
#include "tests/identify/identification_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr double kInputPhi = 0.6;  // the input's own AR(1), as simulated
constexpr int kLags = 12;

std::vector<double> fixture(const std::string& name) { return vxident::identifyColumn("transfer-series.csv", name); }
std::vector<double> rCcf(const std::string& name) { return vxident::identifyColumn("transfer-ccf.csv", name); }

// The stage's partitions for nser series.
struct Tables {
    int nlags;
    int ninp;
    std::vector<double> meanx, varx, meany, vary, ccf, se, rccf, rse, w, wse, work1, work2;
    std::vector<int> sig;
    TransferTables t;
    Tables(int lags, int inputs)
        : nlags(lags), ninp(inputs), meanx(inputs), varx(inputs), meany(inputs), vary(inputs), ccf(lags * inputs),
          se(lags * inputs), rccf(lags * inputs), rse(lags * inputs), w(lags * inputs), wse(lags * inputs),
          work1(MAXWSER), work2(MAXWSER), sig(lags + 1) {
        t.pw = {meanx.data(), varx.data(), meany.data(), vary.data(), ccf.data(), se.data(), rccf.data(), rse.data()};
        t.w = w.data();
        t.wse = wse.data();
        t.work1 = work1.data();
        t.work2 = work2.data();
        t.sig = sig.data();
    }
    double ccfAt(int input, int lag) const { return ccf[static_cast<std::size_t>((input - 1) * nlags + lag)]; }
};

// The inputs before the output, each with its own model: AR(1) phi for a
// stochastic input, none for the others; the output's row without factors.
void loadSeries(const std::vector<std::vector<double>>& inputs, const std::vector<double>& output,
                const std::vector<int>& types, int nper = 1, double phi = kInputPhi) {
    const int nser = static_cast<int>(inputs.size()) + 1;
    const int nob = static_cast<int>(output.size());
    vxident::loadTables(output, nper, {}, nser);
    INPMOD = InputModelTable{};
    for (int i = 1; i < nser; ++i) {
        const auto& x = inputs[static_cast<std::size_t>(i - 1)];
        for (int t = 1; t <= nob; ++t) {
            SER.ZRAW((i - 1) * nob + t) = x[static_cast<std::size_t>(t - 1)];
            SER.XVAL(t, i) = x[static_cast<std::size_t>(t - 1)];
        }
        SER.ITYP(i) = types[static_cast<std::size_t>(i - 1)];
        SER.SERNAM(i) = std::string("INPUT") + std::to_string(i);
        SER.SERNAM(i).resize(NAME_LENGTH, ' ');
        MODTAB.XLAM(i) = INPMOD.PWLAM(i) = 1.0;
        if (SER.ITYP(i) == 1 || SER.ITYP(i) == 3) continue;
        INPMOD.NPWFAC(1, i) = 1;
        INPMOD.NPWCOF(1, i) = 1;
        INPMOD.LPWLAG(1, i) = 1;
        INPMOD.PWCOEF(1, i) = phi;
    }
    INPMOD.PWLAM(nser) = 1.0;
    SER.ITYP(nser) = 0;
    OPT.OPTINT(opt::ESTIMATION) = 1;
}

void loadFixture() { loadSeries({fixture("x")}, fixture("y"), {0}); }

void runStage(Tables& tb, int finish = 1) {
    int nres = 0, nlags = tb.nlags;
    BJTFID(1, finish, 1.96, nlags, nres, 1, 0, 0, tb.t, 1);
}

class TransferIdentification : public vxident::IdentifyTest {
protected:
    vxtest::RunFolder folder;
};

// The pre-whitened pair's cross correlations are R's ccf at every lag, and
// the reverse pairs R's ccf at the positive lags.
TEST_F(TransferIdentification, PrewhitenedCrossCorrelationsAreRsCcf) {
    loadFixture();
    Tables tb(kLags, 1);
    int len = 0, enough = 1;
    IDTFS(2, 1, 1, 1, kLags, 0, len, tb.t.pw, enough);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(enough, 1);
    EXPECT_EQ(len, 199);  // one value lost to the filter
    const std::vector<double> forward = rCcf("ccf"), reverse = rCcf("reverse");
    for (int k = 0; k < kLags; ++k) {
        EXPECT_NEAR(tb.ccf[static_cast<std::size_t>(k)], forward[static_cast<std::size_t>(k)], 1e-10) << "lag " << k;
        EXPECT_NEAR(tb.rccf[static_cast<std::size_t>(k)], reverse[static_cast<std::size_t>(k)], 1e-10) << "lag " << k;
        EXPECT_NEAR(tb.se[static_cast<std::size_t>(k)], 1.0 / std::sqrt(199.0 - k), 1e-12);
    }
    // The aligned pre-whitened input is x(t) - 0.6 x(t - 1) from t = 2.
    const std::vector<double> x = fixture("x");
    EXPECT_NEAR(PWH.WORK(1, 1), x[1] - kInputPhi * x[0], 1e-12);
}

// On y = 2 x(t-2) + 0.5 x(t-3) + AR(1) noise the correlations peak at lag 2,
// the delay is 2 and the estimated weights lie within two standard errors
// of the truth.
TEST_F(TransferIdentification, SimulatedInputHasDelayTwoAndTrueWeights) {
    loadFixture();
    Tables tb(kLags, 1);
    runStage(tb);
    ASSERT_EQ(IRETC, RC_OK);
    int peak = 0;
    for (int k = 1; k < kLags; ++k)
        if (std::fabs(tb.ccfAt(1, k)) > std::fabs(tb.ccfAt(1, peak))) peak = k;
    EXPECT_EQ(peak, 2);
    EXPECT_DOUBLE_EQ(TFI.CCFTAB(3, 1), tb.ccfAt(1, 2));
    EXPECT_EQ(TFI.CCFTAB(1, 2), 0.0);  // the output's own row ranks nothing
    const std::string form =
        vxident::formText(MODTAB.NFAC.column(1), MODTAB.NCOF.column(1), MODTAB.LAGS.column(1), true);
    // The numerator starts at the delay and holds both true lags; a
    // denominator the search may add has the true value 0.
    const int denominators = MODTAB.NFAC(1, 1) == 1 ? MODTAB.NCOF(1, 1) : 0;
    ASSERT_EQ(MODTAB.NFAC(2, 1), 1) << form;
    EXPECT_EQ(form.substr(form.find('N')), "N(2,3)");
    const int ncoef = denominators + MODTAB.NCOF(static_cast<std::size_t>(MODTAB.NFAC(1, 1) + 1), 1);
    std::vector<double> truth;
    for (int k = 1; k <= ncoef; ++k) {
        const int lag = MODTAB.LAGS(static_cast<std::size_t>(k), 1);
        // The second numerator weight enters with a minus sign.
        truth.push_back(k <= denominators ? 0.0 : lag == 2 ? 2.0 : lag == 3 ? -0.5 : 0.0);
    }

    // The checks would add the output's AR(1) of 0.5; the estimate then stands on its own.
    MODTAB.NFAC(1, 2) = 1;
    MODTAB.NCOF(1, 2) = 1;
    MODTAB.LAGS(1, 2) = 1;
    MODTAB.COEF(1, 2) = 0.1;
    truth.push_back(0.5);
    const vxest::NlsCall fit = vxest::estimate();
    ASSERT_EQ(fit.iretc, RC_OK);
    ASSERT_EQ(fit.np, 1 + static_cast<int>(truth.size()));  // the constant first
    const std::vector<double> p = vxest::parameters(fit.np), se = vxest::standardErrors(fit.np);
    for (std::size_t k = 0; k < truth.size(); ++k)
        EXPECT_LT(std::fabs(p[k + 1] - truth[k]), 2 * se[k + 1])
            << form << " parameter " << k + 2 << ": " << p[k + 1] << " +- " << se[k + 1];
}

// The delay bounds follow the length: t-values of 1.8 at lag 1 and 2.5 at
// lag 2 give delay 1 below 60 observations (B1 1.64, B2 1.0), delay 2 at 60
// (B1 2.0, B2 1.0) and none above 60 (B2 3.0, only significance).
struct DelayCase {
    int nob;
    int delay;
};

class DelayBounds : public TransferIdentification, public ::testing::WithParamInterface<DelayCase> {};

// A white input and an output that follows it at lags 1 and 2 with
// weights a1 and a2 over a noise of its own; the t-values of the
// pre-whitened correlations at lags 0, 1 and 2.
std::array<double, 3> loadLaggedPair(int nob, double a1, double a2, unsigned seed) {
    std::mt19937 generator(seed);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> x(static_cast<std::size_t>(nob)), y(static_cast<std::size_t>(nob));
    for (double& v : x) v = shock(generator);
    for (int t = 0; t < nob; ++t) {
        const double l1 = t >= 1 ? x[static_cast<std::size_t>(t - 1)] : 0.0;
        const double l2 = t >= 2 ? x[static_cast<std::size_t>(t - 2)] : 0.0;
        y[static_cast<std::size_t>(t)] = a1 * l1 + a2 * l2 + shock(generator);
    }
    loadSeries({x}, y, {0}, 1, 0.0);
    INPMOD.NPWFAC(1, 1) = 0;  // white: no model
    Tables tb(kLags, 1);
    int len = 0, enough = 1;
    IDTFS(2, 1, 1, 1, kLags, 0, len, tb.t.pw, enough);
    return {std::fabs(tb.ccf[0] / tb.se[0]), std::fabs(tb.ccf[1] / tb.se[1]), std::fabs(tb.ccf[2] / tb.se[2])};
}

TEST_P(DelayBounds, FirstWeightBeyondBothBoundsFixesTheDelay) {
    const DelayCase c = GetParam();
    // Weights that leave lag 0 below 1.0 and put the t-value at lag 1
    // between 1.64 and 2.0 and at lag 2 between 2.0 and 3.0.
    double a1 = 0, a2 = 0;
    unsigned seed = 0;
    bool found = false;
    for (seed = 1; seed <= 20 && !found; ++seed)
        for (int i = 0; i < 30 && !found; ++i)
            for (int j = 0; j < 30 && !found; ++j) {
                a1 = 0.01 + 0.02 * i;
                a2 = 0.01 + 0.03 * j;
                const auto [t0, t1, t2] = loadLaggedPair(c.nob, a1, a2, seed);
                found = t0 < 0.9 && t1 > 1.7 && t1 < 1.95 && t2 > 2.1 && t2 < 2.9;
            }
    ASSERT_TRUE(found) << "NOB " << c.nob;
    loadLaggedPair(c.nob, a1, a2, seed - 1);
    Tables tb(kLags, 1);
    runStage(tb, 0);
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_GE(MODTAB.NFAC(2, 1), 1);
    const int first = MODTAB.NFAC(1, 1) == 1 ? MODTAB.NCOF(1, 1) + 1 : 1;
    EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(first), 1), c.delay) << "NOB " << c.nob;
}

INSTANTIATE_TEST_SUITE_P(Lengths, DelayBounds, ::testing::Values(DelayCase{50, 1}, DelayCase{60, 2}, DelayCase{120, 0}));

// Inputs that the correlations do not decide: distributed lags by name,
// INTERVAL inputs, type-1 and type-3 inputs at lag 0.
struct NamedCase {
    const char* name;
    int type;
    int ncoef;    // numerator coefficients left
    int lastLag;  // lag of the last of them
};

class NamedInputs : public TransferIdentification, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(NamedInputs, StartingRowFollowsTheKind) {
    const NamedCase c = GetParam();
    const std::vector<double> x = fixture("x");
    std::vector<double> other(x.size());
    for (std::size_t t = 0; t < x.size(); ++t) other[t] = std::cos(0.9 * static_cast<double>(t));
    loadSeries({fixture("x"), other}, fixture("y"), {0, c.type});
    SER.SERNAM(2) = c.name;
    SER.SERNAM(2).resize(NAME_LENGTH, ' ');
    Tables tb(kLags, 2);
    runStage(tb);
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_EQ(MODTAB.NFAC(2, 2), 1) << c.name;
    EXPECT_EQ(MODTAB.NCOF(1, 2) + MODTAB.NCOF(2, 2) * MODTAB.NFAC(1, 2), c.ncoef) << c.name;
    EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(c.ncoef), 2), c.lastLag) << c.name;
    // The stochastic input beside it is identified all the same.
    const int first = MODTAB.NFAC(1, 1) == 1 ? MODTAB.NCOF(1, 1) + 1 : 1;
    EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(first), 1), 2) << c.name;
    EXPECT_EQ(MODTAB.ICONST, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NamedInputs,
                         ::testing::Values(NamedCase{"DYN_07", 1, 8, 7}, NamedCase{"M_DYN_60", 1, 51, 50},
                                           NamedCase{"PRICE", 1, 1, 0}, NamedCase{"HOLIDAY", 3, 1, 0}));

// Monthly data search delays 0..3 only, with the tables still laid out
// for the lags asked: a second input finds its own delay.
TEST_F(TransferIdentification, MonthlySecondInputFindsItsDelay) {
    const std::vector<double> x = fixture("x");
    std::vector<double> other(x.size());
    for (std::size_t t = 0; t < x.size(); ++t) other[t] = std::cos(0.9 * static_cast<double>(t));
    loadSeries({other, x}, fixture("y"), {1, 0}, 12);
    Tables tb(kLags, 2);
    int nlags = kLags, nres = 0;
    BJTFID(1, 1, 1.96, nlags, nres, 1, 0, 0, tb.t, 1);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(nlags, 4);
    const int first = MODTAB.NFAC(1, 2) == 1 ? MODTAB.NCOF(1, 2) + 1 : 1;
    EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(first), 2), 2);
}

// An INTERVAL input gets a two-weight search from lag 0, whatever its correlations say.
TEST_F(TransferIdentification, IntervalInputSearchesTwoWeightsFromLagZero) {
    loadFixture();
    SER.SERNAM(1) = std::string("INTERVAL1").append(NAME_LENGTH - 9, ' ');
    Tables tb(kLags, 1);
    runStage(tb);
    ASSERT_EQ(IRETC, RC_OK);
    const int first = MODTAB.NFAC(1, 1) == 1 ? MODTAB.NCOF(1, 1) + 1 : 1;
    EXPECT_EQ(MODTAB.LAGS(static_cast<std::size_t>(first), 1), 0);
    EXPECT_LE(MODTAB.NCOF(static_cast<std::size_t>(MODTAB.NFAC(1, 1) + 1), 1), 2);
}

// A stochastic input without variance after pre-whitening: every input a
// 0.1 weight at lag 0 and no constant.
TEST_F(TransferIdentification, InputWithoutVarianceEndsTheStage) {
    const std::vector<double> y = fixture("y");
    loadSeries({std::vector<double>(y.size(), 3.0), fixture("x")}, y, {0, 0});
    Tables tb(kLags, 2);
    runStage(tb);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(MODTAB.ICONST, 0);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(MODTAB.NFAC(2, i), 1);
        EXPECT_EQ(MODTAB.NCOF(1, i), 1);
        EXPECT_EQ(MODTAB.LAGS(1, i), 0);
        EXPECT_DOUBLE_EQ(MODTAB.COEF(1, i), static_cast<double>(0.1f));
    }
}

// A series too short for the lags and the filter leaves no correlations.
TEST_F(TransferIdentification, ShortSeriesIsNotEnough) {
    const std::vector<double> x = fixture("x"), y = fixture("y");
    loadSeries({std::vector<double>(x.begin(), x.begin() + 12)}, std::vector<double>(y.begin(), y.begin() + 12), {0});
    Tables tb(kLags, 1);
    int len = 0, enough = 1;
    IDTFS(2, 1, 1, 1, kLags, 0, len, tb.t.pw, enough);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(enough, 0);
    EXPECT_EQ(tb.ccf[0], 0.0);
}

// The screening's lag count from the length and the period.
struct ScreeningCase {
    int nob;
    int nper;
    int lags;
};

class ScreeningLags : public TransferIdentification, public ::testing::WithParamInterface<ScreeningCase> {};

TEST_P(ScreeningLags, FollowLengthAndPeriod) {
    const ScreeningCase c = GetParam();
    const std::vector<double> x = fixture("x"), y = fixture("y");
    loadSeries({std::vector<double>(x.begin(), x.begin() + c.nob)}, std::vector<double>(y.begin(), y.begin() + c.nob),
               {0}, c.nper);
    OPT.OPTINT(opt::AUTOMATIC) = 1;
    int nlags = -1;
    IDTF(nlags);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(nlags, c.lags);
    // The screening pre-whitens nothing: its input models are reset.
    EXPECT_EQ(INPMOD.NPWFAC(1, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ScreeningLags,
                         ::testing::Values(ScreeningCase{20, 1, 6}, ScreeningCase{3, 1, 1}, ScreeningCase{200, 12, 4},
                                           ScreeningCase{200, 4, 9}, ScreeningCase{30, 1, 9}));

}  // namespace
