

// The sufficiency stage: its gates, the repairs of a noise model at or
// beyond the edge of the stationarity and invertibility region, its report
// page, and whole loops that reach their model through it (a white-noise
// start on an MA(1) series, an AR(1) start on a random walk, and without a
// starting model the airline series and two simulated seasonal series
// against R's conditional least squares, tests/fixtures/sufficiency).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/sufficiency_report.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"
#include "engine/model/noise_factor_edits.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kReportUnit = 14;
constexpr unsigned kSeed = 20261217;
constexpr unsigned kInputSeed = 6;

// Standard normal draws by Box-Muller from a fixed-seed generator, the
// same on every platform.
std::vector<double> normals(int n, unsigned seed) {
    std::mt19937_64 gen(seed);
    auto uniform = [&gen] { return (static_cast<double>(gen() >> 11) + 0.5) / 9007199254740992.0; };
    std::vector<double> z;
    while (static_cast<int>(z.size()) < n) {
        const double a = std::sqrt(-2.0 * std::log(uniform())), b = 6.283185307179586 * uniform();
        z.push_back(a * std::cos(b));
        z.push_back(a * std::sin(b));
    }
    z.resize(static_cast<std::size_t>(n));
    return z;
}

// x(t) = e(t) - theta e(t-1), the moving average as the model table writes it.
std::vector<double> movingAverage(int n, double theta, unsigned seed) {
    const std::vector<double> e = normals(n + 1, seed);
    std::vector<double> x;
    for (int t = 1; t <= n; ++t) x.push_back(10.0 + e[t] - theta * e[t - 1]);
    return x;
}

std::vector<double> randomWalk(int n, unsigned seed) {
    const std::vector<double> e = normals(n, seed);
    std::vector<double> x;
    double level = 50.0;
    for (double v : e) x.push_back(level += v);
    return x;
}

std::vector<double> fixtureSeries(const std::string& file) {
    std::ifstream in(vxtest::fixture("sufficiency/" + file));
    std::string line;
    std::getline(in, line);
    std::vector<double> y;
    while (std::getline(in, line)) y.push_back(std::stod(line.substr(line.find(',') + 1)));
    return y;
}

