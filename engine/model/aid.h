// The intervention detection stage of the model-building loop: the full
// detection on the residuals of the current model (BJAID) or the reduced
// detection on the raw series with a constant-only noise model (DETAID),
// each searching with BBFOUT and adding what it accepts with ADDDET.
//
// Report switches: IPRSW(43) the detection report (the residual plot and
// the result list), IPRSW(46) the detection notes.
//
// Routines: AID, BJAID, DETAID (PRTAID in forecast/detection_report.h);
// plotDetectionResiduals, detectionWorkSpaceCode, detectionThreshold, interventionCritical, convertFound,
// lastPulseIsStep, tidyFound.
#pragma once

#include <string>

#include "engine/model/interventions.h"

namespace tamberly {

constexpr int DETECTION_REPORT_SWITCH = 43;  // IPRSW word of the detection report
constexpr int DETECTION_NOTE_SWITCH = 46;    // IPRSW word of the detection notes
constexpr int RC_DETECTION_RWS = 55;         // the drivers' real slices pass RWS
constexpr int RC_DETECTION_IWS = 65;         // their integer lists pass IWS

struct DetectionStageArea {
    int residualPlotShown = 0;  // 1 once MINCOUNT.ZMT's plot before detection was written
    FoundList result;           // the last list printed, observation numbers
    void (*beforeAdding)(FoundList& list) = nullptr;  // test hook: sees (and may change) the list handed to ADDDET
};

extern DetectionStageArea DSA;

// Runs one detection: kind 1 the full detection, any other value the
// reduced one. verdict out: 2 the caller re-estimates, 0 nothing to do.
// callNo labels trace lines only. IRETC: 0, 55 or 65 when the work spaces
// are too small, or what an expansion or fit left.
void AID(int kind, int& verdict, int callNo);

// Writes caption, then the plot of the residual column under label, on unit.
void plotDetectionResiduals(int unit, const std::string& caption, const std::string& label);

// 0 when the drivers' slices for n observations and m interventions fit
// the work spaces, else 55 (real) or 65 (integer).
int detectionWorkSpaceCode(int n, int m);

// CONFIDENCE LEVEL FOR SUFFICIENCY (DS) as a tail probability.
double detectionThreshold();

// The critical |t| of an intervention: the largest of the statistics of
// every position and kind the last search scored (of the NRES residuals at
// least) held to the detection's false-alarm rate (familyWiseCritical at
// detectionThreshold()). Pulse candidates, the pulses
// kept and the necessity of every intervention series are judged by it, so
// that none passes what the search itself would refuse.
double interventionCritical();

// The full detection on the current model; the list goes to ADDDET when
// anything is accepted (verdict 2). maxout: MAXIMUM NUM OF OUTLIERS.
void BJAID(int kind, double threshold, int& verdict, int maxout);

// The reduced detection on the raw series; afterwards the output keeps a
// constant-only noise model.
void DETAID(int kind, double threshold, int& verdict);

// The conversion options on a found list whose positions are residual
// indices, lost observations before the first residual: a trend at 1 moves
// to 2; CONVERT PULSE AT LAST OBSERVATION TO STEP makes the pulse at the
// last observation a level shift; otherwise CONVERT PULSE TO SEAS PULSE
// (with seasonal pulses included) makes every entry in the last season a
// seasonal pulse.
void convertFound(FoundList& list, int lost);

// Whether a pulse found at the last observation is added as a level shift
// (convertFound's rule).
bool lastPulseIsStep();

// The tidy rules of a result list (observation numbers). full: the full
// detection's rules (equal entries, the level preference always); else the
// level preference only with INCLUDE STEP VARIABLES on.
void tidyFound(FoundList& list, int& levelPreferred, bool full);

}  // namespace tamberly
