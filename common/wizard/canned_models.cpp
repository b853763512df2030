/*
 * Picks the canned models to offer from two fixed tables, one for a single series and one for
 * several. The single-series table is filtered by seasonality, the other is handed over whole, and
 * the table order is the order of the list.
 */
#include "common/wizard/canned_models.h"

namespace {

// The flag stays outside WizardCannedModel, so callers receive a filtered list and no hint of the
// filter.
struct Entry {
    WizardCannedModel model;
    bool seasonal;  // offered only for a seasonality of 4 or more
};

constexpr Entry kOneSeries[] = {
    {{"MEAN", 1, 0}, false},
    {{"AUTOREGRESSIVE(1) WITH CONSTANT", 2, 0}, false},
    {{"AUTOREGRESSIVE(2) WITH CONSTANT", 3, 0}, false},
    {{"SIMPLE EXPONENTIAL SMOOTHING NO CONSTANT", 4, 0}, false},
    {{"LINEAR (HOLT) EXPONENTIAL SMOOTHING NO CONSTANT", 5, 0}, false},
    {{"RANDOM WALK NO CONSTANT", 6, 0}, false},
    {{"RANDOM WALK WITH CONSTANT", 7, 0}, false},
    {{"TIME TREND", 8, 0}, false},
    {{"TIME TREND PLUS AR(1) CORRECTION", 9, 0}, false},
    {{"FOURIER", 10, 0}, true},
    {{"HOLT LINEAR TREND PLUS ADDITIVE SEASONAL FACTORS", 11, 0}, true},
    {{"DAMPED TREND LINEAR EXPONENTIAL SMOOTHING NO CONSTANT", 12, 0}, false},
    {{"SEASONAL EXPONENTIAL SMOOTHING NO CONSTANT", 13, 0}, true},
    {{"HOLT LINEAR TREND PLUS ADDITIVE SEASONAL FACTORS (ARIMA FORM)", 14, 0}, true},
    {{"AIRLINE", 15, 0}, true},
    {{"DAMPING MODEL ARMA(1,0,1) - NO CONSTANT", 17, 0}, false},
    {{"DAMPING MODEL ARMA(1,0,1) - WITH CONSTANT", 18, 0}, false},
};

constexpr WizardCannedModel kSeveralSeries[] = {
    {"REGRESSION", 51, 1},
    {"REGRESSION WITH AR(1) CORRECTION", 52, 1},
};

}  // namespace

// One series of seasonality 1 gets 12 models, of seasonality 12 all 17. With several series the
// seasonality plays no part, and a count below 1 gives an empty list.
std::vector<WizardCannedModel> wizardCannedModels(int series, int seasonality) {
    std::vector<WizardCannedModel> list;
    if (series == 1) {
        for (const Entry& e : kOneSeries)
            if (!e.seasonal || seasonality >= 4) list.push_back(e.model);
    } else if (series > 1) {
        list.assign(std::begin(kSeveralSeries), std::end(kSeveralSeries));
    }
    return list;
}
