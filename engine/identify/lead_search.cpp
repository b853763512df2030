/*
 * Chooses leads one input at a time: FINDL1 fits each candidate lead of a leading input, and the
 * lead is kept when LED.CRITLD falls below the best value so far. That best value and the vector
 * leads carry over from input to input, so a later input is judged with the earlier choices in
 * place. A last FINDL1 call in mode 2 then fits with the chosen leads, and the data are written
 * out and read back. Once the trace file is open, each way out closes it and calls finish to reset
 * the iteration limit and the output unit.
 */
#include "engine/identify/lead_search.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/lead_evaluation.h"
#include "engine/data/makefdat.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

namespace {

constexpr int LU_TRACE = 22;
constexpr int RESET_ITERATIONS = 100;
// Far above any ordinary criterion, so the first successful candidate becomes the best.
constexpr double BEST_START = 1e50;
const double DYNAMIC_START = static_cast<double>(0.1f);

std::size_t at(int i) { return static_cast<std::size_t>(i); }

void closeTrace() { ZMTCLOSE(LU_TRACE, TRG.ISNOOP == 1 ? 0 : 1); }

// Every series' model a constant alone before the search.
void constantModels() {
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const auto s = at(i);
        INPMOD.NPWFAC(1, s) = INPMOD.NPWFAC(2, s) = 0;
        INPMOD.NPWDIF(s) = 0;
        INPMOD.IPWCON(s) = 1;
        // Only the inputs get their mean; the output's PWCON keeps the value it had.
        if (i < SER.NSERIE) SSMEAN(SER.XVAL.column(s), SER.NOB, INPMOD.PWCON(s));
        INPMOD.PWLAM(s) = 1.0;
        INPMOD.PWLAMC(s) = 0.0;
        MODTAB.XLAM(s) = 1.0;
        MODTAB.XLAMC(s) = 0.0;
        MODTAB.NDIF(s) = 0;
    }
}

// Distributed-lag inputs get their lags before the final fit; a name whose
// count does not read ends the step.
void distributedLags() {
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(at(i));
        std::string digits;
        if (name.rfind("M_DYN", 0) == 0) digits = name.substr(6, 2);
        else if (name.rfind("DYN", 0) == 0) digits = name.substr(4, 2);
        else continue;
        // The two characters must be a number set to the right: " 3" gives lags 0, 1 and 2, each
        // starting at 0.1, while "3 " or two blanks end the step for the remaining series too.
        // After this test stoi sees one or two digits and cannot fail.
        const std::size_t first = digits.find_first_not_of(' ');
        if (first == std::string::npos ||
            digits.find_first_not_of("0123456789", first) != std::string::npos) return;
        const int n = std::min(std::stoi(digits.substr(first)), MAXCOEF);
        MODTAB.NCOF(1, at(i)) = n;
        for (int j = 1; j <= n; ++j) {
            MODTAB.COEF(at(j), at(i)) = DYNAMIC_START;
            MODTAB.LAGS(at(j), at(i)) = j - 1;
        }
    }
}

void finish(int savedLuout) {
    OPT.OPTINT(opt::ITERATIONS) = RESET_ITERATIONS;
    FSV.LUOUT = savedLuout;
}

}  // namespace

