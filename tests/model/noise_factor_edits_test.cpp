// Factor and differencing edits of the checking stages: whatever goes, the
// factor counts, coefficient counts, lags, values and standard errors of
// the series stay aligned, and a series never passes three differences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/noise_factor_edits.h"

using namespace tamberly;

namespace {

// "nar nma | ncoef... | lag:value:se ..." of series 1.
std::string table() {
    std::string s = std::to_string(MODTAB.NFAC(1, 1)) + " " + std::to_string(MODTAB.NFAC(2, 1)) + " |";
    int n = 0;
    // Every factor slot is printed, not just those in use, so a count left behind by a removal
    // shows up as a non-zero entry.
    for (std::size_t f = 1; f <= MAXFAC; ++f) {
        s += " " + std::to_string(MODTAB.NCOEF(f, 1));
        // Only the factors in use add to n; a stale count beyond them would stretch the
        // coefficient list.
        if (static_cast<int>(f) <= factorsOf(1)) n += MODTAB.NCOEF(f, 1);
    }
    s += " |";
    // One position past the last coefficient is printed too: it must read 0:0.00:0.00, which shows
    // that the vacated place was cleared after the shift.
    for (std::size_t j = 1; j <= static_cast<std::size_t>(n) + 1; ++j)
        s += " " + std::to_string(MODTAB.LAGS(j, 1)) + ":" + std::to_string(MODTAB.COEF(j, 1)).substr(0, 4) + ":" +
             std::to_string(MODTAB.SECOEF(j, 1)).substr(0, 4);
    return s + " np " + std::to_string(MODTAB.NPMOD);
}

void set(int nar, int nma, const std::vector<int>& ncoef, const std::vector<int>& lags) {
    MODTAB = ModelTable{};
    SER.NSERIE = 1;
    MODTAB.NFAC(1, 1) = nar;
    MODTAB.NFAC(2, 1) = nma;
    for (std::size_t f = 0; f < ncoef.size(); ++f) MODTAB.NCOEF(f + 1, 1) = ncoef[f];
    for (std::size_t j = 0; j < lags.size(); ++j) {
        MODTAB.LAGS(j + 1, 1) = lags[j];
        // Value and error encode the starting position, so the text tells where an entry came
        // from: 12:0.20:0.02 in first place is the old second coefficient, moved with its lag and
        // error.
        MODTAB.COEF(j + 1, 1) = 0.1 * static_cast<double>(j + 1);
        MODTAB.SECOEF(j + 1, 1) = 0.01 * static_cast<double>(j + 1);
    }
    // The parameter count starts as the number of coefficients, so taking out a two-lag AR factor
    // beside one MA term must bring it from 3 to 1.
    MODTAB.NPMOD = static_cast<int>(lags.size());
}

}  // namespace

TEST(NoiseFactorEdits, RemovalsKeepTheTablesAligned) {
    struct Case {
        const char* what;
        int nar, nma;
        std::vector<int> ncoef, lags;
        bool whole;
        int which;  // factor (whole) or position (one coefficient)
        // The whole of table() expected after the removal, unchanged when the factor does not
        // exist.
        const char* after;
    };
    const Case cases[] = {
        {"first of two MA factors", 0, 2, {1, 1}, {1, 12}, true, 1,
         "0 1 | 1 0 0 0 | 12:0.20:0.02 0:0.00:0.00 np 1"},
        {"last of two MA factors", 0, 2, {1, 1}, {1, 12}, true, 2,
         "0 1 | 1 0 0 0 | 1:0.10:0.01 0:0.00:0.00 np 1"},
        {"AR factor before an MA factor", 1, 1, {2, 1}, {1, 2, 1}, true, 1,
         "0 1 | 1 0 0 0 | 1:0.30:0.03 0:0.00:0.00 np 1"},
        {"one coefficient of an AR(2)", 1, 1, {2, 1}, {1, 2, 1}, false, 1,
         "1 1 | 1 1 0 0 | 2:0.20:0.02 1:0.30:0.03 0:0.00:0.00 np 2"},
        {"the only coefficient of a factor takes the factor", 1, 1, {2, 1}, {1, 2, 1}, false, 3,
         "1 0 | 2 0 0 0 | 1:0.10:0.01 2:0.20:0.02 0:0.00:0.00 np 2"},
        {"a factor that is not there", 0, 1, {1}, {1}, true, 2, "0 1 | 1 0 0 0 | 1:0.10:0.01 0:0.00:0.00 np 1"},
    };
    for (const Case& c : cases) {
        set(c.nar, c.nma, c.ncoef, c.lags);
        if (c.whole) removeFactor(1, c.which);
        else removeCoefficient(1, c.which);
        EXPECT_EQ(table(), c.after) << c.what;
    }
}

TEST(NoiseFactorEdits, DifferencingStopsAtThree) {
    set(0, 0, {}, {});
    // The second series is set up after set(), which clears the model table and puts the series
    // count back to 1.
    SER.NSERIE = 2;
    MODTAB.NDIF(2) = 2;
    MODTAB.LDIF(1, 2) = 1;
    MODTAB.LDIF(2, 2) = 12;
    differenceAll(1);
    // Series 2 already holds 1, 12 and 1 by now, so it refuses the 4, while series 1 still takes
    // it as its second difference.
    differenceAll(4);
    EXPECT_EQ(MODTAB.NDIF(1), 2);
    EXPECT_EQ(MODTAB.LDIF(1, 1), 1);
    EXPECT_EQ(MODTAB.LDIF(2, 1), 4);
    EXPECT_EQ(MODTAB.NDIF(2), 3);
    EXPECT_EQ(MODTAB.LDIF(3, 2), 1);
}
