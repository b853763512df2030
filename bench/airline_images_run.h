// The last run whose nine images the image benchmark draws and the image
// test holds to their recorded pixels: an airline-like monthly series of 144
// observations with its fit, residuals, cleansed values and 24 forecasts with
// their limits.
#pragma once

#include <QString>
#include <cmath>

#include "batch/run/make_graphs.h"

namespace vxbench {

inline modMakeGraphs::LastRun airlineImagesRun(const QString& outputFolder) {
    modMakeGraphs::LastRun run;
    run.outputFolder = outputFolder;
    run.seasonality = 12;
    run.beginYear = 1949;
    run.beginPeriod = 1;
    constexpr int kObservations = 144, kFitted = 131, kForecasts = 24;
    for (int t = 0; t < kObservations; ++t)
        run.actuals.push_back(std::exp(4.8 + 0.01 * t + 0.15 * std::sin(2 * M_PI * t / 12)));
    for (int t = kObservations - kFitted; t < kObservations; ++t) {
        run.fitted.push_back(run.actuals[static_cast<std::size_t>(t)] * (1 + 0.02 * std::cos(t)));
        run.residuals.push_back(run.actuals[static_cast<std::size_t>(t)] - run.fitted.back());
    }
    run.adjusted = run.actuals;
    for (int block = 0; block < 3; ++block)
        for (int k = 1; k <= kForecasts; ++k)
            run.forecasts.push_back(std::exp(4.8 + 0.01 * (kObservations + k)) * (1 + (block == 0 ? 0 : block == 1 ? -0.01 : 0.01) * k));
    run.modelP.assign(20, 0);
    run.modelP[0] = kForecasts;
    run.modelP[4] = kFitted;
    run.modelP[5] = kFitted;
    run.modelP[6] = kObservations;
    run.modelP[7] = 3 * kForecasts;
    return run;
}

}  // namespace vxbench
