// GAMBIT, MAXNV.
#include "engine/model/gambit.h"

#include <algorithm>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/removed_inputs.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/nash.h"

namespace tamberly {

ModellingPassArea PAS;

namespace {

constexpr int OPT_IDFLAG = 1;
constexpr int OPT_SCRMODE = 30;
constexpr int LU_REPORT = 14;
constexpr int TAG_SCRATCH = 7;
constexpr int TAG_NORMAL = 6;

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
bool trig(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }

// Closes the named file, keeping it, when a unit holds it.
void closeKept(const char* name) {
    if (const int unit = io::unitOf(name); unit != 0) io::close(unit);
}

// The report of the pass: a trial's <stem><nnn>.RRR, or DETAILS.HTM.
std::string reportName(int ntrial) {
    if (ntrial <= 0) return "DETAILS.HTM";
    // At most five characters of the stem survive: OUTSTM SALESEU with LOUTST 7 gives SALES012.RRR
    // in trial 12. The max below turns a negative LOUTST into an empty stem instead of a huge
    // unsigned length.
    const std::string stem = text::trimRight(SER.OUTSTM);
    const int len = std::min<int>(std::min(SER.LOUTST, static_cast<int>(stem.size())), 5);
    return stem.substr(0, static_cast<std::size_t>(std::max(len, 0))) + fmt::write("(I3.3)", {ntrial}) + ".RRR";
}

// The pass's state before the loop: counters, switches and a cleared equation.
void preparePass() {
    MLP.passes = 0;
    MLP.cycles = 0;
    optint(OPT_IDFLAG) = 1;
    if (optint(opt::CONSTANCY) == 0) OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
    // The two triggers count only while ICTLFL is 0; otherwise these options stay as they were
    // set.
    if (TRG.ICTLFL == 0) {
        if (trig(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
        if (trig(TRIG_NOLEVEL)) optint(opt::STEPS) = 0;
    }
    OPT.IFIRST = 1;
    MLP.NVMAX = optint(opt::MAX_OUTLIERS);
    MLP.RSQ = 0;
    MLP.NEST = 0;
    int np = 0;
    NPAZ(np, 921);
    MODTAB.NPMOD = np;
    MST.NDOF = 0;
    MST.NRES = 0;
    MST.AICVAL = 0;
    FIN.RSQEQ = 0;
    for (std::size_t i = 1; i <= MAX_SERIES; ++i) {
        MODTAB.NFAC(1, i) = MODTAB.NFAC(2, i) = 0;
        for (std::size_t j = 1; j <= 3; ++j) {
            MODTAB.NCOF(j, i) = 0;
            MODTAB.LAGS(j, i) = 0;
            MODTAB.LDIF(j, i) = 0;
        }
        MODTAB.NDIF(i) = 0;
    }
    std::fill(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + SER.NOB, 0.0);
}

// The trial's run on the scratch pair; ZMTSCR.W2 becomes VX50PRO.123.
void scratchPass(int& res) {
    // The trial works on copies, so BJMAIN is handed units on the ZMTSCR pair and not on
    // DATARET.123.
    if (fileExists("DATARET.123")) COPY("DATARET.123", "ZMTSCR.W1");
    if (fileExists("DATAYOU.123") && optint(opt::FORECASTING) == 1) COPY("DATAYOU.123", "ZMTSCR.W2");
    ZMTOPEN(PAS.LUPAS1, "ZMTSCR.W1");
    ZMTOPEN(PAS.LUPAS2, "ZMTSCR.W2");
    if (TRG.ISNOOP == 0) PAS.IQUIET = 1;
    int lu1 = PAS.LUPAS1, lu2 = PAS.LUPAS2, idum1 = 0, idum2 = 0, itag = TAG_SCRATCH;
    BJMAIN(lu1, lu2, idum1, idum2, itag, res);
    if (IRETC != RC_OK) return;
    closeKept("ZMTSCR.W1");
    closeKept("ZMTSCR.W2");
    io::close(LU_REPORT, TRG.ISNOOP != 1);
    // The copy goes by file name, so it stands after the scratch units are closed and before IRIDA
    // is called on the same file.
    COPY("ZMTSCR.W2", "VX50PRO.123");
    IRIDA("ZMTSCR.W2");
}

// The final pass, or a plain pass, on DATARET.123 and VX50PRO.123, ending the HTML report.
void normalPass(int& res) {
    if (WDS.ISNU > 0) COPY("DATARET.123", "DATARET.601");
    if (WDS.IWNU > 0) COPY("DATAYOU.123", "DATAYOU.601");
    if (fileExists("DATAYOU.123") && optint(opt::FORECASTING) == 1) COPY("DATAYOU.123", "VX50PRO.123");
    ZMTOPEN(PAS.LUPAS1, "DATARET.123");
    ZMTOPEN(PAS.LUPAS2, "VX50PRO.123");
    PAS.IQUIET = 0;
    int lu1 = PAS.LUPAS1, lu2 = PAS.LUPAS2, idum1 = 0, idum2 = 0, itag = TAG_NORMAL;
    BJMAIN(lu1, lu2, idum1, idum2, itag, res);
    if (IRETC != RC_OK) return;
    closeKept("DATARET.123");
    closeKept("VX50PRO.123");
    TELLTIME(2);
    for (int k = 0; k < 3; ++k) io::writeLine(LU_REPORT, "");
    int nlines = 0;
    // GET is handed the report unit before the closing tags go out, so anything it writes there
    // lands inside the HTML body.
    GET(1, LU_REPORT, "ZMTA.RPT", nlines);
    for (const char* line : {"</pre>", "</body>", "</html>"}) io::writeLine(LU_REPORT, line);
    io::close(LU_REPORT);
}

}  // namespace

void GAMBIT(int& res) {
    Routine routine("GAMBIT" + fmt::write("(I2)", {NSH.NTRIAL}));
    preparePass();
    closeKept("DETAILS.HTM");
    const std::string report = reportName(NSH.NTRIAL);
    // A unit still holding this report from an earlier pass is released before SESAME is asked for
    // the same name.
    closeKept(report.c_str());
    FSV.LUOUT = LU_REPORT;
    SESAME(LU_REPORT, report);
    if (IRETC != RC_OK) return;
    for (int k = 1; k <= SER.NSERIE; ++k) SER.ISERNO(static_cast<std::size_t>(k)) = k;
    if (NSH.NTRIAL == 0) {
        HEAD(0);
        reportRemovedInputs(LU_REPORT);
    }
    // Both branches can copy onto VX50PRO.123, so a unit still holding it is closed first.
    closeKept("VX50PRO.123");
    // The scratch option picks the branch, not the trial number, which has already settled the
    // report's name and whether the opening block is written.
    if (optint(OPT_SCRMODE) == 1)
        scratchPass(res);
    else
        normalPass(res);
}

void MAXNV(int& nvmax, int itag) {
    Routine routine("MAXNV" + fmt::write("(I4)", {itag}));
    int p = 0;
    NPAZ(p, 931);
    // With 40 observations, 5 parameters, 3 inputs and the option at 20 the candidates are 147,
    // 145, 32, 20 and 16, so nvmax is 16. The float 0.4f widens to slightly more than 0.4, so the
    // last product lands just above 16 before it is truncated.
    nvmax = std::min({MAXTNP - SER.NINP, MAXTNP - p, SER.NOB - p - 3, optint(opt::MAX_OUTLIERS),
                      static_cast<int>(static_cast<double>(0.4f) * SER.NOB)});
    nvmax = std::max(nvmax, 0);
    // Storing the bound makes it a ratchet: the option is itself one of the candidates, so a later
    // call cannot return more than this one, even after parameters have been dropped, unless the
    // option is set anew. preparePass also takes its NVMAX from this option.
    optint(opt::MAX_OUTLIERS) = nvmax;
    if (nvmax != 0) return;
    optint(opt::SUFF_DETERMINISTIC) = 0;
    optint(opt::PULSES) = optint(opt::STEPS) = optint(opt::SEASONAL_PULSES) = optint(opt::LOCAL_TRENDS) = 0;
    optint(opt::SUFF_STOCHASTIC) = 0;
}

}  // namespace tamberly
