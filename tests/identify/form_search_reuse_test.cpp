// A form search that repeats one kept in the run is served from what the
// first left, and leaves every table the search writes as a search of its
// own leaves it: the caller's row, the scratch, the working equation and
// the bounds and best form of FSR. A call that differs in anything the
// search reads searches again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/form_search.h"
#include "engine/identify/form_search_reuse.h"
#include "engine/identify/model_table.h"
#include "engine/identify/working_equation.h"
#include "tests/identify/identification_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

std::vector<double> theoretical(const std::string& model) {
    return vxident::identifyColumn("theoretical-acf.csv", model);
}

struct Case {
    const char* label;
    int mode, nper;
    std::vector<int> differences;
    const char* model;  // the theoretical autocorrelations (or weights) handed over
    int period, delay;
};

// Everything a search leaves that is read after it.
struct Left {
    std::vector<int> nfac, ncoef, lags, bounds;
    std::vector<double> coef, work1, work2, equation, best;
    int code = 0, origin = 0, bestCount = 0;
    double bestScore = 0;
    bool operator==(const Left&) const = default;
};

// One search of the case from the same tables, its row and scratch filled
// with the same garbage first.
Left search(const Case& c, const std::vector<int>& sig, double shift = 0.0) {
    std::vector<double> v = theoretical(c.model);
    v[1] += shift;
    std::vector<double> work1(FORM_VALUES, -7.5), work2(FORM_VALUES, 3.25);
    std::vector<int> nfac(2, -1), ncoef(MAXFAC, -1), lags(MAXCOEF, -3);
    std::vector<double> coef(MAXCOEF, -9.0);
    int origin = FORM_FIRST;
    const int caller[4] = {4, 0, 0, 0};
    WEQ.NEQLFT = 0;
    WEQ.NSTART = 0;
    WEQ.NEQPOL(1) = 0;
    IDFBNDX(c.mode, SER.XVAL.column(SER.NSERIE), c.period, v.data(), static_cast<int>(v.size()), 100, 0.0,
            sig.data(), work1.data(), work2.data(), nfac.data(), ncoef.data(), lags.data(), coef.data(), origin, 1,
            c.delay, caller);
    Left l;
    l.nfac = nfac;
    l.ncoef = ncoef;
    l.lags = lags;
    l.bounds = {FSR.ISTARTD, FSR.IENDD, FSR.ISTARTN, FSR.IENDN};
    l.coef = coef;
    l.work1 = work1;
    l.work2 = work2;
    l.code = IRETC;
    l.origin = origin;
    for (int k = 1; k <= WEQ.NEQLFT; ++k) l.equation.push_back(WEQ.EQLEFT(k));
    for (int k = 1; k <= WEQ.NEQPOL(1); ++k) l.equation.push_back(WEQ.EQPOLY(k, 1));
    l.equation.push_back(WEQ.NSTART);
    for (int k = 1; k <= MAXCOEF; ++k) l.best.push_back(FSR.best.coef(k));
    l.bestCount = FSR.bestCount;
    l.bestScore = FSR.bestScore;
    return l;
}

class FormSearchReuseTest : public vxident::IdentifyTest {
protected:
    void TearDown() override {
        FORMREUSE.off = false;
        forgetFormSearches();
    }
};

TEST_F(FormSearchReuseTest, ARepeatIsServedAndLeavesWhatASearchLeaves) {
    const Case cases[] = {
        {"MA(1) of a differenced series", FORM_NOISE, 1, {1}, "ma1", 1, 0},
        {"quarterly AR(3)", FORM_NOISE, 4, {}, "ar3", 4, 0},
        {"ARMA(1,1) of a differenced monthly series", FORM_NOISE, 12, {1}, "arma11", 12, 0},
        {"transfer function at a delay", FORM_TRANSFER, 1, {}, "ar3", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        vxtest::RunFolder folder;
        vxident::loadTables(std::vector<double>(100, 2.0), c.nper, c.differences, c.mode == FORM_TRANSFER ? 2 : 1);
        const std::vector<int> sig(24, 1);
        FORMREUSE.off = true;
        const Left own = search(c, sig);
        FORMREUSE.off = false;
        forgetFormSearches();
        const Left first = search(c, sig);
        const Left served = search(c, sig);
        EXPECT_EQ(FORMREUSE.kept, 1);
        EXPECT_EQ(FORMREUSE.served, 1);
        EXPECT_EQ(own.code, RC_OK);
        EXPECT_TRUE(first == own);
        EXPECT_TRUE(served == own);
        // Another value handed over is searched again; the flag at lag 2,
        // which only a noise model's search reads, is another search there
        // and the same one for a transfer function.
        std::vector<int> flag = sig;
        flag[1] = 0;
        struct Variant {
            std::vector<int> sig;
            double shift;
            bool served;
        };
        for (const Variant& w : {Variant{sig, 0.01, false}, Variant{flag, 0.0, c.mode == FORM_TRANSFER}}) {
            FORMREUSE.off = true;
            const Left otherOwn = search(c, w.sig, w.shift);
            FORMREUSE.off = false;
            const int served = FORMREUSE.served;
            EXPECT_TRUE(search(c, w.sig, w.shift) == otherOwn);
            EXPECT_EQ(FORMREUSE.served, served + (w.served ? 1 : 0));
        }
    }
}

}  // namespace
