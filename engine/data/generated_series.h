// Generated input series: the calendar generators insert their 0/1 columns
// before the output series and commit them the same way, through one helper.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tamberly {

struct GeneratedSeries {
    std::string name;
    int type = 1;                // ITYP of the new series
    std::vector<double> values;  // XVAL rows 1, 2, ... (history first, then the rows after it)
    double start = 0.1;          // starting coefficient of its plain-regressor entry
};

// Rows a generator fills: the observations, the retained rows and the
// forecast periods.
int generatedRows();

// Day serial of row t of a dated daily data set.
int rowSerial(int t);

// Gives series k a plain-regressor entry: no differencing, no left-side
// factor, one right-side coefficient at lag 0 starting at `start`, no transform.
void setPlainRegressor(int k, double start);

// Without lead-shifted inputs, the inputs before position oldSeries start
// again as plain regressors from 0.4321; with `dynamic`, an input named
// "DYNnn..." or "M_DYNnn..." gets its nn lags (at most 50) from 0.1.
void restartInputsAsRegressors(int oldSeries, bool dynamic);

// The output after a block of dummies: no differencing, no factors, no
// transform, the model's constant on; OPTINT(135) 1 and OPTINT(19) 0.
void restartOutputWithConstant();

// Inserts the series before the output series (which moves behind them with
// its observations, name, type and model entries), rewrites DATARET.123 when
// it exists with the new series' retained rows, appends the new series of
// non-zero type to DATAYOU.123 (created when missing), and commits the table
// through FAST.DAT (MAKEFDAT with writeTag, RDATA2 with 49). The caller has
// checked that the table has room. IRETC: the file services' codes.
void addGeneratedSeries(const std::vector<GeneratedSeries>& added, int writeTag);

// The first input whose name begins with the prefix, 0 when none.
int inputNamed(std::string_view prefix);

}  // namespace tamberly
