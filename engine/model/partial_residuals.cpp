// The partial-residual plots.
#include "engine/model/partial_residuals.h"

#include <algorithm>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_plots.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"

namespace tamberly {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// (1 - sum c B^lag) or, for an input's first numerator factor, c1 B^l1 -
// sum c B^lag over its other terms, into p (length n).
std::vector<double> factorPolynomial(int k, int first, int count, bool freeFirst, int n) {
    // n must be at least 1, since the leading one is written to p[0]. With freeFirst that one is
    // left out, because the first coefficient itself takes the leading place.
    std::vector<double> p(static_cast<std::size_t>(n), 0.0);
    if (!freeFirst) p[0] = 1.0;
    for (int j = first; j < first + count; ++j) {
        const int lag = MODTAB.LAGS(at(j), at(k));
        // A lag of n or more cannot reach the first n weights, so leaving it out changes nothing
        // in them.
        if (lag < 0 || lag >= n) continue;
        const double c = MODTAB.COEF(at(j), at(k));
        // The sign is turned for every term but a free first one: 0.5 at lag 1 gives 1, -0.5, 0,
        // ... Adding rather than assigning lets two terms at the same lag sum.
        p[static_cast<std::size_t>(lag)] += (freeFirst && j == first) ? c : -c;
    }
    return p;
}

// Product of two polynomials in B, cut off after n terms. Both must have the same length; the
// dropped powers could only touch weights beyond the n wanted.
std::vector<double> multiply(const std::vector<double>& a, const std::vector<double>& b) {
    const std::size_t n = a.size();
    std::vector<double> r(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != 0.0)
            for (std::size_t j = 0; i + j < n; ++j) r[i + j] += a[i] * b[j];
    return r;
}

// The response weights numerator / denominator of input k, n of them.
std::vector<double> responseWeights(int k, int n) {
    // The coefficients of series k lie in one run, the denominator factors first and the numerator
    // factors after them. j therefore carries on from the first loop into the second and must
    // advance by each factor's count, or later factors would read their neighbours' coefficients.
    const int left = MODTAB.NFAC(1, at(k)), right = MODTAB.NFAC(2, at(k));
    std::vector<double> den(static_cast<std::size_t>(n), 0.0), num(static_cast<std::size_t>(n), 0.0);
    den[0] = 1.0;
    int j = 1;
    for (int f = 1; f <= left; ++f) {
        const int count = MODTAB.NCOF(at(f), at(k));
        den = multiply(den, factorPolynomial(k, j, count, false, n));
        j += count;
    }
    // Only the first numerator factor has a free leading coefficient; the others start with 1 and
    // multiply it. With no numerator factor num stays zero, and so do the weights.
    for (int f = left + 1; f <= left + right; ++f) {
        const int count = MODTAB.NCOF(at(f), at(k));
        const std::vector<double> p = factorPolynomial(k, j, count, f == left + 1, n);
        num = f == left + 1 ? p : multiply(num, p);
        j += count;
    }
    // v = num / den by the recursion v(i) = num(i) - sum den(m) v(i - m).
    std::vector<double> v(static_cast<std::size_t>(n), 0.0);
    // No division by den[0] is needed, as it is 1 when the denominator lags are positive. With
    // denominator 1 - 0.5B and numerator 2, v(0) = 2, v(1) = 0 + 0.5 * 2 = 1 and v(2) = 0 + 0.5 *
    // 1 = 0.5.
    for (int i = 0; i < n; ++i) {
        double s = num[static_cast<std::size_t>(i)];
        for (int m = 1; m <= i; ++m) s -= den[static_cast<std::size_t>(m)] * v[static_cast<std::size_t>(i - m)];
        v[static_cast<std::size_t>(i)] = s;
    }
    return v;
}

// A label of ten columns, blank at 52 periods a year. The fixed width keeps the words after it in
// line.
std::string dateLabel(int t0) {
    std::string label(10, ' ');
    if (SER.NPER == 52) return label;
    int year = 0, period = 0;
    PRTS22(t0, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
    // With one period a year, or a number too wide for its four columns, the observation number
    // stands in for the date.
    if (SER.NPER == 1 || year > 9999 || period > 9999) {
        text::putAt(label, 4, fmt::write("(I5)", {t0}));
        return label;
    }
    text::putAt(label, 1, fmt::write("(BN,I4)", {year}));
    text::putAt(label, 5, fmt::write("(BN,I4)", {period}));
    // The four-column period field also begins in column 5, so the slash has to go in after it;
    // written earlier, it would be overwritten by the field's padding.
    text::putAt(label, 5, "/");
    return label;
}

// Each word is five characters wide, as is the blank for an unknown letter.
std::string kindWord(char letter) {
    switch (letter) {
        case 'P': return "PULSE";
        case 'D': return "DYN P";
        case 'L': return "LEVEL";
        case 'S': return "SEASP";
        case 'T': return "TIME ";
        default: return "     ";
    }
}

}  // namespace

std::vector<double> partialResiduals(int k) {
    const int nob = SER.NOB;
    // This is a copy, so the residual column itself stays as it was. It must already hold the
    // residuals of the model now in MODTAB.
    std::vector<double> pres(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + nob);
    const std::string& name = SER.SERNAM(at(k));
    const double c = MODTAB.COEF(1, at(k));
    if (name.rfind("I~", 0) == 0) {
        const int t0 = interventionObservation(name);
        // Without a usable event observation the plain residuals are returned.
        if (t0 < 1) return pres;
        const char kind = name.size() > 2 ? name[2] : ' ';
        // With t0 = 10 and c = 2, kind T adds 2, 4, 6 at observations 10, 11, 12, while L adds 2
        // at each of them. Kind S with NPER = 12 adds 2 at 10, 22, 34 and so on.
        for (int i = t0; i <= nob; ++i) {
            const auto r = static_cast<std::size_t>(i - 1);
            if (kind == 'T') pres[r] += (i - t0 + 1) * c;
            else if (kind == 'L') pres[r] += c;
            else if (kind == 'P' && i == t0) pres[r] += c;
            else if (kind == 'S' && SER.NPER > 0 && (i - t0) % SER.NPER == 0) pres[r] += c;
        }
        return pres;
    }
    const std::vector<double> v = responseWeights(k, nob);
    for (int i = 1; i <= nob; ++i) {
        double s = 0;
        // v[0] goes with the current value and v[j - 1] with the one j - 1 observations back. The
        // sum stops at observation 1, so values before the sample count as zero.
        for (int j = 1; j <= i; ++j) s += v[static_cast<std::size_t>(j - 1)] * SER.XVAL(at(i - j + 1), at(k));
        pres[static_cast<std::size_t>(i - 1)] += s;
    }
    return pres;
}

void partialResidualPlots() {
    if (TRG.ITRIGGER(TRIG_YESPLOT) != 1 || FSV.LUOUT == 0) return;
    const int unit = FSV.LUOUT;
    io::writeLine(unit, " ");
    io::writeLine(unit, " EVALUATING PARTIAL RESIDUALS ");
    io::writeLine(unit, " ");
    // The output holds the last place, NSERIE, and is left out; a model without inputs gets the
    // heading lines but no plot.
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::vector<double> pres = partialResiduals(k);
        const std::string name = text::fixed(SER.SERNAM(at(k)), NAME_LENGTH);
        if (name.rfind("I~", 0) == 0) {
            const std::string label = name.substr(0, 8) + " " + dateLabel(interventionObservation(name)) + "  " +
                                      kindWord(name[2]);
            io::writeLine(unit, " PLOT OF PARTIAL RESIDUALS: " + label);
        }
        double ymin = 0, ymax = 0;
        int ipout = 0;
        std::string line(600, ' ');
        PLTLINA(PLOT_RESIDUALS, pres.data(), static_cast<int>(pres.size()), 0, SER.NOB, 1, 0, ymin, ymax, &name,
                NAME_LENGTH, unit, line, 600, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
        io::writef(unit, "(/)", {});
    }
    for (int k = 0; k < 3; ++k) io::writef(unit, "(/)", {});
}

}  // namespace tamberly
