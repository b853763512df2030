// PRTFH: the forecast-history page.
#include "engine/forecast/forecast_history.h"

#include <cmath>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/series_title.h"
#include "engine/forecast/template_table.h"

namespace tamberly {

namespace {

constexpr double kZeroActual = 1e-13;
constexpr double kZeroDivisor = 1e-10;
constexpr double kNoRatio = -999999;
constexpr int kFirstRow = 329;

bool sw(int k) { return OPT.IPRSW(static_cast<std::size_t>(k)) == 1; }

// A divisor within 1e-10 of zero, of either sign, gives the marker -999999 in place of a quotient,
// so the callers need no test of their own.
double ratio(double a, double b) { return std::fabs(b) > kZeroDivisor ? a / b : kNoRatio; }

}  // namespace

// One pass gathers the sums and the measures follow by division. With nact below 1 the record goes
// back with its zeros before anything is divided by n.
ForecastHistory forecastHistory(int nact, const double* fc, const double* act, const double* naive) {
    ForecastHistory h;
    h.n = nact;
    if (nact < 1) return h;
    double sd = 0, sda = 0, sd2 = 0, sp = 0, spa = 0;
    for (int k = 0; k < nact; ++k) {
        const double d = act[k] - fc[k];
        h.sumActuals += act[k];
        h.sumForecasts += fc[k];
        sd += d;
        sda += std::fabs(d);
        sd2 += d * d;
        // The flag stays set once an actual of 0 is met, so from that lead on nothing is divided
        // by an actual.
        if (!h.zero && std::fabs(act[k]) <= kZeroActual) h.zero = true;
        if (h.zero) continue;
        sp += 100 * d / act[k];
        spa += std::fabs(100 * d / act[k]);
        h.totalDeviation += std::fabs(d);
        h.naiveDeviation += std::fabs(act[k] - naive[k]);
    }
    const double n = nact;
    h.bias = sd / n;
    h.mpe = sp / n;
    h.mape = spa / n;
    h.mad = sda / n;
    h.mse = sd2 / n;
    h.biasSquared = h.bias * h.bias;
    // The mean square splits into squared bias and variance: deviations 1 and 3 give bias 2, mse 5
    // and variance 5 - 4 = 1.
    h.variance = h.mse - h.biasSquared;
    h.rae = ratio(h.totalDeviation, h.naiveDeviation);
    h.deviationOverActuals = ratio(h.totalDeviation, h.sumActuals);
    h.netError = ratio(sd, h.sumActuals);
    return h;
}

void PRTFH(int icase, int nohead, int iout, int iser, int nfc, int nact, int /*iaux*/, const double* fc,
           const double* act, const double* naive) {
    Routine routine("PRTFH");
    // An input needs both switch 46 and switch 51 and goes on without actuals; the output needs
    // switch 46 and some actuals. The test comes before templatePage, so a suppressed page writes
    // nothing.
    if ((iser == iout && nact == 0) || !sw(46) || (iser < iout && !sw(51))) return;
    int line = templatePage(PAGE_FORECAST_HISTORY);
    PRTS1T(2, 0, 0, 0, line);
    if (nohead == 0) PRTS1H(line, iser, iout);
    else line += 4;
    if ((icase == 1 && !sw(49)) || (icase == 2 && !sw(50))) return;
    PRTS1T(2, nact != 0 ? 3 : 0, icase, 0, line);
    // Every history with actual values gets its table, not only one of a
    // single actual.
    if (nact >= 1 && nfc >= 2) {
        const ForecastHistory h = forecastHistory(nact, fc, act, naive);
        const double values[] = {h.bias, h.mpe, h.mad, h.mape, h.variance, h.biasSquared, h.mse, h.rae,
                                 h.sumActuals, h.sumForecasts, h.totalDeviation, h.naiveDeviation,
                                 h.deviationOverActuals, h.netError};
        for (int row = kFirstRow; row <= kFirstRow + 16; ++row) {
            loadTemplateRow(row);
            // Row 331 takes values[0] and row 344 values[13]; k is -2, -1 and 14 for rows 329, 330
            // and 345, which use no entry. The order of the array must match the template, with
            // mpe on row 332 and mape on row 334.
            const int k = row - kFirstRow - 2;  // the values from line 331 on
            if (row == kFirstRow + 1) putField(1, {h.n});
            else if (k >= 0 && k < 14 && !(h.zero && (row == 332 || row == 334))) putField(2, {values[k]});
            writeTextLine();
        }
    }
    writeReportLine("");
    writeReportLine("");
}

}  // namespace tamberly
