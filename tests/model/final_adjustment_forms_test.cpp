// The forms a final adjustment can edit: where an output's form does not
// fit (seasonalMovingAverageFits, yearlyChangePersistenceFits,
// linePersistenceFits), the adjustment's edit leaves the model as it was,
// so the variance stage keeps no copy of it there; where the form fits, the
// edit changes the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/line_noise_persistence.h"
#include "engine/model/seasonal_moving_average.h"
#include "tests/model/loop_fixture.h"

using namespace tamberly;

namespace {

// Picks the pair of engine functions a form is tried on: fits() asks the question, edited() makes
// the edit.
enum class Edit { SeasonalMa, YearlyChangePersistence, LinePersistence };

struct Form {
    const char* label;
    Edit edit;
    int nper;
    std::vector<int> differences;  // lags of the output's differencing
    int constant;                  // ICONST
    int arLag;                     // a single AR coefficient at this lag, 0 for none
    bool timeInput;                // an input named TIME beside the output
    bool fits;
};

// What an edit may change of the output's equation.
struct Equation {
    // Equality compares every member, the coefficients exactly: an edit that declines must leave
    // the very same numbers, so no tolerance is wanted.
    std::vector<int> nfac, ncof, lags, ldif;
    std::vector<double> coef;
    int ndif = 0, iconst = 0;
    bool operator==(const Equation&) const = default;
};

// Takes the arrays to their full size, not just the entries in use, so a lag or coefficient
// written past the counts shows as a change too. Leftovers from an earlier form do no harm, as
// they stand in both snapshots.
Equation equation() {
    // The output is the last series: 1 when alone, 2 beside TIME.
    const int o = SER.NSERIE;
    Equation e;
    e.nfac = {MODTAB.NFAC(1, o), MODTAB.NFAC(2, o)};
    for (int f = 1; f <= MAXFAC; ++f) e.ncof.push_back(MODTAB.NCOF(f, o));
    for (int k = 1; k <= MAXCOEF; ++k) {
        e.lags.push_back(MODTAB.LAGS(k, o));
        e.coef.push_back(MODTAB.COEF(k, o));
    }
    for (int d = 1; d <= MAXDIF; ++d) e.ldif.push_back(MODTAB.LDIF(d, o));
    e.ndif = MODTAB.NDIF(o);
    e.iconst = MODTAB.ICONST;
    return e;
}

class FinalAdjustmentForms : public ::testing::Test {
protected:
    void TearDown() override { IRETC = 0; }

    void load(const Form& f) {
        std::vector<double> y;
        // A rising line with a ripple of seven periods, so the data are not an exact line: t = 6
        // gives 112, t = 7 gives 107.
        for (int t = 1; t <= 96; ++t) y.push_back(100.0 + t + (t % 7));
        loadSeries(y, f.nper, "OUTPUT");
        if (f.timeInput) {
            // The line's input first, the output after it.
            SER.NSERIE = 2;
            SER.NINP = 1;
            // The output's name must move to place 2 before TIME takes place 1, or it would be
            // lost.
            SER.SERNAM(2) = SER.SERNAM(1);
            SER.SERNAM(1) = "TIME";
        }
        const int o = SER.NSERIE;
        // The model table is global and the forms share one test, so the factor and coefficient
        // counts are cleared before this form's own terms go in. It is done after the TIME step
        // because o depends on NSERIE.
        MODTAB.NFAC(1, o) = MODTAB.NFAC(2, o) = 0;
        for (int k = 1; k <= MAXFAC; ++k) MODTAB.NCOF(k, o) = 0;
        MODTAB.NDIF(o) = static_cast<int>(f.differences.size());
        for (std::size_t d = 0; d < f.differences.size(); ++d) MODTAB.LDIF(d + 1, o) = f.differences[d];
        MODTAB.ICONST = f.constant;
        MODTAB.CONST = f.constant == 1 ? 0.5 : 0.0;
        // One factor with one coefficient. At lag 12 of a monthly series this is the seasonal AR
        // that rules out the seasonal moving average; at lag 1 it rules out the persistence edits.
        if (f.arLag > 0) {
            MODTAB.NFAC(1, o) = 1;
            MODTAB.NCOF(1, o) = 1;
            MODTAB.LAGS(1, o) = f.arLag;
            MODTAB.COEF(1, o) = 0.4;
        }
    }
};

bool fits(Edit e) {
    switch (e) {
        case Edit::SeasonalMa: return seasonalMovingAverageFits();
        case Edit::YearlyChangePersistence: return yearlyChangePersistenceFits();
        case Edit::LinePersistence: return linePersistenceFits();
    }
    // Reached only by a value outside the enumeration; every named edit returns above.
    return false;
}

// Carries out the edit on the model table and reduces the answers to one bool; the yearly-change
// function returns a number, where 0 means nothing was added.
bool edited(Edit e) {
    switch (e) {
        case Edit::SeasonalMa: return seasonalMovingAverageAdded(79);
        case Edit::YearlyChangePersistence: return yearlyChangePersistenceAdded(88) != 0;
        case Edit::LinePersistence: return linePersistenceAdded(86);
    }
    return false;
}

TEST_F(FinalAdjustmentForms, AnEditChangesTheModelExactlyWhereItsFormFits) {
    // Most refused forms differ from a fitting one in a single respect. Monthly data differenced
    // at lag 12 take the seasonal moving average, and the same form with an AR at lag 12 does not;
    // the line with white noise fits until it gets an AR or a difference.
    const Form forms[] = {
        {"yearly, differenced once", Edit::SeasonalMa, 1, {1}, 0, 0, false, false},
        {"monthly, seasonally differenced", Edit::SeasonalMa, 12, {12}, 0, 0, false, true},
        {"monthly, both differences", Edit::SeasonalMa, 12, {1, 12}, 0, 0, false, true},
        {"monthly, regular difference only", Edit::SeasonalMa, 12, {1}, 0, 0, false, false},
        {"monthly, a seasonal AR already", Edit::SeasonalMa, 12, {12}, 0, 12, false, false},
        {"yearly changes, lag-1 free", Edit::YearlyChangePersistence, 12, {12}, 0, 0, false, true},
        {"yearly changes, a lag-1 AR already", Edit::YearlyChangePersistence, 12, {12}, 0, 1, false, false},
        {"yearly changes with a drift", Edit::YearlyChangePersistence, 12, {12}, 1, 0, false, false},
        {"yearly series", Edit::YearlyChangePersistence, 1, {1}, 0, 0, false, false},
        {"quarterly, both differences", Edit::YearlyChangePersistence, 4, {1, 4}, 0, 0, false, false},
        {"line with white noise", Edit::LinePersistence, 4, {}, 1, 0, true, true},
        {"line with an AR", Edit::LinePersistence, 4, {}, 1, 1, true, false},
        {"differenced line", Edit::LinePersistence, 4, {1}, 1, 0, true, false},
        {"level without a line", Edit::LinePersistence, 1, {}, 1, 0, false, false},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.label);
        load(f);
        // The question comes before the edit, since afterwards it would be put to the edited
        // model.
        EXPECT_EQ(fits(f.edit), f.fits);
        const Equation before = equation();
        const bool changed = edited(f.edit);
        EXPECT_EQ(IRETC, 0);
        EXPECT_EQ(changed, f.fits);
        // The return value alone would not show an edit that reports false yet has altered the
        // table, or one that reports true and altered nothing; the snapshots catch both.
        EXPECT_EQ(equation() == before, !f.fits);
    }
}

}  // namespace
