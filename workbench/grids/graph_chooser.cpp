/*
 * Turns the counts and file flags of one run into the chooser's list of graphs. The two run tests
 * tell the caller which list function applies, and the full and partial lists share the
 * autocorrelation entries at their front. Order matters as well as content, because
 * rememberedPosition reduces the user's choice to an index that is later applied to a newly built
 * list.
 */
#include "workbench/grids/graph_chooser.h"

// These two have external linkage only because the header, included above, declares them extern; a
// plain namespace-scope const would be local to this unit.
const QString kSelectGraph = QStringLiteral("Select Graph");
const QString kPlotHistoricalValues = QStringLiteral("Plot Historical Values");

namespace {

const QString kAcfOriginals = QStringLiteral("ACF Originals");
const QString kAcfResiduals = QStringLiteral("ACF Residuals");
const QString kPacfOriginals = QStringLiteral("PACF Originals");
const QString kPacfResiduals = QStringLiteral("PACF Residuals");
const QString kCleansed = QStringLiteral("Actuals & Cleansed Data");
const QString kResiduals = QStringLiteral("Residuals");
const QString kActualsResiduals = QStringLiteral("Actuals & Residuals");

}  // namespace

bool runHasResults(const GraphOffer& offer) { return offer.forecastsReturned != 0 || offer.forecasts != 0; }

// Does not look at the forecast counts, so runHasResults has to be asked first; a full run with
// residuals passes this test too.
bool runHasPartialResults(const GraphOffer& offer) {
    return offer.fittedValues != 0 || offer.residuals != 0 || offer.adjustedValues != 0;
}

// Each file yields two entries that are not neighbours. With both files the four take indexes 1 to
// 4; with the residuals' file alone, "ACF Residuals" is 1 and "PACF Residuals" is 2.
QStringList autocorrelationEntries(const GraphOffer& offer) {
    QStringList entries;
    if (offer.originalsAcf) entries << kAcfOriginals;
    if (offer.residualsAcf) entries << kAcfResiduals;
    if (offer.originalsAcf) entries << kPacfOriginals;
    if (offer.residualsAcf) entries << kPacfResiduals;
    return entries;
}

QStringList resultsGraphList(const GraphOffer& offer) {
    QStringList list{kSelectGraph};
    list << autocorrelationEntries(offer);
    const auto offerIf = [&list](bool condition, const QString& entry) {
        if (condition) list << entry;
    };
    offerIf(offer.adjustedValues > 0, kCleansed);
    offerIf(offer.fittedValues > 0, QStringLiteral("Actuals, Fit & Forecasts"));
    offerIf(offer.runSeries > 1, QStringLiteral("FVs & Actuals Used In Final Model"));
    // 36 values for 12 forecasts offer this entry, 12 values do not; the "-NL" entry below is
    // listed either way.
    offerIf(offer.forecastValues == 3 * offer.forecasts, QStringLiteral("Actuals & Forecasts"));
    list << QStringLiteral("Actuals & Forecasts-NL");
    offerIf(offer.residuals > 0, kActualsResiduals);
    offerIf(offer.horizon > 1, QStringLiteral("Adjustable Forecasts"));
    offerIf(offer.fittedValues > 0, QStringLiteral("Fit & Forecasts"));
    offerIf(offer.forecasts >= 1, QStringLiteral("Forecasts"));
    list << kPlotHistoricalValues;
    offerIf(offer.residuals > 0, kResiduals);
    offerIf(offer.retainedAboveZero, QStringLiteral("Retained Data & Forecasts"));
    return list;
}

QStringList partialResultsGraphList(const GraphOffer& offer) {
    QStringList list{kSelectGraph};
    list << autocorrelationEntries(offer);
    if (offer.adjustedValues > 0) list << kCleansed;
    if (offer.fittedValues > 0) list << QStringLiteral("Actuals & Fit");
    if (offer.residuals > 0) list << kActualsResiduals;
    list << kPlotHistoricalValues;
    if (offer.residuals > 0) list << kResiduals;
    return list;
}

QStringList identificationGraphList(const GraphOffer& offer) {
    QStringList list{kSelectGraph};
    if (offer.originalsAcf) list << kAcfOriginals << kPacfOriginals << kPlotHistoricalValues;
    return list;
}

// The search starts at 1, so 0 always means no choice to restore. The empty text of a chooser with
// nothing selected matches no entry and gives 0 too.
int rememberedPosition(const QStringList& entries, const QString& text) {
    if (entries.size() <= 1 || text == kSelectGraph) return 0;
    for (int i = 1; i < entries.size(); ++i)
        if (entries[i] == text) return i;
    return 0;
}
