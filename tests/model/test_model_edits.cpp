// Adding terms to a series' factors, and the constant-only model.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/core/units.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_edits.h"
#include "tests/model/model_file_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
using namespace vxmodfile;

namespace {

// The factors lie flat, left side first: nfac counts them per side, ncof holds one length per
// factor, and lags and coef run on from factor to factor. Thus {1, 2}, {1, 1, 1}, {1, 1, 12} is
// one left-side and two right-side factors of one term each, the last at lag 12.
struct Series {
    int nfac[2];
    std::vector<int> ncof;
    std::vector<int> lags;
    std::vector<double> coef;
};

// The series after the call, and the call's refusal flag and factor number.
struct Result {
    Series s;
    int irefus;
    int ifac;
};

// The series is taken by value, so a case's starting model stays as it was and can also serve as
// the expected result of a refusal.
Result add(Series s, int imode, int igroup, int ifac, std::vector<int> lags, std::vector<double> values, int maxpar) {
    // MSADDM inserts in place, so the arrays need their full capacity before the call, not just
    // the terms in use.
    s.ncof.resize(MAXFAC);
    s.lags.resize(MAXCOEF);
    s.coef.resize(MAXCOEF);
    // Neither 0 (added) nor 1 (refused), so a call that leaves the flag unset fails the
    // comparison.
    int irefus = -1;
    MSADDM(imode, igroup, ifac, static_cast<int>(lags.size()), lags.data(), values.data(), s.nfac, s.ncof.data(),
           s.lags.data(), s.coef.data(), maxpar, irefus, 9);
    // The counts are read after the call, and the arrays are cut back to them so that the padding
    // does not enter the comparison. np must be summed before ncof is cut.
    int factors = s.nfac[0] + s.nfac[1];
    int np = 0;
    for (int f = 0; f < factors; ++f) np += s.ncof[static_cast<std::size_t>(f)];
    s.ncof.resize(static_cast<std::size_t>(factors));
    s.lags.resize(static_cast<std::size_t>(np));
    s.coef.resize(static_cast<std::size_t>(np));
    return {s, irefus, ifac};
}

}  // namespace