double rSigma2(const std::string& series) {
    std::ifstream in(vxtest::fixture("sufficiency/css-sigma2.csv"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("\"" + series + "\",", 0) == 0) return std::stod(line.substr(line.find(',') + 1));
    return NAN;
}

// One factor set of the output's noise model: AR factors first.
struct Noise {
    int nar = 0, nma = 0;
    std::vector<int> ncoef;
    std::vector<int> lags;
    std::vector<double> coef;
    std::vector<int> ldif;
};

void setNoise(const Noise& m, int series = 1) {
    const auto i = static_cast<std::size_t>(series);
    MODTAB.NFAC(1, i) = m.nar;
    MODTAB.NFAC(2, i) = m.nma;
    for (std::size_t f = 1; f <= MAXFAC; ++f) MODTAB.NCOF(f, i) = f <= m.ncoef.size() ? m.ncoef[f - 1] : 0;
    for (std::size_t j = 1; j <= m.lags.size(); ++j) {
        MODTAB.LAGS(j, i) = m.lags[j - 1];
        MODTAB.COEF(j, i) = m.coef[j - 1];
        MODTAB.COEFSE(j, i) = 0.05;
    }
    MODTAB.NDIF(i) = static_cast<int>(m.ldif.size());
    for (std::size_t k = 1; k <= m.ldif.size(); ++k) MODTAB.LDIF(k, i) = m.ldif[k - 1];
}

Noise noiseOf(int series = 1) {
    const auto i = static_cast<std::size_t>(series);
    Noise m;
    m.nar = MODTAB.NFAC(1, i);
    m.nma = MODTAB.NFAC(2, i);
    for (int f = 1; f <= m.nar + m.nma; ++f) m.ncoef.push_back(MODTAB.NCOF(static_cast<std::size_t>(f), i));
    int n = 0;
    for (int c : m.ncoef) n += c;
    for (int j = 1; j <= n; ++j) {
        m.lags.push_back(MODTAB.LAGS(static_cast<std::size_t>(j), i));
        m.coef.push_back(MODTAB.COEF(static_cast<std::size_t>(j), i));
    }
    for (int k = 1; k <= MODTAB.NDIF(i); ++k) m.ldif.push_back(MODTAB.LDIF(static_cast<std::size_t>(k), i));
    return m;
}

std::string describe(const Noise& m) {
    std::string s = "AR" + std::to_string(m.nar) + " MA" + std::to_string(m.nma) + " lags";
    for (int l : m.lags) s += " " + std::to_string(l);
    s += " diff";
    for (int l : m.ldif) s += " " + std::to_string(l);
    return s;
}

bool reportHas(const std::string& text) {
    io::closeAll();
    const bool found = vxtest::readFile("REPORT.TXT").find(text) != std::string::npos;
    io::open(kReportUnit, "REPORT.TXT");
    return found;
}

class Sufficiency : public ::testing::Test {
protected:
    void SetUp() override {
        MAKEBJ1B();
        io::open(kReportUnit, "REPORT.TXT");
        FSV.LUOUT = kReportUnit;
        resetModelLoop();
        resetSufficiencyStage();
        MLP.afterEstimation = nullptr;
    }
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        TRG = TriggerArea{};
        IRETC = 0;
    }

    // The output y alone with the options the stage reads, outside a trial.
    void series(const std::vector<double>& y, int nper) {
        loadSeries(y, nper);
        OPT.OPTINT(30) = 0;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 1;
        OPT.OPTINT(opt::NECESSITY) = 1;
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.0;
    }

    // The stage once, on residuals e of the model in the table.
    int stage(const std::vector<double>& e, int cycle = 1) {
        const int n = static_cast<int>(e.size());
        for (int t = 1; t <= n; ++t) SER.XVAL(SER.NOB - n + t, RESIDUAL_COLUMN) = e[static_cast<std::size_t>(t - 1)];
        MLP.NRES = n;
        MLP.MLAG = SER.NPER == 1 ? 10 : 2 * SER.NPER;
        MLP.RSQ = 0.5;
        MLP.cycles = cycle;
        int np = 0;
        NPAZ(np, 1);
        MODTAB.NPMOD = np;
        MST.NDOF = n - np;
        int ichk = -1;
        PREBJDCS(1);
        BJDCS(ichk, 1);
        return ichk;
    }

    void runLoop() {
        int lu1 = 46, lu2 = 47, d1 = 0, d2 = 0, itag = 7, extra = 0;
        BJMAIN(lu1, lu2, d1, d2, itag, extra);
    }

    vxtest::RunFolder folder_;
};

// The lag statistics of the final residuals as the stage computes them.
struct ResidualCheck {
    double sd = 0, r1 = 0, seasonalRatio = 0;
};

ResidualCheck finalResiduals() {
    const int n = MLP.NRES;
    const double* e = SER.XVAL.column(RESIDUAL_COLUMN) + (SER.NOB - n);
    double ss = 0;
    for (int t = 0; t < n; ++t) ss += e[t] * e[t];
    const int lags = std::max(SER.NPER, 2);
    std::vector<double> acf(static_cast<std::size_t>(lags)), se(acf), pacf(acf), acov(static_cast<std::size_t>(lags) + 1),
        work(2 * static_cast<std::size_t>(lags));
    double mean = 0, css = 0, var = 0;
    IDUS(e, n, lags, 1, mean, css, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
    ResidualCheck c;
    c.sd = std::sqrt(ss / n);
    c.r1 = acf[0];
    c.seasonalRatio = SER.NPER > 1 ? acf[static_cast<std::size_t>(SER.NPER - 1)] / se[static_cast<std::size_t>(SER.NPER - 1)] : 0.0;
    return c;
}

}  // namespace

