// The model-building loop of one modelling pass: identification,
// estimation and the checking stages until the verdict stands, then the
// constancy and variance stages and the final stage.
//
// Routine: BJMAIN. The loop's words live in MLP; the stages of later work
// that it calls are in later_stages.h.
#pragma once

namespace tamberly {

constexpr int LOOP_PASS_CAP = 40;  // passes of one call at most, whatever MAXITR says
constexpr int LOOP_EXIT_NORMAL = 103;

struct ModelLoopArea {
    int NVMAX = 0;          // interventions the detection may still add
    int NVDET = 0;          // copy of NVMAX handed to each detection call
    int MLAG = 0;           // autocorrelation lags of the checks
    int KLAG = 0;           // cross-correlation lags of identification and the checks
    int MAXLGV = 0;         // value read from MAXLAG.ZMT
    int NRES = 0;           // usable residuals of the current fit
    int NEST = 0;           // estimations since the last reset
    int callNest = 0;       // estimations of this call: re-estimation passes stop at NESTMX
    int NESTMX = 100;       // estimations before the checks stop re-estimating
    int NNECMX = 5;         // necessity and re-estimation cycles of one block
    int ICHK = 0;           // verdict: 0 the model stands, 1 identify again, 2 estimate and check again
    int IDETDN = 0;         // 1 once the detection stage has run
    int IDSSAV = 0;         // detection switch as the loop found it
    int ISSSAV = 0;         // stochastic-sufficiency switch as the loop found it
    int necessityAtStart = 0;  // NECESSITY as the loop found it
    int IEARLY = 0;         // loop's copy of the strategy's early-detection word
    int IEARLYW = 0;        // strategy's early-detection word, set per trial by the tournament
    int IOBSBEG = 1;         // first observation in use (IOBSBEG): the first the constancy trim kept
    int NOBCT = 0;          // observations when the constancy stage started
    int IPRSTG = 2;         // report-section state read by PRE
    int NPERRN = 0;         // periodicity of the run (0: not set, NPER is kept)
    double TCRIT = 1.96;    // critical |t| of the necessity tests
    double TCRITS = 1.96;   // critical value of the sufficiency checks
    double TCRITI = 1.96;   // critical value of identification
    double RSQ = 0;         // R-squared of the current model
    int passes = 0;         // passes of this call
    int cycles = 0;         // diagnostic cycles of this call
    int exitCode = 0;       // exit call-site number of the last call (103 the normal end)
    int noIdentify = 0;     // 1: the next passes estimate without identifying
    int pulseTried = 0;     // 1 once the pulse augmentation ran
    int modelChanged = 0;   // 1 when the diagnostic stage ended the checks
    void (*afterEstimation)(int& ichk) = nullptr;  // test hook run after every estimation of the loop
};

extern ModelLoopArea MLP;

// Every field of MLP back to its run-start value (the test hook stays).
void resetModelLoop();

// Builds the model of the output series for one pass.
// lu1, lu2: units of the pass's two files (handed on to the final stage);
// idum1, idum2 unused; itag the caller's call-site number (3 asks for a
// fit-only pass and becomes 8); iextra handed on to the final stage.
// Result: the model in MODTAB, the data set, MODTAB.NPMOD, MLP.NRES, IRETC
// (12 after the pass limit, 21 after a stop request, 52-54 and 62-64 when
// the work spaces are too small, the codes of the stages).
// The options are restored on every way out to what they were at entry.
void BJMAIN(int& lu1, int& lu2, int& idum1, int& idum2, int& itag, int& iextra);

}  // namespace tamberly
