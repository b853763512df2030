#include "engine/forecast/bjmainf.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/calendar_services.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/lite.h"
#include "engine/forecast/report_plots.h"
#include "engine/forecast/sparse_forecasts.h"
#include "engine/forecast/wrfore.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/input_model_file.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

ForecastDriverArea FDR;

ForecastWorkAreas forecastWorkAreas(int nseries, int nf) {
    const long n = nseries, f = nf;
    const long sizes[7] = {f * n, long{WEIGHT_ROWS} * n, long{WEIGHT_ROWS} * n, n, f, f, f};
    ForecastWorkAreas a;
    long at = 0;
    for (int i = 0; i < 7; ++i) {
        a.start[i] = at;
        at += sizes[i];
    }
    a.end = at;
    return a;
}

namespace {

constexpr int STORED_INPUT_MODELS = PW_NAMES;  // PW001.123 .. PW150.123
constexpr int NOTE_NO_SPACE = 16;               // "NOT ENOUGH SPACE ... # OF RETAINED OBS"

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// The stage marks of the routine trace.
void mark(const char* name) {
    TRC.CURNAM = text::fixed(name, 12);
}

double& value(int t, int k) {
    return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k));
}

// An input's model stored by an earlier modelling pass, found by its name
// on the first line of one of the PWnnn.123 files.
void loadStoredInputModel(int j) {
    const std::string wanted = text::trimRight(SER.SERNAM(static_cast<std::size_t>(j)));
    for (int k = 1; k <= STORED_INPUT_MODELS; ++k) {
        const std::string file = "PW" + fmt::write("(I3.3)", {k}) + ".123";
        if (!fileExists(file)) continue;
        int unit = 0;
        FIOGTU(unit);
        SESAME(unit, file);
        std::string first;
        const bool match = io::readLine(unit, first) && text::trimRight(first.substr(0, 22)) == wanted;
        if (match) {
            io::rewind(unit);
            int flag = 0;
            GETAPW(unit, j, flag);
            // a model that does not read leaves the equation's transform alone
            if (flag == 0) {
                MODTAB.XLAM(static_cast<std::size_t>(j)) = INPMOD.PWLAM(static_cast<std::size_t>(j));
                MODTAB.XLAMC(static_cast<std::size_t>(j)) = INPMOD.PWLAMC(static_cast<std::size_t>(j));
            }
        }
        FILECL(unit, 0, 0);
        if (match) return;
    }
}

// Position of series i in the retained-values data set, 0 for none.
int retainedPosition(int i) {
    if (startsWith(SER.SERNAM(static_cast<std::size_t>(i)), "FIXED_DAY")) return 0;
    return SER.ISERNO(static_cast<std::size_t>(i));
}

// Reads n free-form values, one a record, after skipping `skip` records.
void readValues(int unit, int skip, int n, double* out) {
    io::rewind(unit);
    std::string record;
    for (int s = 0; s < skip; ++s)
        if (!io::readLine(unit, record)) return;
    for (int i = 0; i < n; ++i)
        if (io::readList(unit, {&out[i]}) != fmt::ReadStatus::Ok) break;
}

// TEMP4.ZMT: the retained values of every series with a position, series
// after series, one a line, for the forecasting stage.
void writeRetainedValues(int iuret) {
    const int n = SER.NSERIE, nret = FDR.NRETF;
    std::vector<double> slots(static_cast<std::size_t>(n) * nret, 0.0);
    for (int i = 1; i <= n; ++i) {
        const int position = retainedPosition(i);
        if (position == 0) continue;
        double* slot = &slots[static_cast<std::size_t>(i - 1) * nret];
        if (WDS.IWNU > 0) {
            readValues(iuret, i < n && OPT.OBJ1 != 0 ? 0 : (position - 1) * nret, nret, slot);
        } else if (i == n && fileExists("DATARET.RET")) {
            // DATARET.RET holds every series' values: the output's are at its own position.
            int unit = 0;
            FIOGTU(unit);
            SESAME(unit, "DATARET.RET");
            readValues(unit, (position - 1) * nret, nret, slot);
            FILECL(unit, 0, 0);
        }
    }
    IRIDA("TEMP4.ZMT");
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, "TEMP4.ZMT");
    for (int i = 1; i <= n; ++i) {
        if (retainedPosition(i) == 0) continue;
        for (int v = 0; v < nret; ++v) io::writeList(unit, {slots[static_cast<std::size_t>(i - 1) * nret + v]});
    }
    FILECL(unit, 0, 0);
}

void plotActualAndForecasts(const double* flow, const double* fupp) {
    const int n = SER.NSERIE, nob = SER.NOB, nf = ENT.NF;
    io::writeLine(FSV.LUOUT, " PLOT OF THE OBSERVED (ACTUAL) & THE FORECAST SERIES");
    const std::string name = SER.SERNAM(static_cast<std::size_t>(n));
    double ymin = 0, ymax = 0;
    int ipout = 0;
    TRC.LINE.assign(600, ' ');
    PLTLINA(PLOT_ACTUAL_AND_FORECASTS, &value(1, n), XVAL_ROWS, 0, nob, 1, 0, ymin, ymax, &name,
            static_cast<int>(text::trimRight(name).size()), FSV.LUOUT, TRC.LINE, 600, ipout, nob + 1, nf,
            &value(nob + 1, n), flow, fupp, 1, 0);
}

}  // namespace

