#include "engine/forecast/bjmainf.h"

#include <algorithm>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/lite.h"
#include "engine/forecast/wrfore.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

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

// Forecasting of one series: stage, light model, forecast files, and the
// output's observations back in their own metric.
void BJMAINF(int iuret, int iupro) {
    Routine r("BJMAINF");
    const int n = SER.NSERIE, nob = SER.NOB;
    int nf = ENT.NF;
    const auto ns = static_cast<std::size_t>(n);
    const std::string name = SER.SERNAM(ns);
    const bool interval = name.compare(0, 8, "INTERVAL") == 0;
    for (int t = nob + 1; t <= std::min(nob + MAX_FORECASTS, XVAL_ROWS); ++t)
        SER.XVAL(static_cast<std::size_t>(t), ns) = 0.0;

    // A layout that does not fit is a failure, not a run without forecasts.
    const ForecastWorkAreas a = forecastWorkAreas(n, nf);
    if (a.end + static_cast<long>(WDS.ISNU) * WDS.ISNU > MAXRWS) {
        logLine("NOTE -> NOT ENOUGH SPACE. PLEASE REDUCE  # OF RETAINED OBS");
        IRETC = RC_WORK_SPACE_SMALL;
        return;
    }
    std::fill(&WKS.RWS(1), &WKS.RWS(1) + a.end, 0.0);
    double* area[7];
    for (int i = 0; i < 7; ++i) area[i] = &WKS.RWS(1) + a.start[i];
    BJFOR(iuret, iupro, nf, area[0], area[1], area[2], area[3], area[4], area[5], area[6]);
    if (IRETC != 0) return;

    const bool lite = MBS.IMBSW2 == 0 && MBS.IMBSW1 == 0 && WDS.ISNU == 0 && !interval &&
                      TRG.ITRIGGER(TRIG_ROLLING) != 1 && TRG.ITRIGGER(TRIG_SIMFORE) != 1;
    if (lite) {
        logLine(" WE NOW CALL LITE");
        LITE(area[4]);
        if (IRETC != 0) return;
    }
    if (MBS.IMBSW2 != 0 || MBS.IMBSW1 != 0) return;

    WRFORE(FORECASTS_WITH_LIMITS, area[5], area[6], iupro, nf, 0, name, 1);
    if (IRETC != 0) return;
    double companion = MODTAB.POWERZ(ns);
    int mode = 2;
    MSDATR(&SER.XVAL(1, ns), nob, MODTAB.POWER(ns), companion, mode);
}

}  // namespace tamberly
