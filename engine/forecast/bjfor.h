// BJFOR: the forecasting stage. Turns the final equation of the model table
// into forecasts of the output series, forecasting each stochastic input
// from its own model first, and leaves the weight tables of the model and
// its weight representation (FWT) for the light model.
//
// Limits: the output's forecast error variances from the psi weights of the
// equation, its own shocks and those of each stochastic input through the
// input's own model (SSFVAR); a transformed output's limits are the
// back-transforms of the limits on the model's scale, which carry the
// variance of the future events the simulation would have drawn (the
// transform keeps it off: future_events.h). Forecasts by the
// intermittent-demand method and a confidence option of 0 carry none: each
// limit then equals its forecast.
#pragma once

#include <vector>

#include "engine/core/zero_pages.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

constexpr int WEIGHT_ROWS = XVAL_ROWS;  // rows of a weight table column (10600)

// The final equation as weights, as the stage leaves it for the light model:
//   y(t) = CONST - sum_{k>=2} PIWT(k) y(t-k+1) + sum_j sum_k TFWT(k,j) x_j(t-k+1)
//          + sum_{k>=2} TFWT(k,NSERIE) a(t-k+1) + a(t)
struct FinalWeightsArea {
    // left side of the output; PIWT(1) = 1 multiplies the current value
    std::vector<double> PIWT = std::vector<double>(MAXPOLY);
    int NPIW = 1;  // terms of PIWT
    // TFWT(k, j), leading dimension MAXPOLY: input j's weight at lag k-1; column NSERIE the noise weights
    ZeroPageArray<double, static_cast<std::size_t>(MAXPOLY) * MAX_SERIES> TFWT;
    Array1<int, MAX_SERIES> NTFW;  // terms of each TFWT column
    double& tfwt(int k, int j) {
        return TFWT[static_cast<std::size_t>(j - 1) * MAXPOLY + static_cast<std::size_t>(k - 1)];
    }
};

extern FinalWeightsArea FWT;

// The forecasts of one origin, as the forecast table compares them with
// the retained values: all in the output's own metric.
struct OriginForecasts {
    int ORIG = 0;                        // origin: the last observation used
    std::vector<double> FC, FLOW, FUPP;  // NF forecasts and their limits
    std::vector<double> ACT;             // actual values of the periods after the origin (fewer than NF
                                         // when the retained span ends first)
};

// Statics of the stage that its callers read.
struct ForecastStageArea {
    int NTOT = 0;      // weights of every division: NOB + NF (10600 for a univariate model)
    int ORIG = 0;      // forecast origin
    int NREM = 0;      // retained values still ahead of the origin
    int NCOMP = 0;     // forecasts compared with actual values: min(NF, ISNU)
    int ITRST = 1;     // metric of the forecasts: 1 untransformed, 2 transformed
    int NOLIM = 0;     // 1 when the forecasts carry no limit columns
    int CONFI = 0;     // integer part of the confidence option
    double CSAVE = 0;  // constant of the first origin
    int NRLOST = 0;    // observations lost to the equation's lags
    bool baselineNoted = false;  // the console has had the stage's first stored-forecasts line
    double SABSF = 0;  // |sum of forecasts| over the output's tables with every actual known
    double SABSA = 0;  // |sum of actuals| over the same tables
    std::vector<OriginForecasts> PASSES;  // every origin's forecasts, the first origin first
};

extern ForecastStageArea FST;

// The forecasting stage. Without retained values one origin, the last
// observation. With retained values (WDS.ISNU of them, in DATARET.123 on
// luret) and supplied future values (WDS.IWNU >= 1), the origin then moves
// one period at a time into the retained span, the retained value of each
// new observed period taking its place, while NF forecasts still fall
// inside the span; each origin's forecasts and actuals go to FST.PASSES.
// Afterwards XVAL, the limits, ract and rvar hold the first origin's again,
// for the driver's forecast file.
//   luret   unit of DATARET.123 (may be unconnected: no input actuals)
//   lufut   the caller's unit word: in a sub-run the forecasts are written
//           there (WRFORE, transformed metric) and the stage ends
//   nfc     forecasts to compare; left as passed (it is the caller's
//           forecast count), the compare count is FST.NCOMP
//   ract    NF x NSERIE actual values of the periods after the origin, in
//           the series' own metric (TEMP.ZMT, DATARET.123, TEMP.PKZ);
//           piwt, psiwt 10600 x NSERIE weight tables; rvar NSERIE residual
//           variances; fvar, flow, fupp NF each
// Out: XVAL rows NOB+1..NOB+NF of every stochastic input and of the output
// (back-transformed), flow/fupp, FWT, FST. An INTERVAL data set's forecasts
// carry the mean effect of its pulses (printed on the report unit); with
// estimation off the fit is reported here. IRETC 9 (input transform
// mismatch), 81 (back-transform failed), or a code of the expansion, the
// filters or the file layer.
// Whether the stage makes the output's forecasts whole numbers: the integer
// option, unless PALONEX.ZMT keeps those of an untransformed output.
bool forecastsRounded();

void BJFOR(int luret, int lufut, int& nfc, double* ract, double* piwt, double* psiwt, double* rvar, double* fvar,
           double* flow, double* fupp);

}  // namespace tamberly