// Forecasting of one series: stage, light model, forecast files, and the
// output's observations back in their own metric.
void BJMAINF(int iuret, int iupro) {
    Routine r("BJMAINF");
    const int n = SER.NSERIE, nob = SER.NOB, nretv = WDS.ISNU;
    int nf = ENT.NF;
    const auto ns = static_cast<std::size_t>(n);
    const std::string name = SER.SERNAM(ns);
    const bool interval = startsWith(SER.SERNAM(1), "INTERVAL");
    const int nforg = FDR.NFORG;
    FDR.NSERF = n;
    FDR.NRETF = nretv;
    if (interval) FDR.INTVRUN = 1;

    if (OPT.OBJ1 == 0 && MBS.IMBSW1 == 0 && MBS.IMBSW2 == 0) {
        for (int k = 1; k < n; ++k)
            if (startsWith(SER.SERNAM(static_cast<std::size_t>(k)), "FIXED_DAY"))
                for (int t = nob + 1; t <= nob + nf; ++t) value(t, k) = 0.0;
        RECONB(iupro, nf);
        if (IRETC != RC_OK) return;
    }
    if (n >= 2 && OPT.OPTINT(opt::FORECASTING) == 1)
        for (int j = 1; j < n; ++j)
            if (SER.ITYP(static_cast<std::size_t>(j)) != TYPE_SUPPLIED) loadStoredInputModel(j);

    int& intfor = OPT.OPTINT(opt::INTEGER_FORECASTS);
    if (interval) {
        intfor = 0;
        FDR.ISPARSE = 1;
    }
    if (TRG.ITRIGGER(TRIG_NOINT) == 1) intfor = 0;
    if (std::fabs(FIN.RSQEQ - 1.0) <= 1e-6) intfor = 0;

    for (int t = nob + 1; t <= std::min(nob + MAX_FORECASTS, XVAL_ROWS); ++t) value(t, n) = 0.0;
    FDR.IDETIN = 0;
    for (int k = 1; k < n; ++k)
        if (SER.ITYP(static_cast<std::size_t>(k)) != TYPE_PROJECTED) FDR.IDETIN = 1;
    if (TRG.ITRIGGER(TRIG_ZMT2SIP) == 1) FDR.IDETIN = 0;

    // A layout that does not fit: the report says why, and the run is a
    // failure rather than a run that ends without forecasts and code 0.
    const ForecastWorkAreas a = forecastWorkAreas(n, nf);
    if (a.end + static_cast<long>(nretv) * nretv > MAXRWS) {
        // The notes name what to reduce: the retained values only help
        // when the series and forecasts fit without them.
        if (a.end <= MAXRWS) PRTMSG(NOTE_NO_SPACE, 1, 2);
        logLine(a.end > MAXRWS ? "NOTE -> NOT ENOUGH SPACE FOR" + fmt::write("(I4)", {n}) + " SERIES AND" +
                                     fmt::write("(I4)", {nf}) + " FORECASTS. PLEASE REDUCE # OF SERIES OR FORECASTS"
                               : std::string("NOTE -> NOT ENOUGH SPACE. PLEASE REDUCE  # OF RETAINED OBS"));
        IRETC = RC_WORK_SPACE_SMALL;
        return;
    }
    if (nretv > 0) writeRetainedValues(iuret);
    if (FDR.ISPARSE == 1) writeMeanInterval(iupro);

    WKS.RWS.clear(&WKS.RWS(1), &WKS.RWS(1) + a.end);
    double* area[7];
    for (int i = 0; i < 7; ++i) area[i] = &WKS.RWS(1) + a.start[i];
    BJFOR(iuret, iupro, nf, area[0], area[1], area[2], area[3], area[4], area[5], area[6]);
    if (IRETC != RC_OK) return;

    mark("THU010");
    std::copy(&value(nob + 1, n), &value(nob + 1, n) + nf, FDR.FCSTSV.begin());
    logLine(fmt::listWrite({MBS.IMBSW2, MBS.IMBSW1, FDR.ISPARSE, nretv}));
    if (MBS.IMBSW2 == 0 && MBS.IMBSW1 == 0 && FDR.ISPARSE == 0 && nretv == 0) {
        int decision = 1;
        logLine(" LITE C" + fmt::listWrite({decision}));
        if (interval || TRG.ITRIGGER(TRIG_ROLLING) == 1 || TRG.ITRIGGER(TRIG_SIMFORE) == 1) decision = 0;
        logLine(" LITE D" + fmt::listWrite({decision}));
        if (decision == 1) {
            logLine(" WE NOW CALL LITE");
            LITE(area[4]);
        }
        logLine(" LITE E");
    }
    FDR.NRETF = 0;
    mark("THU020");
    if (IRETC != RC_OK) return;
    mark("THU030");
    if (MBS.IMBSW2 == 0 && MBS.IMBSW1 == 0) {
        mark("THU040");
        if (FDR.ISPARSE == 0) {
            mark("THU050");
            WRFORE(FORECASTS_WITH_LIMITS, area[5], area[6], iupro, nf, FDR.NRETF, name, 1, area[4]);
        } else {
            mark("THU060");
            mark("THU070");
            placeSparseForecasts(area[5], area[6]);
            if (IRETC != RC_OK) return;
            // the data as given, re-read: the output may stand in another column
            WRFORE(SPARSE_FORECASTS, area[5], area[6], iupro, nf, FDR.NFORG,
                   SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), 2);
        }
    }
    FDR.NFORG = nforg;
    mark("THU120");
    if (MBS.IMBSW1 != 0) return;
    if (FDR.ISPARSE == 0) SER.NOB = nob;
    mark("THU130");
    mark("THU140");
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    double companion = MODTAB.XLAMC(out);
    int mode = 2;
    MSDATR(&SER.XVAL(1, out), SER.NOB, MODTAB.XLAM(out), companion, mode);
    plotActualAndForecasts(area[5], area[6]);
}

}  // namespace tamberly
