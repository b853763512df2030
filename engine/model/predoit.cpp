// PREDOIT.
#include "engine/model/predoit.h"

#include <iostream>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/input_models_pass.h"

namespace tamberly {

namespace {

constexpr int OPT_IDFLAG = 1;
constexpr int kReportUnit = 14;
// PREDOIT saves these in options[5] and the next list in switches[7], with loop bounds written
// out. A change in the length of either list needs the array and its loops changed too.
constexpr int kSavedOptions[] = {10, 12, 13, 14, 15};
constexpr int kSavedSwitches[] = {17, 19, 20, 25, 27, 36, 37};
constexpr int kFiles = 150;

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The number is padded with zeros to three digits: k = 7 with ".123" gives PW007.123.
std::string pwFile(int k, const char* ext) { return "PW" + fmt::write("(I3.3)", {k}) + ext; }

// Resets the factor and coefficient counts but leaves the coefficients and lags in place;
// clearWholeEquation zeroes those as well.
void clearEquation(int i) {
    MODTAB.NFAC(1, at(i)) = MODTAB.NFAC(2, at(i)) = 0;
    for (std::size_t k = 1; k <= 3; ++k) MODTAB.NCOF(k, at(i)) = 0;
}

void clearWholeEquation(int i) {
    clearEquation(i);
    for (std::size_t k = 1; k <= MAXCOEF; ++k) {
        MODTAB.COEF(k, at(i)) = 0;
        MODTAB.LAGS(k, at(i)) = 0;
    }
}

}  // namespace

// Runs the input-models pass, DOITA or DOITB, under its own options, print switches and report
// file, then puts the caller's settings back and hands on the pass's IRETC.
void PREDOIT(int itag, int ictl) {
    Routine routine("PREDOIT" + fmt::write("(I2)", {itag}));
    for (int k = 1; k <= kFiles; ++k) IRIDA(pwFile(k, ".123"));
    SER.NINP = SER.NSERIE - 1;
    bool stochastic = false;
    for (int k = 1; k <= SER.NINP; ++k) stochastic = stochastic || SER.ITYP(at(k)) == 0;
    // Nothing is left to do when no input has ITYP 0 and estimation is off. This return comes
    // before any setting is changed, so it has nothing to restore.
    if (!stochastic && optint(opt::ESTIMATION) == 0) return;
    const int noarima = TRG.ITRIGGER(TRIG_NOARIMA);
    // Held at 0 for the pass and restored at the end, so a return added in between would have to
    // restore it too.
    TRG.ITRIGGER(TRIG_NOARIMA) = 0;
    if (SER.NINP >= 1) {
        for (int k = 1; k <= kFiles; ++k) {
            IRIDA(pwFile(k, ".123"));
            IRIDA(pwFile(k, ".ARI"));
        }
        const bool simulationOnly = optint(opt::ESTIMATION) == 0 && optint(opt::FORECASTING) == 0 &&
                                    optint(OPT_IDFLAG) == 0 && optint(opt::SIMULATION) == 1;
        if (!simulationOnly) {
            int options[5];
            for (int k = 0; k < 5; ++k) options[k] = optint(kSavedOptions[k]);
            // NSERIN keeps the series count across the pass; NSERIE is set back from it
            // afterwards.
            SER.NSERIN = SER.NSERIE;
            int switches[7];
            for (int k = 0; k < 7; ++k) switches[k] = OPT.IPRSW(at(kSavedSwitches[k]));
            for (int k : kSavedSwitches) OPT.IPRSW(at(k)) = 0;
            // Both switches belong to the saved list, so their old values return with the rest.
            // These settings must follow the loop that zeroes the list.
            OPT.IPRSW(17) = 1;
            OPT.IPRSW(27) = 2;
            FSV.LUOUT = kReportUnit;
            ZMTOPEN(kReportUnit, "PREFILT.TXT");
            clearEquation(SER.NSERIE);
            const int interm = optint(opt::INTERMITTENT), sufficiency = optint(opt::SUFF_STOCHASTIC),
                      necessity = optint(opt::NECESSITY);
            optint(opt::INTERMITTENT) = 0;
            optint(opt::SUFF_STOCHASTIC) = optint(opt::NECESSITY) = 1;
            const bool oldVersion = SER.SERNAM(1).rfind("DELPHI", 0) == 0 || WDS.ISNU != 0;
            if (ENT.IMODE == 0) std::cerr << (oldVersion ? " USING OLD VERSION " : " USING NEW VERSION ") << '\n';
            if (oldVersion)
                DOITA(ictl);
            else
                DOITB(ictl);
            optint(opt::SUFF_STOCHASTIC) = sufficiency;
            optint(opt::NECESSITY) = necessity;
            optint(opt::INTERMITTENT) = interm;
            // The code is taken before the files are closed and the tables cleared, and written
            // back last, so the caller sees the result of the pass itself.
            const int code = IRETC;
            // On a stop request the equations, the print switches and NSERIE stay as the pass left
            // them; the options below are restored either way.
            if (code == RC_STOP_REQUESTED) {
                ZMTCLOSE(kReportUnit, 0);
            } else {
                ZMTCLOSE(kReportUnit, TRG.ISNOOP == 1 ? 0 : 1);
                // The clearing runs over the count the pass left, so it has to come before NSERIE
                // is set back. It empties the output's equation as well as the inputs'.
                for (int i = 1; i <= SER.NSERIE; ++i) clearWholeEquation(i);
                for (int k = 0; k < 7; ++k) OPT.IPRSW(at(kSavedSwitches[k])) = switches[k];
                SER.NSERIE = SER.NSERIN;
            }
            // The unit LUOUT had on entry is not kept: after a pass it is kReportUnit.
            FSV.LUOUT = kReportUnit;
            for (int k = 0; k < 5; ++k) optint(kSavedOptions[k]) = options[k];
            IRETC = code;
        }
    }
    TRG.ITRIGGER(TRIG_NOARIMA) = noarima;
}

}  // namespace tamberly
