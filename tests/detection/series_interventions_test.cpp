// Detected interventions as input series: names, value patterns over every
// row, their place in front of the output series (which keeps its model),
// types, sequence numbers and one-coefficient transfer functions.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"
#include "engine/model/save_slots.h"

using namespace tamberly;

namespace {

constexpr int kNob = 40;

double raw(int series, int t) { return SER.ZRAW(static_cast<std::size_t>((series - 1) * kNob + t)); }
double observed(int t) { return 100.0 + t; }

// An output series Y of 40 monthly values with a seasonal AR(1) model on a
// seasonal difference, power 0.5, read as series 7 of the data file.
void loadOutput(const std::string& name = "Y") {
    // The engine works on global areas, so each is replaced by a fresh one; otherwise series added
    // by one test would still be there in the next.
    SER = SeriesTable{};
    MODTAB = ModelTable{};
    INPMOD = InputModelTable{};
    SVS = SaveSlotArea{};
    FIN = FinalModelArea{};
    SER.NSERIE = 1;
    SER.NINP = 0;
    SER.NOB = kNob;
    SER.NPER = 12;
    SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
    SER.ISERNO(1) = 7;
    for (int t = 1; t <= kNob; ++t) {
        SER.ZRAW(t) = observed(t);
        SER.XVAL(t, 1) = observed(t);
    }
    MODTAB.XLAM(1) = 0.5;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NCOF(1, 1) = 1;
    MODTAB.LAGS(1, 1) = 12;
    MODTAB.COEF(1, 1) = 0.4;
    MODTAB.COEFSE(1, 1) = 0.05;
    MODTAB.NDIF(1) = 1;
    MODTAB.LDIF(1, 1) = 12;
}

// The expected values repeat the literals set in loadOutput, so the two must be changed together,
// and the output must have been loaded under the name Y.
void expectOutputModelAt(int d) {
    SCOPED_TRACE("output at " + std::to_string(d));
    EXPECT_EQ(SER.SERNAM(d), text::fixed("Y", NAME_LENGTH));
    EXPECT_EQ(SER.ITYP(d), 0);
    EXPECT_EQ(SER.ISERNO(d), 7);
    EXPECT_EQ(MODTAB.XLAM(d), 0.5);
    EXPECT_EQ(MODTAB.NFAC(1, d), 1);
    EXPECT_EQ(MODTAB.NFAC(2, d), 0);
    EXPECT_EQ(MODTAB.NCOF(1, d), 1);
    EXPECT_EQ(MODTAB.LAGS(1, d), 12);
    EXPECT_EQ(MODTAB.COEF(1, d), 0.4);
    EXPECT_EQ(MODTAB.NDIF(d), 1);
    EXPECT_EQ(MODTAB.LDIF(1, d), 12);
    for (int t = 1; t <= kNob; ++t) {
        ASSERT_EQ(SER.XVAL(t, d), observed(t)) << "row " << t;
        ASSERT_EQ(raw(d, t), observed(t)) << "row " << t;
    }
}

// Series u is the intervention named name with the given coefficient and
// the value v(r) in every row r of its column.
void expectIntervention(int u, const std::string& name, double coef, const std::function<double(int)>& v) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SER.SERNAM(u), text::fixed(name, NAME_LENGTH));
    EXPECT_EQ(SER.ITYP(u), 1);
    EXPECT_EQ(SER.ISERNO(u), 0);
    EXPECT_EQ(MODTAB.XLAM(u), 1.0);
    EXPECT_EQ(MODTAB.XLAMC(u), 0.0);
    EXPECT_EQ(MODTAB.NFAC(1, u), 0);
    // The single coefficient stands under NFAC(2, u) at lag 0, so the intervention acts in its own
    // row with size coef; the output has its factor under NFAC(1, d) instead.
    EXPECT_EQ(MODTAB.NFAC(2, u), 1);
    EXPECT_EQ(MODTAB.NCOF(1, u), 1);
    EXPECT_EQ(MODTAB.LAGS(1, u), 0);
    EXPECT_EQ(MODTAB.COEF(1, u), coef);
    EXPECT_EQ(MODTAB.NDIF(u), 1);  // differenced like the output
    EXPECT_EQ(MODTAB.LDIF(1, u), 12);
    // XVAL is checked down to its last row, so a pattern that stops at observation 40 fails; ZRAW
    // is checked over the observations only.
    for (int r = 1; r <= XVAL_ROWS; ++r) ASSERT_EQ(SER.XVAL(r, u), v(r)) << "row " << r;
    for (int t = 1; t <= kNob; ++t) ASSERT_EQ(raw(u, t), v(t)) << "raw " << t;
}

