// printCurrentModel.
#include "engine/model/current_model_print.h"

#include "engine/control/options.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {
// Forwards the shared model table, series count and one option word to PRTMOD, so the print
// reflects whatever those globals hold at the call.
constexpr int OPT_PRINT_DETAIL = 145;  // report-detail word handed to the printer
}

void printCurrentModel(int mode, int tag) {
    // Column 1 begins each per-series table, so one call covers series 1 to NSERIE, the output
    // being last.
    PRTMOD(mode, SER.NSERIE, 3, 4, MAXCOEF, MODTAB.XLAM.data(), MODTAB.ICONST, MODTAB.CONST, MODTAB.CONSTSE,
           MODTAB.NFAC.column(1), MODTAB.NDIF.data(), MODTAB.LDIF.column(1), MODTAB.NCOF.column(1),
           MODTAB.LAGS.column(1), MODTAB.COEF.column(1), MODTAB.COEFSE.column(1),
           OPT.OPTINT(OPT_PRINT_DETAIL), tag);
}

}  // namespace tamberly