// The repairs on one call of the stage, white-noise residuals so that the
// residual review adds nothing: the model and the verdict after the call,
// the sufficiency switch (-1: whatever the review made of it) and the note
// the report shows.
TEST_F(Sufficiency, NoiseModelRepairs) {
    struct Case {
        const char* what;
        int nper, nserin, cycles;
        Noise before;
        Noise after;
        int kconst, ichk, option;
        const char* note;
        int n = 150;
        bool drift = true;  // the constant in the model before the stage
    };
    const Case cases[] = {
        {"explosive AR(1) becomes the first difference", 1, 1, 1,
         {1, 0, {1}, {1}, {-1.2}, {}}, {0, 0, {}, {}, {}, {1}}, 0, 0, 0, ""},
        {"MA(2) beyond the invertibility edge goes", 1, 1, 1,
         {0, 1, {2}, {1, 2}, {0.5, 0.6}, {}}, {0, 0, {}, {}, {}, {}}, 1, 1, 1, "Restructuring the MODEL"},
        {"MA(2) inside the region stays", 1, 1, 1,
         {0, 1, {2}, {1, 2}, {0.4, 0.5}, {}}, {0, 1, {2}, {1, 2}, {0.4, 0.5}, {}}, 1, 0, -1, ""},
        {"non-invertible MA(1) goes", 1, 1, 1,
         {0, 1, {1}, {1}, {1.3}, {}}, {0, 0, {}, {}, {}, {}}, 1, 2, 1, "NONINVERTIBLE MA(1)"},
        {"MA(1) near one cancels an over-difference", 1, 1, 1,
         {0, 1, {1}, {1}, {0.95}, {1}}, {0, 0, {}, {}, {}, {}}, 1, 2, 1, ""},
        {"MA(1) of a differenced series stays", 1, 1, 1,
         {0, 1, {1}, {1}, {0.5}, {1}}, {0, 1, {1}, {1}, {0.5}, {1}}, 1, 0, -1, ""},
        {"AR(2) with an MA(1) near one cancels", 1, 1, 1,
         {1, 1, {2, 1}, {1, 2, 1}, {0.3, 0.2, 0.8}, {}}, {0, 0, {}, {}, {}, {}}, 1, 2, 0, "CANCELLING the ARMA"},
        {"flagged AR(1) on a seasonal difference: two MA factors", 12, 2, 1,
         {1, 0, {1}, {1}, {0.99}, {12}}, {0, 2, {1, 1}, {1, 12}, {0.1, 0.1}, {12, 1}}, 0, 2, 1, ""},
        {"flagged AR(1) on an annual difference: a second difference, no MA pair", 1, 2, 1,
         {1, 0, {1}, {1}, {0.99}, {1}}, {0, 0, {}, {}, {}, {1, 1}}, 1, 2, 1, ""},
        // A negative root, values swinging about their trend (M3's N0028
        // and N0115), is no unit root: the difference would add one.
        {"AR(2) on an annual difference flagged for its negative root goes, no second difference", 1, 2, 1,
         {1, 0, {2}, {1, 2}, {-0.197, 1.05}, {1}}, {0, 0, {}, {}, {}, {1}}, 1, 2, 1, ""},
        {"negative AR(1) on an annual difference at the region's edge goes, no second difference", 1, 2, 1,
         {1, 0, {1}, {1}, {-0.99}, {1}}, {0, 0, {}, {}, {}, {1}}, 1, 2, 1, ""},
        {"AR(2) on an annual difference with a positive root inside the circle: a second difference", 1, 2, 1,
         {1, 0, {2}, {1, 2}, {-0.1606, 1.198}, {1}}, {0, 0, {}, {}, {}, {1, 1}}, 1, 2, 1, ""},
        {"flagged AR(1) on an annual difference of 20 values without its drift: the drift first", 1, 2, 1,
         {1, 0, {1}, {1}, {0.99}, {1}}, {1, 0, {1}, {1}, {0.99}, {1}}, 1, 2, -1, "", 20, false},
        {"flagged AR(1) on an annual difference of 20 values beside its drift: no second difference", 1, 2, 1,
         {1, 0, {1}, {1}, {0.99}, {1}}, {0, 0, {}, {}, {}, {1}}, 1, 2, 1, "", 20},
        {"flagged last MA factor goes", 1, 2, 1,
         {1, 1, {1, 1}, {1, 1}, {0.5, 0.99}, {}}, {1, 0, {1}, {1}, {0.5}, {}}, 1, 2, 1, ""},
        {"the region check only in the first two calls", 1, 2, 3,
         {1, 1, {1, 1}, {1, 1}, {0.5, 0.99}, {}}, {1, 1, {1, 1}, {1, 1}, {0.5, 0.99}, {}}, 1, 0, -1, ""},
        {"explosive seasonal AR of a single series becomes the seasonal difference", 12, 1, 1,
         {1, 0, {1}, {12}, {1.07}, {}}, {0, 0, {}, {}, {}, {12}}, 1, 2, 1, ""},
        {"explosive AR at lag 2 of annual data becomes the first difference", 1, 1, 1,
         {1, 0, {1}, {2}, {1.07}, {}}, {0, 0, {}, {}, {}, {1}}, 1, 2, 1, ""},
        {"near-unit seasonal AR of a single series stays", 12, 1, 1,
         {1, 0, {1}, {12}, {0.97}, {}}, {1, 0, {1}, {12}, {0.97}, {}}, 1, 0, -1, ""},
    };
    for (const Case& c : cases) {
        const int n = c.n;
        series(movingAverage(n, 0.0, kSeed), c.nper);
        SER.NSERIN = c.nserin;
        setNoise(c.before);
        MODTAB.ICONST = c.drift ? 1 : 0;
        EXPECT_EQ(stage(normals(n, kSeed + 1), c.cycles), c.ichk) << c.what;
        ASSERT_EQ(IRETC, 0) << c.what;
        EXPECT_EQ(describe(noiseOf()), describe(c.after)) << c.what;
        const Noise m = noiseOf();
        for (std::size_t j = 0; j < c.after.coef.size() && j < m.coef.size(); ++j)
            EXPECT_DOUBLE_EQ(m.coef[j], c.after.coef[j]) << c.what;
        EXPECT_EQ(MODTAB.ICONST, c.kconst) << c.what;
        if (c.option >= 0) {
            EXPECT_EQ(OPT.OPTINT(opt::SUFF_STOCHASTIC), c.option) << c.what;
        }
        if (*c.note != '\0') {
            EXPECT_TRUE(reportHas(c.note)) << c.what;
        }
    }
}