// Each entry is {position, kind, coefficient}, held as double and cast back. The count grows first
// because the list is indexed from 1; the other fields keep FoundList's defaults.
FoundList listOf(std::initializer_list<std::array<double, 3>> entries) {
    FoundList list;
    for (const auto& e : entries) {
        ++list.count;
        list.position(list.count) = static_cast<int>(e[0]);
        list.kind(list.count) = static_cast<int>(e[1]);
        list.coef(list.count) = e[2];
    }
    return list;
}

}  // namespace

TEST(InterventionSeries, EveryKindGoesInFrontOfTheOutputWithItsPatternOverAllRows) {
    loadOutput();
    SER.XVAL(kNob + 1, 1) = 555.0;  // a retained row of the output
    // The positions 5, 30, 3, 1 are not sorted: the new series must follow the order of the list,
    // and the output moves from 1 to 5.
    ADDDET(1, 1,
           listOf({{5, INT_PULSE, 2.5}, {30, INT_LEVEL, -1.5}, {3, INT_SEASONAL_PULSE, 0.7}, {1, INT_TREND, 0.2}}));

    ASSERT_EQ(SER.NSERIE, 5);
    EXPECT_EQ(SER.NINP, 4);
    expectIntervention(1, "I~P00005Y", 2.5, [](int r) { return r == 5 ? 1.0 : 0.0; });
    expectIntervention(2, "I~L00030Y", -1.5, [](int r) { return r >= 30 ? 1.0 : 0.0; });
    expectIntervention(3, "I~S00003Y", 0.7, [](int r) { return r >= 3 && (r - 3) % 12 == 0 ? 1.0 : 0.0; });
    expectIntervention(4, "I~T00001Y", 0.2, [](int r) { return static_cast<double>(r); });
    expectOutputModelAt(5);
    EXPECT_EQ(SER.XVAL(kNob + 1, 5), 555.0);
}

TEST(InterventionSeries, OutputNameIsCutTo14CharactersAndReadBack) {
    loadOutput("ABCDEFGHIJKLMNOPQRST");
    // The prefix I~L00037 takes 8 characters and 14 of the 20 letters follow it, A to N. Kind and
    // observation are then read back from the name alone.
    ADDDET(1, 1, listOf({{37, INT_LEVEL, 1.0}}));
    const std::string name = SER.SERNAM(1);
    EXPECT_EQ(name, "I~L00037ABCDEFGHIJKLMN");
    EXPECT_EQ(interventionKindLetter(name), 'L');
    EXPECT_EQ(interventionObservation(name), 37);
    EXPECT_EQ(interventionKindLetter(text::fixed("SALES", NAME_LENGTH)), 0);
    // Blanks after the output name are dropped before the padding, and a five-digit observation
    // fills the number field without zeros in front.
    EXPECT_EQ(interventionName(INT_SEASONAL_PULSE, 12345, "SALES  "), text::fixed("I~S12345SALES", NAME_LENGTH));
}

TEST(InterventionSeries, OnePulseWithBDDDET) {
    loadOutput();
    BDDDET(1, 5, 3.25);
    ASSERT_EQ(SER.NSERIE, 2);
    expectIntervention(1, "I~P00005Y", 3.25, [](int r) { return r == 5 ? 1.0 : 0.0; });
    expectOutputModelAt(2);
}

