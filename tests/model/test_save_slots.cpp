// The save slots: what each brings back.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/save_slots.h"
#include "tests/model/model_file_fixture.h"

using namespace tamberly;
using namespace vxmodfile;

namespace {

// Observations of series k at time t, distinct for every series and time.
double value(int k, int t) { return 100.0 * k + 0.5 * t; }

void loadValues() {
    for (int k = 1; k <= SER.NSERIE; ++k)
        for (int t = 1; t <= SER.NOB; ++t) {
            SER.ZRAW(static_cast<std::size_t>((k - 1) * SER.NOB + t)) = value(k, t);
            SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)) = value(k, t);
        }
}

// Everything the safe slot keeps, as text.
std::string safeState() {
    std::string s = describeModel();
    s += " nserie=" + std::to_string(SER.NSERIE) + " ninp=" + std::to_string(SER.NINP) + " nob=" +
         std::to_string(SER.NOB) + " npmod=" + std::to_string(MODTAB.NPMOD) + " secons=" +
         std::to_string(MODTAB.CONSTSE) + " nfirst=" + std::to_string(EST.NFIRST);
    for (int k = 1; k <= SER.NSERIE; ++k)
        for (int t = 1; t <= SER.NOB; ++t) {
            const double z = SER.ZRAW(static_cast<std::size_t>((k - 1) * SER.NOB + t));
            const double x = SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k));
            if (z != value(k, t) || x != value(k, t)) s += " data(" + std::to_string(k) + "," + std::to_string(t) + ")";
        }
    return s;
}

// A trimmed, shortened data set with another model: what a failed trial leaves.
void spoil() {
    SER.NSERIE = 2;
    SER.NINP = 1;
    SER.NOB = 30;
    for (int k = 1; k <= 3 * 40; ++k) SER.ZRAW(static_cast<std::size_t>(k)) = -1;
    for (int t = 1; t <= 40; ++t) SER.XVAL(static_cast<std::size_t>(t), 1) = -1;
    SER.SERNAM(1) = "I~P00012SALES         ";
    MODTAB.NFAC(1, 1) = 0;
    MODTAB.NCOF(2, 1) = 1;
    MODTAB.COEF(1, 1) = 9;
    MODTAB.LAGS(2, 1) = 7;
    MODTAB.ICONST = 0;
    MODTAB.CONST = 0;
    MODTAB.CONSTSE = 0;
    MODTAB.NPMOD = 1;
    FIN.ISHIFT(2) = 0;
    EST.NFIRST = 9;
}

}  // namespace

TEST(SaveSlots, SafeSlotBringsBackTheSeriesTableAndTheModel) {
    transferModel();
    loadValues();
    MODTAB.CONSTSE = 0.75;
    MODTAB.NPMOD = 7;
    EST.NFIRST = 3;
    const std::string saved = safeState();
    SAFE1(1, 4);
    spoil();
    SAFE1(2, 5);
    EXPECT_EQ(safeState(), saved);
    spoil();
    SAFE1(2, 6);  // a restore leaves the slot: it can be restored again
    EXPECT_EQ(safeState(), saved);
}

TEST(SaveSlots, SlotsAAndBKeepTheEquationWithOrWithoutNames) {
    transferModel();
    STOEQUB(1, 11);
    MODTAB.COEF(1, 3) = 0.9;  // the second save wins
    const std::string second = describeModel();
    STOEQUB(1, 12);
    STOEQUA(1);
    spoil();
    const std::string spoiltName = SER.SERNAM(1);
    STOEQUB(2, 13);
    EXPECT_EQ(SER.NSERIE, 3);
    EXPECT_EQ(SER.NINP, 1);  // slots A and B leave NINP alone
    EXPECT_EQ(SER.SERNAM(1), spoiltName);
    SER.SERNAM(1) = "PRICE                 ";
    EXPECT_EQ(describeModel(), second);

    spoil();
    STOEQUA(2);
    EXPECT_EQ(describeModel(), second);  // names too
}

TEST(SaveSlots, RestoringASlotNeverSavedChangesNothing) {
    SVS = SaveSlotArea{};
    transferModel();
    const std::string model = describeModel();
    STOEQUA(2);
    STOEQUB(2, 1);
    SAFE1(2, 1);
    EXPECT_EQ(describeModel(), model);
    EXPECT_EQ(SER.NSERIE, 3);
}