// The unit-root step differences a flagged AR factor by NECESSITY's second
// word, which stays on when necessity testing (its first word) has found
// nothing more to delete.
TEST_F(Sufficiency, UnitRootDifferencingFollowsNecessitysSecondWord) {
    struct Case {
        int first, second;
        Noise after;
    };
    const Case cases[] = {
        {0, 1, {0, 0, {}, {}, {}, {12}}},
        {1, 1, {0, 0, {}, {}, {}, {12}}},
        {1, 0, {1, 0, {1}, {12}, {1.07}, {}}},
    };
    for (const Case& c : cases) {
        const int n = 150;
        series(movingAverage(n, 0.0, kSeed), 12);
        SER.NSERIN = 1;
        resetSufficiencyStage();  // the once-flags of a loop pass
        OPT.OPTINT(opt::NECESSITY) = c.first;
        OPT.OPTINT(opt::NECESSITY_DIFFERENCING) = c.second;
        setNoise({1, 0, {1}, {12}, {1.07}, {}});
        stage(normals(n, kSeed + 1));
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(describe(noiseOf()), describe(c.after)) << "words " << c.first << " " << c.second;
    }
}

// The unit-root step takes a second regular difference for an explosive
// AR(1) of a once-differenced series only where the differences keep a unit
// root: 60 values of a twice-integrated series take it, those of a walk
// with drift (differences about their mean) keep their one difference and
// the factor for the later repairs, and take back the drift the factor
// stood in for when necessity had dropped it. No series takes a third: the
// second differences of a thrice-integrated series keep a unit root, yet
// their explosive AR(1) stays for the later repairs rather than become a
// third difference (M3's N0175 took one on 35 years).
TEST_F(Sufficiency, SecondDifferenceOnlyWhereTheDifferencesKeepAUnitRoot) {
    struct Case {
        const char* what;
        int integrations;  // of the random walk's steps
        bool drift;        // the constant in the model before the stage
        std::vector<int> differences;
        std::vector<int> differencesAfter;
    };
    const Case cases[] = {
        {"twice-integrated series", 2, true, {1}, {1, 1}},
        {"walk with drift", 1, true, {1}, {1}},
        {"walk with drift, drift dropped", 1, false, {1}, {1}},
        {"thrice-integrated series, differenced twice", 3, true, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        const int n = 60;
        std::vector<double> y = randomWalk(n, kSeed);
        for (int k = 1; k < c.integrations; ++k) {
            double level = 0.0;
            for (double& v : y) v = level += v;
        }
        double drift = 0.0;
        if (c.integrations == 1)
            for (double& v : y) v += drift += 1.0;
        series(y, 1);
        SER.NSERIN = 1;
        resetSufficiencyStage();
        OPT.OPTINT(opt::NECESSITY_DIFFERENCING) = 1;
        setNoise({1, 0, {1}, {1}, {1.07}, c.differences});
        MODTAB.ICONST = c.drift ? 1 : 0;
        stage(normals(n - static_cast<int>(c.differences.size()), kSeed + 1));
        ASSERT_EQ(IRETC, 0) << c.what;
        const Noise after = noiseOf();
        EXPECT_EQ(after.ldif, c.differencesAfter) << c.what;
        if (c.differencesAfter == c.differences) {
            EXPECT_EQ(describe(after), describe({1, 0, {1}, {1}, {1.07}, c.differences})) << c.what;
        } else {
            EXPECT_EQ(after.nar + after.nma, 0) << c.what;
        }
        EXPECT_EQ(MODTAB.ICONST, 1) << c.what;
    }
}

// The entry gates: 145 parameters, a perfect fit and the call limit end the
// call before the residuals are examined (no checking call is counted);
// 144 parameters do not.
TEST_F(Sufficiency, EntryGates) {
    struct Case {
        int npmod;
        double rsq;
        int earlierCalls;
        int counted;
        int option;
    };
    const Case cases[] = {{144, 0.5, 0, 1, -1}, {145, 0.5, 0, 0, 0}, {3, 1.0, 0, 0, 0},
                          {3, 0.9999995, 0, 0, 0}, {3, 0.5, SUFFICIENCY_CALL_LIMIT - 1, 0, 0}};
    for (const Case& c : cases) {
        series(movingAverage(150, 0.0, kSeed), 1);
        resetSufficiencyStage();
        DCS.DCCNT = c.earlierCalls;
        for (int t = 1; t <= 150; ++t) SER.XVAL(t, RESIDUAL_COLUMN) = std::sin(t);
        MLP.NRES = 150;
        MLP.MLAG = 10;
        MLP.RSQ = c.rsq;
        PREBJDCS(1);
        MODTAB.NPMOD = c.npmod;
        int ichk = -1;
        BJDCS(ichk, 1);
        if (c.counted == 0) {
            EXPECT_EQ(ichk, 0) << c.npmod << " " << c.rsq;
        }
        EXPECT_EQ(DCS.NDCPAS, c.counted) << c.npmod << " " << c.rsq << " " << c.earlierCalls;
        if (c.option >= 0) {
            EXPECT_EQ(OPT.OPTINT(opt::SUFF_STOCHASTIC), c.option) << c.npmod << " " << c.rsq;
        }
    }
}

// The report page: the significant lags from column 37, wrapping to column
// 1 once the next lag would pass column 74; the recommendation and the
// fixup paragraph of a model that is adjusted; the sufficiency sentence
// when no lag is significant; nothing for kind 1; the closing part alone
// in mode 2.
TEST_F(Sufficiency, ReportPage) {
    MAKEBJ1A();
    const std::string prefix = "   ACF lags that are significant    ";
    struct Case {
        std::vector<int> lags;
        int iadj, ifix, mode, kind;
        std::vector<std::string> expected;  // lines after the critical value line, in order
    };
    const Case cases[] = {
        {{1, 2, 3, 12, 24, 36, 48, 60, 72}, 1, 1, 1, DCS_REPORT_NOISE,
         {prefix + "  1,   2,   3,  12,  24,  36,  48,  60,", " 72,",
          "   Recommended Adjustment           Add parameters to the model",
          "Since the automatic model fixup option for the Sufficiency Test is enabled,"}},
        {{}, 0, 1, 0, DCS_REPORT_NOISE, {"   Recommended Adjustment           The model is sufficient"}},
        {{4}, 0, 0, 1, DCS_REPORT_NOISE,
         {prefix + "  4,", "   Recommended Adjustment           The model is sufficient"}},
        {{1}, 1, 0, 1, DCS_REPORT_NOISE,
         {"Since the automatic model fixup option for the Sufficiency Test is disabled,"}},
        {{1}, 1, 1, 1, DCS_REPORT_NOTHING, {}},
        {{1}, 1, 1, 2, DCS_REPORT_NOISE,
         {"Since the automatic model fixup option for the Sufficiency Test is enabled,",
          "estimation stage in order to complete this iterative step."}},
    };
    for (const Case& c : cases) {
        io::closeAll();
        vxtest::writeFile("REPORT.TXT", "");
        io::open(kReportUnit, "REPORT.TXT");
        std::vector<int> sig(80, 0);
        for (int l : c.lags) sig[static_cast<std::size_t>(l - 1)] = 1;
        PRTDCS(c.kind, 1.0, sig.data(), 80, c.iadj, c.ifix, c.mode, 1);
        io::closeAll();
        const std::vector<std::string> lines = vxtest::readLines("REPORT.TXT");
        if (c.kind == DCS_REPORT_NOTHING) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        if (c.mode == 2) {  // the closing part alone: blank, paragraph, blank, two empty lines
            ASSERT_EQ(lines.size(), 8u);
            EXPECT_EQ(lines[2].rfind(c.expected[0], 0), 0u);
            EXPECT_EQ(lines[4].rfind(c.expected[1], 0), 0u);
            continue;
        }
        ASSERT_GE(lines.size(), 5u);
        EXPECT_NE(lines[1].find("DIAGNOSTIC CHECK #2:  THE SUFFICIENCY TEST"), std::string::npos);
        EXPECT_NE(lines[2].find("The Critical Value used for this test :     1.00"), std::string::npos) << lines[2];
        std::size_t at = 3;
        for (const std::string& want : c.expected) {
            while (at < lines.size() && lines[at].rfind(want, 0) != 0) ++at;
            EXPECT_LT(at, lines.size()) << "missing: " << want;
        }
        if (c.mode == 0) {
            EXPECT_EQ(lines.back().rfind("   Recommended", 0), 0u);
        }
    }
    io::open(kReportUnit, "REPORT.TXT");
}

// A white-noise starting model on an MA(1) series: the residual review
// finds lag 1 and the form search, which offers an undifferenced output
// no moving-average forms, proposes the AR(2) that stands in for the
// MA(1) (x = e - 0.7 e(-1) inverts to x = -0.7 x(-1) - 0.49 x(-2) - ...);
// the final adjustments take the MA(1) in its place, its residuals pass
// the review, and the report shows the check.
TEST_F(Sufficiency, WhiteNoiseStartGetsStructureAtLagOne) {
    series(movingAverage(200, 0.7, kSeed), 1);
    OPT.OPTINT(1) = 0;  // the starting model: a constant only
    TRG.ITRIGGER(TRIG_NOPULSE) = 1;  // the noise structure alone, without the final pulse test
    setNoise({});
    MODTAB.CONST = 10.0;
    runLoop();
    ASSERT_EQ(IRETC, 0) << "seed " << kSeed;
    const Noise m = noiseOf();
    EXPECT_EQ(describe(m), "AR0 MA1 lags 1 diff") << "seed " << kSeed;
    ASSERT_EQ(m.coef.size(), 1u);
    EXPECT_NEAR(m.coef[0], 0.7, 0.1) << "seed " << kSeed;
    EXPECT_LE(std::fabs(finalResiduals().r1), 0.3);
    EXPECT_TRUE(reportHas("DIAGNOSTIC CHECK #2:  THE SUFFICIENCY TEST"));
}

// A differenced model whose MA factor an earlier repair took away: the
// lag table still holds that factor's lag 1, but the model has no
// coefficient there, so strongly negative residual autocorrelation at lag 1
// (an MA(1) of 0.7 left in the residuals) is structure to add, not a pass.
TEST_F(Sufficiency, NegativeLagOneAfterARemovedFactorGetsStructure) {
    const int n = 150;
    series(movingAverage(n, 0.0, kSeed), 1);
    SER.NSERIN = 1;
    setNoise({0, 0, {}, {}, {}, {1}});
    MODTAB.LAGS(1, 1) = 1;  // left behind by the removed factor
    std::vector<double> e = movingAverage(n, 0.7, kSeed + 1);
    for (double& v : e) v -= 10.0;
    stage(e);
    ASSERT_EQ(IRETC, 0);
    EXPECT_GT(factorsOf(1), 0) << describe(noiseOf());
}

// An AR(1) starting model on a random walk: the coefficient near one
// becomes the first difference.
TEST_F(Sufficiency, RandomWalkStartBecomesDifferencing) {
    series(randomWalk(200, kSeed), 1);
    OPT.OPTINT(1) = 0;
    setNoise({1, 0, {1}, {1}, {0.5}, {}});
    runLoop();
    ASSERT_EQ(IRETC, 0) << "seed " << kSeed;
    const Noise m = noiseOf();
    EXPECT_EQ(m.ldif, std::vector<int>{1}) << describe(m) << " seed " << kSeed;
    EXPECT_EQ(m.nar, 0) << describe(m);
}

// A starting model in force (no automatic identification, as with a canned
// AR(1) with a constant) on an AR(2) series (phi 1.3, -0.6): the residuals call
// for more structure at lag 1. A second factor at lag 1 would be the first
// one's exchangeable twin, (1 - aB)(1 - aB) with t of 0 for both, and could
// not take the complex roots; the factor grows to lags 1 and 2 instead,
// near R's conditional least squares.
TEST_F(Sufficiency, StartingAr1GrowsItsFactorRatherThanATwin) {
    std::vector<double> y;
    {
        std::ifstream in(vxtest::fixture("estimation/ar2.csv"));
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) y.push_back(10.0 + std::stod(line.substr(line.find(',') + 1)));
    }
    series(y, 1);
    OPT.OPTINT(1) = 0;
    TRG.ITRIGGER(TRIG_STARTMOD) = 1;
    TRG.ITRIGGER(TRIG_NOPULSE) = 1;
    setNoise({1, 0, {1}, {1}, {0.1}, {}});
    MODTAB.CONST = 10.0;
    runLoop();
    ASSERT_EQ(IRETC, 0);
    const Noise m = noiseOf();
    EXPECT_EQ(describe(m), "AR1 MA0 lags 1 2 diff");
    ASSERT_EQ(m.coef.size(), 2u);
    EXPECT_NEAR(m.coef[0], 1.3, 0.1);
    EXPECT_NEAR(m.coef[1], -0.6, 0.1);
}

