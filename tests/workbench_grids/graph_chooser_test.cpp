/*
 * Checks how a GraphOffer, a plain set of counts and flags about a run, is turned into the list of
 * graph names to choose from. Each list test fills an offer, by hand or from fullRun(), and
 * compares the names returned, so neither a widget nor an application object is needed. Separate
 * functions build the lists for a full run, a run without forecasts and an identification run. The
 * last test covers rememberedPosition(), which finds an earlier choice again in a list.
 */
#include "workbench/grids/graph_chooser.h"

#include <gtest/gtest.h>

namespace {

// After a run with 12 forecasts and their limits, fitted, residual and
// adjusted values, both autocorrelation files, a horizon of 12, two series
// and no retained values.
GraphOffer fullRun() {
    GraphOffer offer;
    offer.forecasts = 12;
    // Three values for each forecast, 3 * 12 = 36, mean that limits came with them; a count equal
    // to forecasts means there are none.
    offer.forecastValues = 36;
    offer.fittedValues = 40;
    offer.residuals = 40;
    offer.adjustedValues = 40;
    offer.forecastsReturned = 12;
    offer.horizon = 12;
    offer.runSeries = 2;
    offer.residualsAcf = true;
    offer.originalsAcf = true;
    return offer;
}

// The whole list is compared, so a new, renamed or moved entry has to be changed here too. "Select
// Graph" at position 0 is a prompt and counts as one of the 16 entries.
TEST(GraphChooser, AFullRunOffersEveryResultGraphInOrder) {
    const QStringList expected{"Select Graph",
                               "ACF Originals",
                               "ACF Residuals",
                               "PACF Originals",
                               "PACF Residuals",
                               "Actuals & Cleansed Data",
                               "Actuals, Fit & Forecasts",
                               "FVs & Actuals Used In Final Model",
                               "Actuals & Forecasts",
                               "Actuals & Forecasts-NL",
                               "Actuals & Residuals",
                               "Adjustable Forecasts",
                               "Fit & Forecasts",
                               "Forecasts",
                               "Plot Historical Values",
                               "Residuals"};
    EXPECT_EQ(resultsGraphList(fullRun()), expected);
    // The retained entry joins at the end, so the positions of the other entries stay the same
    // with or without it.
    GraphOffer retained = fullRun();
    retained.retainedAboveZero = true;
    EXPECT_EQ(resultsGraphList(retained).last(), QStringLiteral("Retained Data & Forecasts"));
}

TEST(GraphChooser, EachConditionRemovesItsEntry) {
    struct Case {
        const char* what;
        void (*change)(GraphOffer&);
        const char* missing;
        // The count catches an entry that disappears along with the one named in missing: without
        // fitted values 16 - 2 = 14 remain.
        int left;  // entries left of the 16
    };
    const Case cases[] = {
        {"no limits", [](GraphOffer& o) { o.forecastValues = 12; }, "Actuals & Forecasts", 15},
        {"horizon 1", [](GraphOffer& o) { o.horizon = 1; }, "Adjustable Forecasts", 15},
        {"one series", [](GraphOffer& o) { o.runSeries = 1; }, "FVs & Actuals Used In Final Model", 15},
        {"no adjusted values", [](GraphOffer& o) { o.adjustedValues = 0; }, "Actuals & Cleansed Data", 15},
        // Without fitted values both fit graphs go, without residuals both residual graphs.
        {"no fitted values", [](GraphOffer& o) { o.fittedValues = 0; }, "Actuals, Fit & Forecasts", 14},
        {"no residuals", [](GraphOffer& o) { o.residuals = 0; }, "Actuals & Residuals", 14},
        {"no forecasts", [](GraphOffer& o) { o.forecasts = 0; o.forecastValues = 0; }, "Forecasts", 15},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so the effects of earlier cases do not add up.
        GraphOffer offer = fullRun();
        c.change(offer);
        const QStringList list = resultsGraphList(offer);
        EXPECT_FALSE(list.contains(QString::fromLatin1(c.missing))) << c.what;
        // This entry stays in every case: it needs no limits, and in the case without forecasts
        // forecastsReturned is still 12.
        EXPECT_TRUE(list.contains(QStringLiteral("Actuals & Forecasts-NL"))) << c.what;
        EXPECT_EQ(list.size(), c.left) << c.what;
    }
}

// Each file brings an ACF and a PACF entry of its own. With both present the entries are sorted by
// kind of graph first, not by file.
TEST(GraphChooser, AutocorrelationEntriesFollowTheFiles) {
    const struct {
        bool acf, ac1;
        QStringList entries;
    } cases[] = {
        {true, true, {"ACF Originals", "ACF Residuals", "PACF Originals", "PACF Residuals"}},
        {true, false, {"ACF Residuals", "PACF Residuals"}},
        {false, true, {"ACF Originals", "PACF Originals"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        GraphOffer offer;
        offer.residualsAcf = c.acf;
        offer.originalsAcf = c.ac1;
        EXPECT_EQ(autocorrelationEntries(offer), c.entries);
    }
}

TEST(GraphChooser, PartialAndIdentificationLists) {
    // Forecasts stay at zero, which makes this a partial result; the fit graph is then named
    // "Actuals & Fit", without forecasts.
    GraphOffer partial;
    partial.fittedValues = 5;
    partial.residuals = 5;
    partial.adjustedValues = 5;
    partial.residualsAcf = true;
    EXPECT_FALSE(runHasResults(partial));
    EXPECT_TRUE(runHasPartialResults(partial));
    EXPECT_EQ(partialResultsGraphList(partial),
              (QStringList{"Select Graph", "ACF Residuals", "PACF Residuals", "Actuals & Cleansed Data",
                           "Actuals & Fit", "Actuals & Residuals", "Plot Historical Values", "Residuals"}));

    // An untouched offer still yields the prompt, so the list is never empty; "Plot Historical
    // Values" comes only together with the autocorrelations.
    GraphOffer identification;
    EXPECT_EQ(identificationGraphList(identification), QStringList{"Select Graph"});
    identification.originalsAcf = true;
    EXPECT_EQ(identificationGraphList(identification),
              (QStringList{"Select Graph", "ACF Originals", "PACF Originals", "Plot Historical Values"}));
}

TEST(GraphChooser, ThePreviousChoiceIsRememberedByPosition) {
    const QStringList list{"Select Graph", "A", "B", "A"};
    EXPECT_EQ(rememberedPosition(list, "B"), 2);
    // "A" stands at positions 1 and 3; the first match wins.
    EXPECT_EQ(rememberedPosition(list, "A"), 1);
    EXPECT_EQ(rememberedPosition(list, "Select Graph"), 0);
    // A text that is not found gives 0, as does an empty list, so 0 does not prove that the entry
    // exists.
    EXPECT_EQ(rememberedPosition(list, "Z"), 0);
    EXPECT_EQ(rememberedPosition({"Select Graph"}, "Select Graph"), 0);
    EXPECT_EQ(rememberedPosition({}, ""), 0);
}

}  // namespace
