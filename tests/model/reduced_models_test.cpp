// The reduced-model comparisons: the comparison line of MINUS and the limit
// on the detected interventions that LIMIT keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/reduced_models.h"
#include "tests/model/loop_fixture.h"
#include "tests/model/stage_fixture.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

// The comparison line: the change in percent in F10.3, its direction and the reduction.
TEST(MseEffectLine, ChangeDirectionAndReduction) {
    struct Case {
        double full, reduced;
        int imode;
        const char* line;
    };
    // The percentage is 100 * (reduced - full) / full, so 10 against 12 gives 20.000 and 10
    // against 8 gives -20.000. A zero on either side gives 99999.900 instead, while the direction
    // still follows which of the two is larger; equal values leave it blank.
    for (const Case& c : {
             Case{10, 12, 2, "MSE EFFECT  :    20.000   % INCREASE  NO MEMORY (ARMA)"},
             Case{10, 8, 1, "MSE EFFECT  :   -20.000   %REDUCTION  NO INTERVENTIONS"},
             Case{4, 4, 3, "MSE EFFECT  :     0.000   %           NO INTERVENTIONS & NO MEMORY (ARMA)"},
             Case{4, 0, 2, "MSE EFFECT  : 99999.900   %REDUCTION  NO MEMORY (ARMA)"},
             Case{0, 3, 2, "MSE EFFECT  : 99999.900   % INCREASE  NO MEMORY (ARMA)"},
         }) {
        EXPECT_EQ(text::trimRight(mseEffectLine(c.full, c.reduced, c.imode)), c.line) << c.full << " " << c.reduced;
        // The comparison above drops trailing blanks, so the padded width is checked apart.
        EXPECT_EQ(mseEffectLine(c.full, c.reduced, c.imode).size(), 78u);
    }
}

// Two detected pulses and LIMIT.ZMT of 1: the pulse nearest the output stays.
TEST(Limit, KeepsTheInterventionsNearestTheOutput) {
    vxtest::RunFolder folder;
    const std::vector<double> y = vxtest::simulatedAr1(3, 120, 0.5, 20.0);
    loadSeries(y, 12, "SALES");
    OPT.OPTINT(30) = 0;
    SER.NSERIE = SER.NSERIN = 3;
    SER.NINP = 2;
    // The digits in an intervention's name are the period of its pulse, 50 and 100, as set in the
    // loop below.
    const char* names[] = {"I~P00050SALES", "I~P00100SALES", "SALES"};
    for (int k = 1; k <= 3; ++k) SER.SERNAM(static_cast<std::size_t>(k)) = text::fixed(names[k - 1], NAME_LENGTH);
    for (int t = 1; t <= 120; ++t) {
        const auto s = static_cast<std::size_t>(t);
        SER.XVAL(s, 1) = t == 50 ? 1.0 : 0.0;
        SER.XVAL(s, 2) = t == 100 ? 1.0 : 0.0;
        SER.XVAL(s, 3) = y[s - 1];
        // ZRAW holds the series one after another, 120 values each: the second pulse, at t = 100,
        // lies at position 220 and the output starts at 241.
        SER.ZRAW(s) = SER.XVAL(s, 1);
        SER.ZRAW(120 + s) = SER.XVAL(s, 2);
        SER.ZRAW(240 + s) = y[s - 1];
    }
    for (std::size_t k : {1u, 2u}) {
        MODTAB.NFAC(2, k) = 1;
        MODTAB.NCOF(1, k) = 1;
        MODTAB.LAGS(1, k) = 0;
        MODTAB.COEF(1, k) = 3.0;
    }
    // This writes to column SER.NSERIE, so it must follow the assignment of 3 above. The constant
    // 10 with phi 0.5 implies a mean of 10 / (1 - 0.5) = 20.
    setAr1WithConstant(0.5, 10.0);
    ASSERT_TRUE(io::open(14, "LIMIT.TXT"));
    FSV.LUOUT = 14;

    // Without BREAK.ZMT nothing happens.
    vxtest::writeFile("LIMIT.ZMT", "1\n");
    LIMIT();
    EXPECT_EQ(SER.NSERIE, 3);

    TRG.ITRIGGER(TRIG_BREAK) = 1;
    LIMIT();
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.NINP, 1);
    EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "I~P00100SALES");
    EXPECT_EQ(MODTAB.COEF(1, 1), 3.0);
    // The output's phi moved from column 3 to column 2, so the model table shifts together with
    // the series names.
    EXPECT_EQ(MODTAB.COEF(1, 2), 0.5);

    // A limit the data set keeps within deletes nothing.
    LIMIT();
    io::close(14);
    const std::vector<std::string> lines = vxtest::readLines(folder.file("LIMIT.TXT"));
    // The report covers all three calls, so a count of 1 ties each message to a single call.
    int deletes = 0, unrestricted = 0;
    for (const std::string& l : lines) {
        if (l == " DELETE I~P00050SALES") ++deletes;
        if (l == "NO RESTRICTIONS ON # OF INPUT SERIES") ++unrestricted;
    }
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(unrestricted, 1);
    FSV.LUOUT = 0;
    TRG = TriggerArea{};
    io::closeAll();
}
