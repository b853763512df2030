#include "lite/forecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/light_model_files.h"
#include "lite/lite_log.h"
#include "lite/model_scale.h"
#include "lite/tables.h"
#include "lite/velxlite.h"

namespace vxlite {

namespace {

using tamberly::lightmodel::NEGLIGIBLE;

bool counts(double v, double c) { return std::fabs(v) > NEGLIGIBLE && std::fabs(c) > NEGLIGIBLE; }

// The lagged output: the output's own values lag periods back, which for
// rows above NOB are the forecasts of earlier periods.
double laggedOutput(std::size_t r) {
    const std::size_t out = static_cast<std::size_t>(LXT.out());
    double sum = 0.0;
    logA60("AT POINT D19");
    logFree({LXT.K0});
    for (std::size_t k = 1; k <= static_cast<std::size_t>(LXT.K0); ++k) {
        const std::size_t row = r - static_cast<std::size_t>(LXT.LAGTAB(k, out));
        const double v = LXT.LXVAL(row, out), c = LXT.COEFTAB(k, out);
        logFree({static_cast<int>(k), static_cast<int>(row)});
        if (counts(v, c)) {
            sum += v * c;
            logA60("AT POINT D20");
            logFree({v, c, sum});
        } else {
            logA60("AT POINT D21");
        }
    }
    return sum;
}

// One input's contribution: its values lag periods back, shifted by its lead.
double causalInput(std::size_t r, std::size_t i) {
    double sum = 0.0;
    logA60("AT POINT D26");
    logFree({static_cast<int>(i), LXT.NTERM(i)});
    for (std::size_t k = 1; k <= static_cast<std::size_t>(LXT.NTERM(i)); ++k) {
        const std::size_t row = r + static_cast<std::size_t>(LXT.NSHIFT(i)) - static_cast<std::size_t>(LXT.LAGTAB(k, i));
        const double v = LXT.LXVAL(row, i), c = LXT.COEFTAB(k, i);
        logA60("AT POINT D27");
        logFree({static_cast<int>(k), static_cast<int>(row)});
        if (counts(v, c)) {
            sum += v * c;
            logA60("AT POINT D28");
            logFree({v, c, sum});
        }
    }
    return sum;
}

void forecastPeriod(int s) {
    const std::size_t out = static_cast<std::size_t>(LXT.out());
    const std::size_t r = static_cast<std::size_t>(LXT.NOB + s);
    const bool lagged = LXT.hasLaggedMemory();
    double F = LXT.LXVAL(r, out);
    logA60("AT POINT D18");
    logA60(" PREDICTION BEFORE LAG Y IS INTRODUCED    ");
    logA60(" START COMPUTE");
    logFree({s, static_cast<int>(r), F, lagged ? LXT.LAGTAB(1, out) + 1 : 0});

    if (!lagged) {
        logA60("AT POINT D23");
        logA60(" THERE IS NO LAGGED MEMORY OF Y ");
    } else {
        const double A = laggedOutput(r);
        F += A;
        LXT.LXVAL(r, out) = F;
        logA60("AT POINT D22");
        logA60(" AFTER ADJ FOR LAG Y WE SHOW FORECAST & ADJ");
        logFree({F, A});
    }

    logA60("AT POINT D24");
    logFree({" PREDICTION BEFORE CAUSALS ARE INTRODUCED "});
    logFree({static_cast<int>(r), F, LXT.NINP});
    if (LXT.NINP >= 1) {
        logA60("AT POINT D25");
        logA60(" NOW PREDICT POINT USING CAUSALS ");
        for (std::size_t i = 1; i <= static_cast<std::size_t>(LXT.NINP); ++i) {
            const double C = causalInput(r, i);
            F += C;
            LXT.LXVAL(r, out) = F;
            logA60("AT POINT D22");
            logA60(" AFTER ADJ FOR THIS INPUT SERIES RHS");
            logFree({F, C});
        }
    }
    namespace fmt = tamberly::fmt;
    logA60("*FINAL FORECAST" + fmt::write("(I4)", {s}) + fmt::write("(I4)", {static_cast<int>(r)}) + " " +
           fmt::write("(F25.10)", {F}) + " ");
}

// The caller's forecast of a period with its two limits, as handed in.
struct Band {
    double forecast = 0.0, lower = 0.0, upper = 0.0;
    // Values that bracket the forecast are its limits; anything else (an
    // engine run without limits leaves zeros) is no band.
    bool bracketed() const { return lower < upper && lower <= forecast && forecast <= upper; }
};

Band bandHandedIn(const double* FOREOUT, int s) {
    const int nf = LXT.NF;
    if (3 * nf > VELXLITE_FORECASTS) return {};
    return {FOREOUT[s - 1], FOREOUT[nf + s - 1], FOREOUT[2 * nf + s - 1]};
}

// The limits follow the scenario's forecast: each moves on the model's scale
// by the distance from the caller's forecast to this one, so the band keeps
// the width the model gave it there.
void moveLimits(double* FOREOUT, int s, const Band& in, double modelForecast) {
    double base = in.forecast, lower = in.lower, upper = in.upper;
    if (!in.bracketed() || !toModelScale(base, LXT.LAMBDA) || !toModelScale(lower, LXT.LAMBDA) ||
        !toModelScale(upper, LXT.LAMBDA))
        return;
    const double shift = modelForecast - base;
    lower += shift;
    upper += shift;
    toOutputScale(lower, LXT.LAMBDA);
    toOutputScale(upper, LXT.LAMBDA);
    if (!std::isfinite(lower) || !std::isfinite(upper)) return;
    FOREOUT[LXT.NF + s - 1] = std::max(lower, 0.0);
    FOREOUT[2 * LXT.NF + s - 1] = std::max(upper, 0.0);
}

}  // namespace

int forecastFromTables(int16_t* MODELP, double* FOREOUT) {
    const std::size_t out = static_cast<std::size_t>(LXT.out());
    logA60("AT POINT D18");
    for (int s = 1; s <= LXT.NF; ++s) forecastPeriod(s);

    logA60("AT POINT D23");
    for (int s = 1; s <= LXT.NF; ++s) {
        double& v = LXT.LXVAL(static_cast<std::size_t>(LXT.NOB + s), out);
        const double modelForecast = v;
        const Band handedIn = bandHandedIn(FOREOUT, s);
        toOutputScale(v, LXT.LAMBDA);
        logFree({s, v});
        // A coefficient near the largest double or a log forecast above
        // about 709 gives no number: no forecast at all is handed back.
        if (!std::isfinite(v)) {
            logA60(" FORECAST BEYOND THE LARGEST VALUE; SCALE DATA");
            return VELXLITE_HUGE_VALUE;
        }
        if (v < 0.0) v = 0.0;
        // The engine rounds halves away from zero.
        else if (LXT.integerForecasts) v = std::floor(v + 0.5);
        FOREOUT[s - 1] = v;
        moveLimits(FOREOUT, s, handedIn, modelForecast);
    }
    MODELP[0] = static_cast<int16_t>(LXT.NF);
    MODELP[7] = static_cast<int16_t>(LXT.NF);
    for (int k = 0; k < 3; ++k) logFree({LXT.NF});
    return VELXLITE_OK;
}

}  // namespace vxlite