// Without a starting model, series of known structure end with a model
// whose residual autocorrelations pass the sufficiency rule (lag 1 within
// 0.3, the seasonal lag within two standard errors) and whose residual
// standard deviation is within 3 % of R's conditional least squares fit of
// the true orders.
struct KnownSeries {
    const char* name;
    int nper;
};

class SufficiencyWholeLoop : public Sufficiency, public ::testing::WithParamInterface<KnownSeries> {};

TEST_P(SufficiencyWholeLoop, EndsSufficientAndNearTheReferenceFit) {
    const KnownSeries& k = GetParam();
    const std::string name = k.name;
    const std::vector<double> y = name == "airline"   ? logAirPassengers()
                                  : name == "monthly" ? fixtureSeries("monthly-airline-sim.csv")
                                                      : fixtureSeries("quarterly-ar1-sma-sim.csv");
    series(y, k.nper);
    OPT.OPTINT(30) = 1;  // a tournament trial, as the model is built there
    runLoop();
    ASSERT_EQ(IRETC, 0);
    const ResidualCheck c = finalResiduals();
    const double reference = std::sqrt(rSigma2(name));
    RecordProperty("model", describe(noiseOf()));
    std::printf("%s: %s constant %d, residual sd %.6f, R %.6f (%+.2f %%), r1 %.3f, seasonal r/se %.2f\n",
                k.name, describe(noiseOf()).c_str(), MODTAB.ICONST, c.sd, reference,
                100.0 * (c.sd / reference - 1.0), c.r1, c.seasonalRatio);
    EXPECT_LE(std::fabs(c.r1), 0.3) << describe(noiseOf());
    EXPECT_LE(std::fabs(c.seasonalRatio), 2.0) << describe(noiseOf());
    EXPECT_NEAR(c.sd / reference, 1.0, 0.03) << describe(noiseOf());
}

