// The intervention candidate search: one intervention at a time, the pulse,
// level shift, seasonal pulse or local trend that explains the largest
// remaining disturbance of a residual series, kept while its F test is
// significant and removed from the residuals before the next is sought.
//
// Each iteration scores every admissible position of every enabled kind
// (intervention_windows.h says where each kind looks) by the reduction of
// the residual sum of squares U^2/S of a one-regressor fit, keeps the single
// best candidate (ties keep the lower kind, then the later position), tests
// F = best / (2 var) against F(1, n - NPMOD) and records or stops. Local
// trends are scored by the trend fit MODQ, which fits the output series of
// the series table (with its inputs, the interventions found so far and the
// trend), so the caller hands in residuals of that same regression; with
// the weights of a model that regression ignores (the trend pass of a
// differenced output), a trend is accepted on the t of its fit's innovations
// under that model, where a walk that lies near a broken line gains nothing
// from it.
//
// The search reads and lowers the live options: INCLUDE PULSE, STEP,
// SEASONAL PULSE and LOCAL TRENDS, MAXIMUM NUM OF OUTLIERS and the group
// minimum keep what it sets. It changes nothing in the data set; MODTAB
// holds MODQ's temporary model after a trend scan (the caller restores it).
//
// Routine: BBFOUT.
#pragma once

#include "engine/core/array1.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"

namespace tamberly {

// What the detection stage hands to one search.
struct SearchRequest {
    int mode = 1;                      // 1 the full detection, 2 the reduced detection (pulses on one pair)
    double* resid = nullptr;           // e(1..n) at resid[0..n-1]; left with the accepted effects removed
    int n = 0;                         // number of residuals
    int nper = 1;                      // periodicity s
    int filter = 0;                    // 1: candidate columns filtered through the weights
    const double* weights = nullptr;   // pi weights w(1..n) of the noise model, w(1) = 1 (read when filter is 1)
    double threshold = 0.05;           // largest accepted tail probability (DS as a fraction)
    int ceiling = 3;                   // kinds 1..ceiling are scanned; lowered as the search goes
    // pi weights w(1..trendSpan) of the model the residuals were left by:
    // a trend candidate's fit is judged by its innovations over the last
    // trendSpan residuals (none: by its residuals themselves).
    const double* trendWeights = nullptr;
    int trendSpan = 0;
};

// What it found.
struct SearchResult {
    FoundList found;                   // positions are residual indices
    double variance = 0;               // variance (ss / n) of the residuals as left
    int levelPreferred = 0;            // 1 when the trend fit found a level shift fitting better at the trend's onset
    int candidates = 0;                // the most candidates one iteration scored, every kind together
    double level = 0;                  // the tail probability the last winner tested was held to: its kind's level over the candidates scored
    int nTrendParameters = 0;          // parameters of the last winning trend fit
    Array1<double, MAXTNP> trendParameters;  // its estimates (constant first)
};

// Working values of one search, reset at every call. Fixed arrays: the area
// starts as zeros in the image, so a run pays only for what it writes.
struct SearchArea {
    Array1<double, MAX_OBS> e;                // the residuals being searched
    Array1<double, MAX_OBS> pulse;            // pulse column (filtered when asked)
    Array1<double, MAX_OBS> step;             // step column
    Array1<double, MAX_OBS> seasonal;         // seasonal column
    Array1<double, MAX_OBS> trendResid;       // residuals of the winning trend candidate
    Array1<double, MAX_OBS> firstTrendResid;  // residuals when the first trend was recorded
    Array1<double, MAX_OBS> lastTrendResid;   // residuals when the latest trend was recorded
    Array1<int, MAX_SERIES> existingPulses;   // observation numbers of the "I~P" inputs
    int nExistingPulses = 0;
};

extern SearchArea SRA;

// Runs one search. IRETC on return: 0; 21 when KILLFREE.ZMT was found; the
// code of a failed trend fit (the residuals are then those last saved).
void BBFOUT(SearchRequest& request, SearchResult& result);

}  // namespace tamberly
