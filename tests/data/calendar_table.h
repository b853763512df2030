// Test support of the calendar variables: a daily or monthly series table
// in the run folder, the default holiday file beside it, and a plain
// least-squares fit to judge which generated columns matter.
#pragma once

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/data/data_fixture.h"
#include "tools/holiday_file.h"

namespace tamberly::datatest {

class CalendarTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        MODTAB = ModelTable{};
        WDS = WorkingDataArea{};
        OPT.OPTINT(opt::AUTOMATIC) = 1;
        OPT.OPTINT(opt::ESTIMATION) = 1;
        vxtools::writeHolidayFile(folder.file("ROS01.HLD"), vxtools::defaultCountryHolidayLines());
    }
    void TearDown() override {
        DSN.IDAY0 = -1;
        DataTest::TearDown();
    }

    // The output series `name` with the values, after `inputs` zero inputs.
    void table(const std::string& name, int nper, const std::vector<double>& y, int nf, int inputs = 0) {
        SER.NPER = nper;
        SER.IYEAR0 = 2005;
        SER.IPER0 = 1;
        SER.NOB = static_cast<int>(y.size());
        ENT.NF = nf;
        SER.NSERIE = inputs + 1;
        for (int k = 1; k <= inputs; ++k) {
            SER.SERNAM(static_cast<std::size_t>(k)) = text::fixed("X" + std::to_string(k), NAME_LENGTH);
            SER.ITYP(static_cast<std::size_t>(k)) = 1;
        }
        const auto out = static_cast<std::size_t>(SER.NSERIE);
        SER.SERNAM(out) = text::fixed(name, NAME_LENGTH);
        for (std::size_t t = 0; t < y.size(); ++t) SER.XVAL(t + 1, out) = y[t];
        SER.NINP = SER.NSERIE - 1;
        DSN.IDAY0 = dayBeforeStart(name, nper);
    }

    int seriesNamed(const std::string& name) const {
        for (int k = 1; k <= SER.NSERIE; ++k)
            if (text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))) == name) return k;
        return 0;
    }
    double value(int t, int k) const { return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)); }
    int rowOf(int y, int m, int d) const {
        int s = 0;
        FINDSEQ(s, m, d, y);
        return s - DSN.IDAY0;
    }
};

// Least squares of y on the columns (a constant first): estimates and
// their t-values, by the normal equations and a Cholesky factor.
struct Fit {
    std::vector<double> beta, t;
};

inline Fit leastSquares(const std::vector<std::vector<double>>& x, const std::vector<double>& y) {
    const std::size_t p = x.size() + 1, n = y.size();
    auto col = [&](std::size_t j, std::size_t i) { return j == 0 ? 1.0 : x[j - 1][i]; };
    std::vector<double> a(p * p, 0.0), b(p, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < p; ++j) {
            b[j] += col(j, i) * y[i];
            for (std::size_t k = 0; k < p; ++k) a[j * p + k] += col(j, i) * col(k, i);
        }
    // The inverse of the cross-product matrix by Gauss-Jordan.
    std::vector<double> inv(p * p, 0.0);
    for (std::size_t j = 0; j < p; ++j) inv[j * p + j] = 1.0;
    for (std::size_t c = 0; c < p; ++c) {
        const double d = a[c * p + c];
        for (std::size_t k = 0; k < p; ++k) {
            a[c * p + k] /= d;
            inv[c * p + k] /= d;
        }
        for (std::size_t r = 0; r < p; ++r) {
            if (r == c) continue;
            const double f = a[r * p + c];
            for (std::size_t k = 0; k < p; ++k) {
                a[r * p + k] -= f * a[c * p + k];
                inv[r * p + k] -= f * inv[c * p + k];
            }
        }
    }
    Fit fit;
    fit.beta.assign(p, 0.0);
    for (std::size_t j = 0; j < p; ++j)
        for (std::size_t k = 0; k < p; ++k) fit.beta[j] += inv[j * p + k] * b[k];
    double sse = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double e = y[i];
        for (std::size_t j = 0; j < p; ++j) e -= fit.beta[j] * col(j, i);
        sse += e * e;
    }
    const double s2 = sse / static_cast<double>(n - p);
    for (std::size_t j = 0; j < p; ++j) fit.t.push_back(fit.beta[j] / std::sqrt(s2 * inv[j * p + j]));
    return fit;
}

}  // namespace tamberly::datatest