void FINDLEAD() {
    if (TRG.ITRIGGER(TRIG_NOLEAD) == 1) return;
    Routine routine("FINDLEAD");
    if (TRG.ITRIGGER(TRIG_2SEASON) == 1) return;
    const int savedLuout = FSV.LUOUT;
    ZMTOPEN(LU_TRACE, outputStem() + ".LED");
    int m = OPT.OPTINT(opt::MAX_LEAD);
    io::writeLine(LU_TRACE, " IN FINDLEAD ");
    io::writeList(LU_TRACE, {m, SER.NSERIE});
    SER.NINP = SER.NSERIE - 1;
    int leading = 0;
    for (int k = 1; k <= SER.NINP; ++k) {
        if (SER.ITYP(at(k)) == TYPE_LEADING) ++leading;
        if (SER.ITYP(at(k)) == TYPE_SUPPLIED) FIN.ISHIFT(at(k)) = 0;
    }
    io::writeLine(LU_TRACE, " IN FINDLEAD 1 ");
    io::writeList(LU_TRACE, {m, leading});
    // The zero is stored in the option as well, so later readers of it see that no lead is
    // searched.
    if (leading == 0) m = OPT.OPTINT(opt::MAX_LEAD) = 0;
    io::writeLine(LU_TRACE, " IN FINDLEAD 2 ");
    if (m < 1) {
        closeTrace();
        return finish(savedLuout);
    }

    const int n0 = SER.NOB;
    io::writeLine(LU_TRACE, " IN FINDLEAD 3 ");
    std::vector<int> leads(at(SER.NSERIE + 1), 0);
    constantModels();
    io::writeLine(LU_TRACE, " IN FINDLEAD 4 ");
    STORDAT2(1, 131);
    double best = BEST_START;
    int k = 1, q = 1;
    for (int input = 1; input <= SER.NINP; ++input) {
        if (SER.ITYP(at(input)) != TYPE_LEADING) continue;
        const double* x = SER.XVAL.column(at(input));
        const auto events = std::count_if(x, x + SER.NOB, [](double v) { return std::fabs(v) > 1e-6; });
        // Candidates count from 1 and stand for lead candidate - 1: with m = 3 the leads 0 to 3
        // are tried. An input with at most two values away from zero is tried at lead 0 only.
        const int lastCandidate = events <= 2 ? 1 : m + 1;
        io::writeList(LU_TRACE, {1, lastCandidate});
        for (int candidate = 1; candidate <= lastCandidate; ++candidate) {
            k = input;
            q = candidate;
            // Each candidate starts from the full number of observations, whatever the fit before
            // it left in NOB.
            SER.NOB = n0;
            NPAZ(MODTAB.NPMOD, 131);
            OPT.OPTINT(opt::ITERATIONS) = RESET_ITERATIONS;
            // The parameters have just been counted again; a model already at the limit is not
            // fitted and its candidate is passed over.
            if (MODTAB.NPMOD >= MAXTNP) continue;
            FINDL1(1, k, q, leads, LU_TRACE);
            io::writeLine(LU_TRACE, " IN FINDLEAD ");
            io::writeList(LU_TRACE, {IRETC});
            if (IRETC == RC_STOP_REQUESTED) {
                closeTrace();
                return finish(savedLuout);
            }
            io::writeList(LU_TRACE, {LED.CRITLD, best});
            // Strictly smaller, so a tie keeps the shorter lead: criteria 100, 98 and 98 for leads
            // 0, 1 and 2 choose lead 1. The next input must then get below 98, or its entry in
            // leads stays 0.
            if (LED.CRITLD < best) {
                leads[at(k)] = q - 1;
                FIN.ISHIFT(at(k)) = q - 1;
                best = LED.CRITLD;
            }
            if (TRG.ISNOOP == 0) REW(LU_TRACE, 1);
        }
    }
    distributedLags();
    OPT.IPRSW(17) = OPT.IPRSW(27) = 1;
    FINDL1(2, k, q, leads, LU_TRACE);
    if (IRETC == RC_STOP_REQUESTED) {
        closeTrace();
        return finish(savedLuout);
    }
    // The shifted inputs reach into their supplied future rows, so every
    // observation of the output stays.
    SER.NOB = n0;
    STORDAT2(1, 132);
    copyValuesToRaw();
    MAKEFDAT(2500);
    // The data are read back only if they were written; on failure IRETC stays set for the caller
    // while the trace and the options are still tidied up.
    if (IRETC == RC_OK) RDATA2(92);
    closeTrace();
    finish(savedLuout);
}

}  // namespace tamberly