// The quarterly series' lag-4 correlation (0.83) once took two seasonal
// differences in identification, and the residual sd ended 40 % above R's.
INSTANTIATE_TEST_SUITE_P(KnownOrders, SufficiencyWholeLoop,
                         ::testing::Values(KnownSeries{"airline", 12}, KnownSeries{"monthly", 12},
                                           KnownSeries{"quarterly", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A check that changes the model after every estimation (here the
// estimation hook adds and removes the constant and asks to estimate
// again) cannot hold the loop: it ends through its normal exit once the
// call's estimation limit is reached. The stepdown is switched off, since
// the necessity stage starts each call with a fresh verdict.
TEST_F(Sufficiency, ChangesWithoutEndStopAtTheEstimationLimit) {
    series(logAirPassengers(), 12);
    OPT.OPTINT(30) = 1;
    TRG.ITRIGGER(TRIG_NOSTEPDN) = 1;
    MLP.afterEstimation = [](int& ichk) {
        MODTAB.ICONST = 1 - MODTAB.ICONST;
        ichk = 2;
    };
    runLoop();
    MLP.afterEstimation = nullptr;
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    EXPECT_GE(MLP.callNest, MLP.NESTMX);
    EXPECT_LE(MLP.callNest, MLP.NESTMX + 10);
}

// The necessity stage drops the constant of the seasonally differenced
// quarterly series. The loop put it back before the next pass, the two
// undid each other until the call's estimation limit, and the model kept
// the constant the test had refused; now the verdict stands and the loop
// ends through its normal exit well before the limit.
TEST_F(Sufficiency, TheNecessityVerdictOnADriftStands) {
    series(fixtureSeries("quarterly-ar1-sma-sim.csv"), 4);
    OPT.OPTINT(30) = 1;
    runLoop();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
    EXPECT_LT(MLP.callNest, MLP.NESTMX);
    EXPECT_EQ(MODTAB.ICONST, 0);
}

// y = 2 x + 1.5 x(-1) + noise with a white-noise input of type 2, started
// from a model that holds the lag-0 weight only. The residuals correlate
// with the input at lag 1: with MAXLAG.ZMT allowing lags up to 4 the review
// adds the lag-1 weight and the loop estimates it near 1.5 (the numerator
// reads c1 - c2 B, so c2 near -1.5); without MAXLAG.ZMT the numerator is
// left as it was. Either way the loop ends through its normal exit. With
// this seed no residual autocorrelation stands out, so the noise review
// does not end the call as sufficient before the inputs are reached.
TEST_F(Sufficiency, InputReviewAddsTheMissingNumeratorLag) {
    for (const bool maxlag : {false, true}) {
        SCOPED_TRACE(maxlag ? "MAXLAG.ZMT 4" : "no MAXLAG.ZMT");
        const int nob = 200;
        const std::vector<double> x = normals(nob + 1, kInputSeed), e = normals(nob, kInputSeed + 1);
        std::vector<double> y;
        for (int t = 1; t <= nob; ++t) y.push_back(10.0 + 2.0 * x[t] + 1.5 * x[t - 1] + 0.5 * e[t - 1]);
        series(y, 1);
        SER.NSERIE = 2;
        SER.NINP = 1;
        SER.NSERIN = 2;
        SER.SERNAM(1) = text::fixed("PRICE", NAME_LENGTH);
        SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
        SER.ITYP(1) = TYPE_LAGGED;
        SER.ITYP(2) = TYPE_PROJECTED;
        for (int t = 1; t <= nob; ++t) {
            SER.ZRAW(t) = SER.XVAL(t, 1) = x[static_cast<std::size_t>(t)];
            SER.ZRAW(nob + t) = SER.XVAL(t, 2) = y[static_cast<std::size_t>(t - 1)];
        }
        OPT.OPTINT(1) = 0;  // the model is given
        TRG.ITRIGGER(TRIG_NOPULSE) = 1;
        TRG.ITRIGGER(TRIG_MAXLAG) = maxlag ? 1 : 0;
        if (maxlag) vxtest::writeFile("MAXLAG.ZMT", "4\n");
        MLP.MAXLGV = 0;
        INPMOD = InputModelTable{};
        setNoise({}, 2);
        setNoise({0, 1, {1}, {0}, {1.0}, {}}, 1);
        MODTAB.CONST = 10.0;
        runLoop();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(MLP.exitCode, LOOP_EXIT_NORMAL);
        const Noise tf = noiseOf(1);
        std::printf("%s: input %s, coefficients", maxlag ? "MAXLAG.ZMT 4" : "no MAXLAG.ZMT", describe(tf).c_str());
        for (std::size_t j = 1; j <= tf.coef.size(); ++j) std::printf(" %.4f (se %.4f)", tf.coef[j - 1], MODTAB.COEFSE(j, 1));
        std::printf(", noise %s\n", describe(noiseOf(2)).c_str());
        if (!maxlag) {
            EXPECT_EQ(tf.lags, std::vector<int>{0});
            continue;
        }
        ASSERT_EQ(tf.lags, (std::vector<int>{0, 1}));
        EXPECT_NEAR(tf.coef[0], 2.0, 2.0 * MODTAB.COEFSE(1, 1));
        EXPECT_NEAR(tf.coef[1], -1.5, 2.0 * MODTAB.COEFSE(2, 1));
        EXPECT_GT(MODTAB.COEFSE(2, 1), 0.0);
    }
}
