/*
 * Adds three indicator series to a dated daily table and restarts the model around them. Their
 * values are worked out by name and calendar context before the table is touched; the inputs are
 * restarted ahead of the commit, the output only once it has succeeded.
 */
#include "engine/data/week_of_month.h"

#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/data/deterministic_inputs.h"
#include "engine/data/generated_series.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

void WEEKINMO() {
    Routine r("WEEKINMO");
    // The switch is WEEKINMO.ZMT's own slot; rows without dates get nothing.
    const RuleContext context = tableRuleContext();
    // A table of 147 series still passes and fills all 150 places.
    if (SER.NPER != 7 || TRG.ITRIGGER(TRIG_WEEKINMO) != 1 || SER.NSERIE + 3 > MAX_SERIES || context.firstSerial == 0)
        return;
    const int old = SER.NSERIE;
    const int rows = generatedRows();
    std::vector<GeneratedSeries> weeks;
    // Days after the 21st stay the base level; a fourth dummy would make the set sum to a
    // constant.
    for (int w = 1; w <= 3; ++w) {
        GeneratedSeries g{fmt::write("(A6,I1)", {"WKINM0", w}), 1, {}, 0.01};
        ruleValues(g.name, rows, context, g.values);
        weeks.push_back(std::move(g));
    }
    restartInputsAsRegressors(old, false);
    addGeneratedSeries(weeks, 2121);
    if (IRETC != RC_OK) return;
    restartOutputWithConstant();
    logLine(" IN THEXMAT AFTER INITIAL PHASE  ");
    logLine(" FIRST SET OF MEANS");
    for (int k = 1; k <= SER.NSERIE; ++k) {
        double mean = 0;
        SSMEAN(SER.XVAL.column(static_cast<std::size_t>(k)), SER.NOB, mean);
        logLine(fmt::listWrite({k, mean}));
    }
}

}  // namespace tamberly
