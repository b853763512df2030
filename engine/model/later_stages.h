// Stages of the model-building loop that come with later work: the loop
// calls each where its turn comes, and until then each returns at once,
// leaving the model, the data set and the verdict word as they were.
//
// Routines: BJDCN, PREBJDCS, BJDCS, PREAID, BJMAIN5, BJMAIN22, BJMAIN2,
// earlyDetection, deletionRule, constancyStage, varianceStage.
#pragma once

namespace tamberly {

// Necessity check: removes parameters whose |t| is below tcrit; ichk the verdict word.
void BJDCN(double tcrit, int& ichk, int itag);

// Set-up of the diagnostic (sufficiency) stage: its work-space slices.
void PREBJDCS(int itag);

// Diagnostic stage: residual checks and repairs of the noise model and the
// transfer functions; ichk the verdict word, IRETC 6666 ends the checks.
void BJDCS(int& ichk, int itag);

// Intervention detection in the given mode with at most nvdet new series; ichk the verdict word.
void PREAID(int mode, int nvdet, int& ichk, int itag);

// Pulse augmentation (mode 1) and the final pulse test (mode 2).
void BJMAIN5(int mode, int itag);

// The autocorrelation file <stem>.AC3 of the output series.
void BJMAIN22();

// Dispatcher of the sub-stages: mode 1 at loop entry, 6 the variance tests,
// 7 the dependent-series report of a model with inputs (mode 10, the final
// stage, is finalStage of final_stage.h).
void BJMAIN2(int lu1, int lu2, int mode, int& iextra);

// Early detection before or after the causal model is identified
// (mode 1 the causal pre-pass, 3 on the raw series, 4 after estimation).
void earlyDetection(int mode, int& ichk);

// Deletion rule rule of the loop on the current model and data set;
// deleted returns the number of series removed.
void deletionRule(int rule, int& deleted);

// Parameter-constancy test with data trimming; newPass 1 when the data set
// was trimmed and the loop must start a new pass.
void constancyStage(int& newPass);

// Variance-change and Box-Cox tests and the final checks of the loop.
void varianceStage();

}  // namespace tamberly