TEST(ModelEdits, AddsTermsWhereTheFactorsAndLagsSay) {
    const Series ma{{0, 1}, {2}, {1, 24}, {0.3, 0.2}};
    const Series arma{{1, 1}, {1, 1}, {1, 1}, {0.5, 0.4}};
    struct Case {
        const char* label;
        Series before;
        int imode, igroup, ifac;
        std::vector<int> lags;
        int maxpar;
        Result expected;
    };
    // Mode 2 adds to factor ifac, numbered across both sides. Mode 1 opens a factor on side igroup
    // and hands its number back in ifac: a new right-side factor of arma is number 3, after one
    // factor on each side.
    const std::vector<Case> cases = {
        {"lag 12 into lags 1 and 24", ma, 2, 0, 1, {12}, 10, {{{0, 1}, {3}, {1, 12, 24}, {0.3, 0.9, 0.2}}, 0, 1}},
        {"lag 30 after the last", ma, 2, 0, 1, {30}, 10, {{{0, 1}, {3}, {1, 24, 30}, {0.3, 0.2, 0.9}}, 0, 1}},
        {"new left-side factor before the right side", ma, 1, 1, 0, {12}, 10,
         {{{1, 1}, {1, 2}, {12, 1, 24}, {0.9, 0.3, 0.2}}, 0, 1}},
        {"new right-side factor after all", arma, 1, 2, 0, {12}, 10,
         {{{1, 2}, {1, 1, 1}, {1, 1, 12}, {0.5, 0.4, 0.9}}, 0, 3}},
        {"parameter limit reached exactly", ma, 2, 0, 1, {12}, 3, {{{0, 1}, {3}, {1, 12, 24}, {0.3, 0.9, 0.2}}, 0, 1}},
        {"one past the parameter limit", ma, 2, 0, 1, {12}, 2, {ma, 1, 1}},
        {"no such factor", ma, 2, 0, 2, {12}, 10, {ma, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both starting models hold two coefficients, and the table's total has to agree. One
        // added term makes it 3, while a refusal leaves it at 2.
        MODTAB.NPMOD = 2;
        const Result r = add(c.before, c.imode, c.igroup, c.ifac, c.lags, {0.9}, c.maxpar);
        EXPECT_EQ(r.irefus, c.expected.irefus);
        EXPECT_EQ(r.ifac, c.expected.ifac);
        EXPECT_EQ(r.s.nfac[0], c.expected.s.nfac[0]);
        EXPECT_EQ(r.s.nfac[1], c.expected.s.nfac[1]);
        EXPECT_EQ(r.s.ncof, c.expected.s.ncof);
        EXPECT_EQ(r.s.lags, c.expected.s.lags);
        EXPECT_EQ(r.s.coef, c.expected.s.coef);
        EXPECT_EQ(MODTAB.NPMOD, r.irefus == 0 ? 3 : 2);
    }
}

TEST(ModelEdits, RefusesTermsBeyondTheSeriesLimits) {
    MODTAB.NPMOD = 0;
    // Four factors are the most a series takes, so a fifth is refused although the parameter limit
    // of 150 is far off.
    const Series four{{2, 2}, {1, 1, 1, 1}, {1, 2, 1, 2}, {0.1, 0.1, 0.1, 0.1}};
    EXPECT_EQ(add(four, 1, 1, 0, {3}, {0.9}, 150).irefus, 1);
    // One factor that already uses every coefficient place, so even a single further term has no
    // room.
    Series full{{1, 0}, {MAXCOEF}, {}, {}};
    for (int p = 1; p <= MAXCOEF; ++p) full.lags.push_back(p), full.coef.push_back(0.01);
    EXPECT_EQ(add(full, 2, 0, 1, {60}, {0.9}, 150).irefus, 1);
    EXPECT_EQ(MODTAB.NPMOD, 0);
}

TEST(ModelEdits, ConstantOnlyModelOfSeriesOne) {
    airlineModel();
    ACON1(4.5);
    // The starting model is a seasonal ARIMA; the text must end at nfac2=0, with no ldif, order or
    // lag entry left over.
    EXPECT_EQ(describeModel(), " kconst=1 const=4.5\n[AIRPASS               ] power=1 powerz=0 lead=0 nfac1=0 nfac2=0");
}

// With the checking stage's report switch on, the call and what it left
// go to the report as list lines; with it off, nothing.
TEST(ModelEdits, TheCheckingReportListsEachAddition) {
    vxtest::RunFolder folder;
    const Series ma{{0, 1}, {2}, {1, 24}, {0.3, 0.2}};
    // Splitting at blanks compares the values listed and leaves the column widths open.
    const auto tokens = [](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> out;
        for (std::string t; in >> t;) out.push_back(t);
        return out;
    };
    // The pass with the switch on comes first, so the loop also ends with the switch off for later
    // tests.
    for (int on : {1, 0}) {
        OPT.IPRSW(27) = on;
        // Without this the second pass could find the lines of the first.
        std::remove("DETAILS.HTM");
        FSV.LUOUT = 14;
        ASSERT_TRUE(io::open(FSV.LUOUT, "DETAILS.HTM")) << on;
        MODTAB.NPMOD = 2;
        add(ma, 2, 0, 1, {12}, {0.5}, 10);
        io::close(FSV.LUOUT);
        // LUOUT is global; left at 14 it would point later output at a closed unit.
        FSV.LUOUT = 0;
        const std::vector<std::string> lines = vxtest::readLines("DETAILS.HTM");
        if (on == 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // A fatal check, because the lines are indexed below.
        ASSERT_EQ(lines.size(), 5u);
        // The arguments in call order: mode 2, side 0, factor 1, one term, parameter limit 10, and
        // the 9 that add() passes last.
        EXPECT_EQ(tokens(lines[0]), (std::vector<std::string>{"2", "0", "1", "1", "10", "9"}));
        EXPECT_EQ(tokens(lines[1]), std::vector<std::string>{"12"});
        EXPECT_EQ(std::stod(lines[2]), 0.5);
        EXPECT_EQ(tokens(lines[3]), (std::vector<std::string>{"0", "0", "1", "3"}));
        EXPECT_EQ(tokens(lines[4]), std::vector<std::string>{"3"});
    }
}
