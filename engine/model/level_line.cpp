// lineMayRunThroughLevel, levelLineAdded, levelLineSupported, levelLineRemoved.
#include "engine/model/level_line.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/interventions.h"
#include "engine/model/parameter_budget.h"
#include "engine/model/stage_access.h"
#include "engine/model/wandering_level.h"

namespace tamberly {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The series of the trend from observation 1; 0 when there is none.
int lineInput() {
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(at(i));
        if (interventionKindLetter(name) == 'T' && interventionObservation(name) == 1) return i;
    }
    return 0;
}

// Column x less its projection on the orthonormal columns q.
void orthogonalise(std::vector<double>& x, const std::vector<std::vector<double>>& q) {
    for (const std::vector<double>& u : q) {
        double p = 0.0;
        for (std::size_t r = 0; r < x.size(); ++r) p += u[r] * x[r];
        for (std::size_t r = 0; r < x.size(); ++r) x[r] -= p * u[r];
    }
}

double squares(const std::vector<double>& x) {
    double s = 0.0;
    for (double v : x) s += v * v;
    return s;
}

// The slope of time in the least-squares regression of the current
// residuals on a constant, time and the inputs (the score test of a line
// beside the model's level, shifts and pulses, by Frisch and Waugh: time and
// the residuals are each taken less their fit on the others) and its
// t-ratio; both 0 without the degrees of freedom or the spread.
struct Slope {
    double b = 0.0, t = 0.0;
};

Slope residualSlope() {
    const int m = MLP.NRES, first = SER.NOB - m + 1, inputs = SER.NSERIE - 1;
    if (first < 1 || m - inputs - 2 < 1) return {};
    const auto rows = at(m);
    std::vector<std::vector<double>> basis;
    const auto add = [&](std::vector<double> x) {
        orthogonalise(x, basis);
        const double norm = std::sqrt(squares(x));
        if (!(norm > 1.0e-9)) return;
        for (double& v : x) v /= norm;
        basis.push_back(std::move(x));
    };
    add(std::vector<double>(rows, 1.0));
    for (int i = 1; i <= inputs; ++i) add({SER.XVAL.column(at(i)) + first - 1, SER.XVAL.column(at(i)) + SER.NOB});
    std::vector<double> time(rows), e(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        time[r] = static_cast<double>(first) + static_cast<double>(r);
        e[r] = SER.XVAL(at(first) + r, at(RESIDUAL_COLUMN));
    }
    orthogonalise(time, basis);
    orthogonalise(e, basis);
    const double stt = squares(time);
    double ste = 0.0;
    for (std::size_t r = 0; r < rows; ++r) ste += time[r] * e[r];
    const int df = m - static_cast<int>(basis.size()) - 1;
    if (!(stt > 0.0) || df < 1) return {};
    const double b = ste / stt, s2 = (squares(e) - b * ste) / df;
    if (!(s2 > 0.0)) return {};
    return {b, b / std::sqrt(s2 / stt)};
}

}  // namespace

bool lineMayRunThroughLevel(double crit) {
    const int o = SER.NSERIE;
    if (MODTAB.NDIF(at(o)) != 0 || MODTAB.ICONST != 1 || MODTAB.NFAC(1, at(o)) != 0 || MODTAB.NFAC(2, at(o)) != 0 ||
        SER.NSERIE >= MAX_SERIES)
        return false;
    for (int i = 1; i < o; ++i) {
        const char kind = interventionKindLetter(SER.SERNAM(at(i)));
        if (kind != 'P' && kind != 'L') return false;
    }
    // The 5 % slope alone finds chance lines in white noise: the line is
    // offered only where the level is already seen to move.
    return levelMayWander() && std::fabs(residualSlope().t) > crit && stage::parameters(962) < parameterBudget();
}

bool levelLineAdded(int itag) {
    const int series = SER.NSERIE;
    BDDDET(itag, 1, residualSlope().b, INT_TREND);
    return SER.NSERIE == series + 1;
}

bool levelLineSupported(double crit) {
    const int i = lineInput();
    if (i == 0) return false;
    const double b = MODTAB.COEF(1, at(i)), se = MODTAB.COEFSE(1, at(i));
    return se > 0.0 && std::fabs(b) > crit * se;
}

void levelLineRemoved(int itag) {
    const int i = lineInput();
    if (i != 0) DELSE(i, nullptr, 0, itag);
}

}  // namespace tamberly
