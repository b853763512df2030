#include "workbench/main/model_options_list.h"

#include <array>

namespace {

constexpr CannedModel kDamped{"DAMPED TREND LINEAR EXPONENTIAL SMOOTHING NO CONSTANT", 12, 0, false};

// The list of a seasonal problem set. The damped-trend entry stands after
// the seasonal models here and right after the AR(1)-corrected trend when
// the set is not seasonal.
constexpr std::array kSeasonalOrder{
    CannedModel{"AUTOMATIC", 0, 3, false},
    CannedModel{"MEAN", 1, 0, false},
    CannedModel{"AUTOREGRESSIVE(1) WITH CONSTANT", 2, 0, false},
    CannedModel{"AUTOREGRESSIVE(2) WITH CONSTANT", 3, 0, false},
    CannedModel{"SIMPLE EXPONENTIAL SMOOTHING NO CONSTANT", 4, 0, false},
    CannedModel{"LINEAR (HOLT) EXPONENTIAL SMOOTHING NO CONSTANT", 5, 0, false},
    CannedModel{"RANDOM WALK NO CONSTANT", 6, 0, false},
    CannedModel{"RANDOM WALK WITH CONSTANT", 7, 0, false},
    CannedModel{"TIME TREND", 8, 0, false},
    CannedModel{"TIME TREND PLUS AR(1) CORRECTION", 9, 0, false},
    CannedModel{"FOURIER", 10, 0, true},
    CannedModel{"HOLT LINEAR TREND PLUS ADDITIVE SEASONAL FACTORS", 11, 0, true},
    kDamped,
    CannedModel{"SEASONAL EXPONENTIAL SMOOTHING NO CONSTANT", 13, 0, true},
    CannedModel{"HOLT LINEAR TREND PLUS ADDITIVE SEASONAL FACTORS (ARIMA FORM)", 14, 0, true},
    CannedModel{"AIRLINE", 15, 0, true},
    CannedModel{"HOLT-WINTERS  TREND PLUS MULTIPLICATIVE SEASONAL FACTORS (TREND FORM)", 98, 0, true},
    CannedModel{"REGRESSION", 51, 1, false},
    CannedModel{"REGRESSION WITH AR(1) CORRECTION", 52, 1, false},
    CannedModel{"IDENTIFICATION ONLY", 97, 3, false},
    CannedModel{"STARTMOD.123", 99, 3, false},
    CannedModel{"STARTMOD.123 + SIM", 199, 3, false},
    CannedModel{"AUTOMATIC & VELXLITE MODEL IS CREATED", 200, 3, false},
};

}  // namespace

std::vector<CannedModel> cannedModels(int seasonality) {
    const bool seasonal = seasonality >= 4;
    std::vector<CannedModel> list;
    for (const CannedModel& c : kSeasonalOrder) {
        if (c.code == kDamped.code && !seasonal) continue;
        if (c.seasonal && !seasonal) continue;
        list.push_back(c);
        if (c.code == 9 && !seasonal) list.push_back(kDamped);
    }
    return list;
}
