/*
 * Runs the final equation period by period, turning observed outputs into residuals and later rows
 * into forecasts, with the parts of each value kept in FPA. The inputs are first padded, shifted
 * for their leads and given day dummies, in the caller's own x. Each period then reads the outputs
 * and residuals of earlier ones, so periods must run in ascending order. The partition reports
 * come last, once the table is filled.
 */
#include "engine/forecast/msfili.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/forecast/partition_reports.h"
#include "engine/forecast/recursion_holidays.h"

namespace tamberly {

FitPartitionArea FPA;

namespace {

constexpr double kHuge = 1e100;
constexpr double kNegligible = 1e-11;

// Day-of-week dummies named FIXED_EFF with "7" in columns 15-16 carry their
// day number in columns 13-14.
int dayDummyNumber(const std::string& name) {
    // The result -1 marks a name without a day number; it never equals j % nper, which is not
    // negative here, so such inputs are passed over.
    if (name.compare(0, 9, "FIXED_EFF") != 0 || name.size() < 16) return -1;
    if (name.substr(14, 2) != " 7" && name.substr(14, 2) != "07") return -1;
    try {
        return std::stoi(name.substr(12, 2));
    } catch (...) {
        return -1;
    }
}

// The input values the recursion reaches beyond the data: day dummies of the
// forecast periods, lead padding and the padding after the horizon.
void prepareInputs(int ns, int nobs, int ntot, double* x, int ldx, const int* lead) {
    auto at = [&](int t, int k) -> double& { return x[static_cast<std::ptrdiff_t>(k - 1) * ldx + (t - 1)]; };
    const int nper = std::max(SER.NPER, 1);
    for (int j = 1; j <= ntot; ++j)
        for (int k = 1; k < ns; ++k)
            if (dayDummyNumber(SER.SERNAM(static_cast<std::size_t>(k))) == j % nper) {
                at(j, k) = 1.0;
                break;
            }
    for (int k = 1; k < ns; ++k) {
        const int l = lead ? lead[k - 1] : 0;
        for (int t = ntot + 1; t <= std::min(ntot + std::max(l, 10), ldx); ++t) at(t, k) = at(ntot, k);
        // Needs the padding above, since it reads up to row ntot + l. Rows move up in ascending
        // order so each is read before it is overwritten: with nobs 100 and l 2, row 99 takes row
        // 101, then row 100 takes row 102.
        if (l >= 1 && SER.ITYP(static_cast<std::size_t>(k)) == TYPE_LEADING)
            for (int q = nobs + 1; q <= std::min(ntot + l, ldx); ++q) at(q - l, k) = at(q, k);
    }
}

}  // namespace

// Fit and forecast recursion of the final equation.
// In: eq (left side, input columns, noise column), cnst, x, res. Out: the
// output's forecasts in x after nobs, the residuals up to nobs, FPA.COMP.
void MSFILI(int icall, int ist, int ns, int jfirst, int nobs, int ntot, const WorkingEquation& eq, double cnst,
            double* x, int ldx, double* res, const int* lead) {
    Routine r(icall == 1 ? "MSFILI1" : "MSFILI2");
    ntot = std::min({ntot, ldx, COMP_ROWS});
    jfirst = std::max(jfirst, 1);
    if (ns < 1 || jfirst > ntot) return;
    prepareInputs(ns, nobs, ntot, x, ldx, lead);
    RecursionHolidays holidays(ns, nobs, x, ldx, lead);
    holidays.markDates(ntot);

    double* y = x + static_cast<std::ptrdiff_t>(ns - 1) * ldx;
    const std::vector<double> saved(y, y + ntot);
    // A zero in the period's own row leaves only lagged terms in lhs when forecasting, and zero
    // future residuals add nothing to later error sums.
    std::fill(y + std::max(nobs, 0), y + ntot, 0.0);
    std::fill(res + std::max(nobs, 0), res + ntot, 0.0);
    for (int j = 1; j <= ntot; ++j)
        for (int k = 1; k <= std::min(ns + 2, XVAL_COLS); ++k) FPA.comp(j, k) = 0.0;

    const double* left = &eq.EQLEFT(1);
    const double* noise = &eq.EQPOLY(1, static_cast<std::size_t>(ns));
    const int nnoise = eq.NEQPOL(static_cast<std::size_t>(ns));
    const bool keepTotals = ns < MAX_SERIES - 1;
    for (int j = jfirst; j <= ntot; ++j) {
        double lhs = 0.0;
        for (int w = 0, wmax = std::min(eq.NEQLFT, j); w < wmax; ++w) lhs += left[w] * y[j - 1 - w];
        if (eq.NEQLFT < 2) lhs = y[j - 1];
        FPA.comp(j, ns) = lhs - y[j - 1];
        holidays.enterPeriod(j, eq);

        double rhs = 0.0;
        for (int w = 1; w < ns; ++w) {
            const double* p = &eq.EQPOLY(1, static_cast<std::size_t>(w));
            const double* xw = x + static_cast<std::ptrdiff_t>(w - 1) * ldx;
            for (int i = 0, imax = std::min(eq.NEQPOL(static_cast<std::size_t>(w)), j); i < imax; ++i) {
                // Forecasts already written to y are undone from saved, but residuals and
                // components of earlier periods stay, and no reports are written.
                if (std::fabs(p[i]) > kHuge) {
                    std::copy(saved.begin(), saved.end(), y);
                    IRETC = RC_MSFILT_COEFFICIENT;
                    return;
                }
                if (std::fabs(p[i]) > kNegligible && !holidays.leftOut(j, w, i + 1)) {
                    const double c = p[i] * xw[j - 1 - i];
                    rhs += c;
                    FPA.comp(j, w) += c;
                }
            }
        }

        double err = 0.0;
        bool overflow = false;
        for (int k = ist, kmax = std::min(nnoise, j); k < kmax; ++k) {
            const double past = res[j - 1 - k];
            // The period gets no residual or fitted value; a forecast row stays 0 and enters later
            // lags as 0. The loop goes on, with IRETC left set.
            if (std::fabs(past) > kHuge) {
                IRETC = RC_RESIDUAL_OVERFLOW;
                overflow = true;
                break;
            }
            err += noise[k] * past;
        }
        if (keepTotals) FPA.comp(j, ns + 1) = err;
        if (overflow) continue;

        if (j <= nobs) {
            res[j - 1] = lhs - cnst - rhs - err;
            if (keepTotals) FPA.comp(j, ns + 2) = y[j - 1] - res[j - 1];
        } else {
            // With left side 1, -0.5, previous output 10, cnst 2, rhs 3 and err 0, lhs is -5 and
            // the forecast 2 + 5 + 3 = 10. An observed 12 there would give lhs 7 and residual 2.
            y[j - 1] = cnst - lhs + rhs + err;
            if (keepTotals) FPA.comp(j, ns + 2) = y[j - 1];
        }
    }
    writePartitionReports(ns, jfirst, nobs, ntot, cnst);
}

}  // namespace tamberly