TEST(InterventionSeries, TrendInPlaceOfTheUnitRootClearsTheOutputsDifferencing) {
    loadOutput();
    // With 2, 2 as the first arguments the pulse at 9 is not added: the one new series is a trend
    // from observation 1, with coefficient 1.1 instead of the list's 1.0.
    ADDDET(2, 2, listOf({{9, INT_PULSE, 1.0}}));
    ASSERT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.SERNAM(1), text::fixed("I~T00001Y", NAME_LENGTH));
    EXPECT_EQ(MODTAB.COEF(1, 1), 1.1);
    EXPECT_EQ(MODTAB.NDIF(1), 0);
    EXPECT_EQ(MODTAB.NDIF(2), 0);
    EXPECT_EQ(SER.XVAL(XVAL_ROWS, 1), static_cast<double>(XVAL_ROWS));
}

TEST(InterventionSeries, SafeSlotCarriesTheOutputsModelAtItsNewIndex) {
    loadOutput();
    // The copy is taken while the output is still series 1, so ADDDET has to move the entry inside
    // SVS.safe as well.
    SAFE1(1, 1);
    ADDDET(1, 1, listOf({{5, INT_PULSE, 1.0}, {6, INT_PULSE, 1.0}}));
    // Two interventions put the output at 3, index 2 of this zero-based vector. The size is
    // asserted first because the reference below would otherwise run past the end.
    ASSERT_GE(SVS.safe.series.size(), 3u);
    const SeriesEntryCopy& entry = SVS.safe.series[2];
    EXPECT_EQ(entry.ncoef, std::vector<int>{1});
    EXPECT_EQ(entry.lags, std::vector<int>{12});
    EXPECT_EQ(entry.coef, std::vector<double>{0.4});
}

TEST(InterventionSeries, EntriesWithoutKindLeaveNoGap) {
    loadOutput();
    // The entry of kind 0 uses up no series, so the pulse at 8 becomes series 1, not 2.
    ADDDET(1, 1, listOf({{5, 0, 1.0}, {8, INT_PULSE, 1.0}}));
    ASSERT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.SERNAM(1), text::fixed("I~P00008Y", NAME_LENGTH));
    expectOutputModelAt(2);
}

TEST(InterventionSeries, FullTableAddsNothingButRefreshesTheRows) {
    loadOutput();
    SER.NSERIE = MAX_SERIES;
    SER.NINP = MAX_SERIES - 1;
    SER.SERNAM(MAX_SERIES) = text::fixed("Y", NAME_LENGTH);
    SER.ISERNO(MAX_SERIES) = 7;
    // ZRAW gets 42 and XVAL gets -1 for the same row, so the 42 expected below shows that the row
    // was filled again from ZRAW.
    SER.ZRAW(static_cast<std::size_t>((MAX_SERIES - 1) * kNob + 3)) = 42.0;
    SER.XVAL(3, MAX_SERIES) = -1.0;
    ADDDET(1, 1, listOf({{5, INT_PULSE, 1.0}}));
    BDDDET(1, 6, 1.0);
    EXPECT_EQ(SER.NSERIE, MAX_SERIES);
    EXPECT_EQ(SER.SERNAM(MAX_SERIES), text::fixed("Y", NAME_LENGTH));
    EXPECT_EQ(SER.XVAL(3, MAX_SERIES), 42.0);
    EXPECT_EQ(SER.XVAL(3, 1), observed(3));
    EXPECT_EQ(SER.ISERNO(MAX_SERIES), 7);
}

TEST(InterventionSeries, ListLongerThanTheTableTakesIsCut) {
    loadOutput();
    SER.NSERIE = MAX_SERIES - 1;
    SER.NINP = MAX_SERIES - 2;
    SER.SERNAM(MAX_SERIES - 1) = text::fixed("Y", NAME_LENGTH);
    // One place is free, so only the first of the three pulses goes in, and the output moves to
    // the last index.
    ADDDET(1, 1, listOf({{5, INT_PULSE, 1.0}, {6, INT_PULSE, 1.0}, {7, INT_PULSE, 1.0}}));
    EXPECT_EQ(SER.NSERIE, MAX_SERIES);
    EXPECT_EQ(SER.SERNAM(MAX_SERIES - 1), text::fixed("I~P00005Y", NAME_LENGTH));
    EXPECT_EQ(SER.SERNAM(MAX_SERIES), text::fixed("Y", NAME_LENGTH));
}
