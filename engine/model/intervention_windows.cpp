// shareOf, the scan windows, groupMinimum, outlierCap,
// acceptanceThreshold, familyWiseCritical, robustScale, searchScale, oneTermEquivalent,
// cornerTestRejects, CORNER.
#include "engine/model/intervention_windows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/identify/distributions.h"

namespace tamberly {

namespace {

bool workingWeekOrWeekly(int s) { return s == 5 || s == 7; }

// The control file's group minimum replaces every window's ends.
ScanWindow withControlGroup(ScanWindow w, int n, int controlGroup) {
    if (controlGroup < 0) return w;
    w.first = controlGroup + 1;
    w.last = n - controlGroup - 1;
    return w;
}

}  // namespace

int shareOf(float f, int v) { return static_cast<int>(static_cast<double>(f) * v); }

ScanWindow pulseWindow(int n, int controlGroup) { return withControlGroup({1, n, 1}, n, controlGroup); }

ScanWindow levelWindow(int n, int g, bool trendRecorded, int controlGroup, int lastGroup) {
    // A group minimum below 1 would start the window outside the residuals.
    g = std::max(g, 1);
    ScanWindow w{g, n - g, 1};
    if (trendRecorded) w.last -= g;
    w = withControlGroup(w, n, controlGroup);
    if (lastGroup >= 1) w.first = std::min(w.first, lastGroup);
    return w;
}

ScanWindow seasonalWindow(int n, int s, int controlGroup) {
    ScanWindow w{std::max(1, shareOf(0.05f, n)), n, 1};
    if (controlGroup >= 0) w.first = std::max(controlGroup + 1, shareOf(0.05f, n));
    if (workingWeekOrWeekly(s) && n >= 50 * s) {
        w.first = 3 * s;
        w.last = n - 3 * s;
    }
    return w;
}

ScanWindow trendWindow(int n, int nob, int controlGroup) {
    int step = n <= 40 ? 1 : (n <= 70 ? 2 : shareOf(0.1f, n));
    if (n <= 60) step = shareOf(0.2f, n);
    step = std::max(step, 1);
    ScanWindow w{step, n - step, step};
    if (n <= 100) {
        w.first = std::max(shareOf(0.4f, nob), step);
        w.last = n - w.first;
    } else {
        // A slope fitted on the last quarter alone is carried over the whole
        // horizon yet is hardly told from a shift with AR errors: the newest
        // onset leaves a quarter of the series after it, on the same grid.
        const int quarter = shareOf(0.25f, n);
        w.first = (quarter + step - 1) / step * step;
    }
    return withControlGroup(w, n, controlGroup);
}

int groupMinimum(int g, int kind, int nob, int s, bool controlFile, int g0, int setLevel) {
    if (controlFile) return g0;
    if (s == 2 && nob >= 61) g = shareOf(0.05f, nob);
    if (setLevel < 0 && nob >= 301) g = shareOf(0.1f, nob);
    if ((kind == 2 || kind == 4) && setLevel >= 0) g = setLevel;
    return g;
}

int outlierCap(int maxout, int npmod) { return std::min(maxout, shareOf(0.65f, 150 - npmod)); }

double acceptanceThreshold(double ds, int kind, int nob, bool stepUpDown, bool probFile, const double* prob) {
    double t = ds;
    if (stepUpDown) t = 0.1;
    if (probFile && kind >= 1 && kind <= 4) t = prob[kind - 1];
    if (nob >= 301) t = 0.05;
    return t;
}

double familyWiseCritical(double alpha, int tests) {
    const double tail = std::clamp(alpha, 1e-12, 1.0) / (2.0 * std::max(tests, 1));
    double z = 0.0;
    RMTVAL(1.0 - tail, z);
    return z;
}

double robustScale(const double* e, int n) {
    if (n < 1) return 0.0;
    std::vector<double> v(e, e + n);
    const auto middle = [&v]() {
        const auto half = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), half, v.end());
        const double upper = *half;
        if (v.size() % 2 == 1) return upper;
        return 0.5 * (upper + *std::max_element(v.begin(), half));
    };
    const double median = middle();
    for (double& x : v) x = std::fabs(x - median);
    return 1.483 * middle();
}

double searchScale(const double* e, int n, int absorbed) {
    if (n < 1) return 0.0;
    double mean = 0.0, ss = 0.0;
    for (int t = 0; t < n; ++t) mean += e[t] / n;
    for (int t = 0; t < n; ++t) ss += (e[t] - mean) * (e[t] - mean);
    return std::max(robustScale(e, n), std::sqrt(ss / std::max(n - absorbed, 1)));
}

double oneTermEquivalent(double gain, double var, int terms) {
    if (terms != 2 || var <= 0.0 || gain <= 0.0) return gain;
    // P(chi2(2) > x) = exp(-x / 2) = P(|Z| > z): z from the normal quantile
    // while the tail is representable, else from the tail's expansion
    // exp(-x / 2) = 2 phi(z) / z (1 - 1 / z^2), that is
    // z^2 = x - ln z^2 - ln(pi / 2) + 2 ln(1 - 1 / z^2).
    const double x = gain / var;
    double z2 = x;
    if (x <= 30.0) {
        double z = 0.0;
        RMTVAL(1.0 - 0.5 * std::exp(-0.5 * x), z);
        z2 = z * z;
    } else {
        for (int k = 0; k < 4; ++k) z2 = x - std::log(z2) - std::log(0.5 * M_PI) + 2.0 * std::log(1.0 - 1.0 / z2);
    }
    return std::max(z2, 0.0) * var;
}

bool cornerTestRejects(const double* e, int n, double& chi2, double& p) {
    chi2 = 0.0;
    p = 1.0;
    if (n < 2) return false;
    const int c = n / 2;
    const double median = rankedValue(e, n, c);
    // Cells: before/after the middle position, below/above the median.
    double cell[2][2] = {{0, 0}, {0, 0}};
    for (int t = 1; t <= n; ++t) {
        if (t == c) continue;
        const double v = e[t - 1];
        if (v == median) continue;
        cell[t < c ? 0 : 1][v < median ? 0 : 1] += 1.0;
    }
    const double expected = n * 0.25;
    for (auto& half : cell)
        for (double count : half) chi2 += (count - expected) * (count - expected) / expected;
    RMCHIP(chi2, 3, p);
    p = std::max(p, 0.0);
    return p > 0.02 && n >= 601;
}

void CORNER(const double* e, int n) {
    double chi2 = 0.0, p = 0.0;
    logLine(cornerTestRejects(e, n, chi2, p) ? " CORNER TEST REJECTS TIME TREND VARIABLES"
                                             : " CORNER TEST ACCEPTS TIME TREND VARIABLES");
}

}  // namespace tamberly
