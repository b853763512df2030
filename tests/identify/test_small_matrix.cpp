// In-place matrix inverses: Gauss-Jordan without row exchanges, and the
// closed forms of orders 1 to 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <random>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/small_matrix.h"

using namespace tamberly;

namespace {

class SmallMatrix : public ::testing::Test {
protected:
    void SetUp() override { IRETC = RC_OK; }
    void TearDown() override { IRETC = RC_OK; }
};

constexpr double kPad = -55.0;  // rows beyond the order in a larger leading dimension

// A column-major n x n matrix (given row by row) with leading dimension ld.
std::vector<double> columnMajor(const std::vector<std::vector<double>>& rows, int ld) {
    const int n = static_cast<int>(rows.size());
    std::vector<double> m(static_cast<std::size_t>(ld * n), kPad);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m[static_cast<std::size_t>(j * ld + i)] = rows[i][j];
    return m;
}

void expectMatrix(const std::vector<double>& m, int ld, const std::vector<std::vector<double>>& rows, double tol) {
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < ld; ++i)
        for (int j = 0; j < n; ++j) {
            const double expected = i < n ? rows[i][j] : kPad;
            EXPECT_NEAR(m[static_cast<std::size_t>(j * ld + i)], expected, tol) << "element (" << i + 1 << ", " << j + 1 << ")";
        }
}

// A matrix whose Gauss-Jordan pivots are all 1, with an integer inverse.
const std::vector<std::vector<double>> kA = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
const std::vector<std::vector<double>> kAInverse = {{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}};

// Gauss-Jordan row by row, every element as the elimination is written
// down: the yardstick of the column sweep. True when it stopped on a huge
// multiplier or pivot-row element.
bool plainGaussJordan(int ld, double* a, int n, double* b, int nrhs, double& det) {
    auto e = [&](double* m, int i, int j) -> double& { return m[(j - 1) * ld + (i - 1)]; };
    det = 1.0;
    for (int i = 1; i <= n; ++i) {
        if (std::fabs(det) < 1.0E-225) return false;
        const double piv = e(a, i, i);
        if (std::fabs(det) > 1.0E160 || std::fabs(piv) > 1.0E160) return false;
        det *= piv;
        if (std::fabs(det) > 1.0E160) return false;
        e(a, i, i) = 1.0;
        const double divisor = piv <= 1.0E-62 ? 1.0E-62 : piv;
        if (std::isnan(divisor)) return false;
        const double inverse = 1.0 / divisor;
        for (int k = 1; k <= n; ++k) e(a, i, k) *= inverse;
        for (int k = 1; k <= nrhs; ++k) e(b, i, k) *= inverse;
        for (int j = 1; j <= n; ++j) {
            if (j == i) continue;
            const double f = e(a, j, i);
            e(a, j, i) = 0.0;
            for (int k = 1; k <= n; ++k) {
                const double p = e(a, i, k);
                if (std::fabs(f) > 1.0E160 || std::fabs(p) > 1.0E160) return true;
                if (std::fabs(p) <= 1.0E100) e(a, j, k) -= p * f;
            }
            for (int k = 1; k <= nrhs; ++k) e(b, j, k) -= e(b, i, k) * f;
        }
    }
    return false;
}

bool sameBits(const std::vector<double>& x, const std::vector<double>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

// A normal-equation-like matrix of order n in leading dimension ld: a
// strong diagonal, many-digit elements, the padding rows set.
std::vector<double> randomMatrix(int n, int ld, std::mt19937& rng) {
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> m(static_cast<std::size_t>(ld * n), kPad);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) m[static_cast<std::size_t>(j * ld + i)] = value(rng) + (i == j ? n : 0.0);
    return m;
}

}  // namespace

TEST_F(SmallMatrix, GaussJordanInverseAndRightHandSides) {
    const int ld = 4;
    std::vector<double> a = columnMajor(kA, ld);
    // Two right-hand sides: A x = (1, 2, 3) and A x = (0, 0, 1).
    std::vector<double> b = {1, 2, 3, kPad, 0, 0, 1, kPad};
    double det = 0;
    RMMATI(ld, a.data(), 3, b.data(), 2, det);
    EXPECT_NEAR(det, 1.0, 1e-12);
    expectMatrix(a, ld, kAInverse, 1e-12);
    const std::vector<double> expected = {-24 + 36 + 15, 20 - 30 - 12, -5 + 8 + 3, kPad, 5, -4, 1, kPad};
    for (std::size_t k = 0; k < b.size(); ++k) EXPECT_NEAR(b[k], expected[k], 1e-12) << "b element " << k;
    EXPECT_EQ(IRETC, RC_OK);
}

TEST_F(SmallMatrix, GaussJordanIdentityAndSymmetricMatrix) {
    std::vector<double> id = columnMajor({{1, 0}, {0, 1}}, 2);
    double det = 0;
    RMMATI(2, id.data(), 2, nullptr, 0, det);
    EXPECT_EQ(det, 1.0);
    expectMatrix(id, 2, {{1, 0}, {0, 1}}, 0.0);

    // A normal-equation matrix: its inverse times itself is the identity.
    const std::vector<std::vector<double>> s = {{4, 2, 0.6}, {2, 5, 1}, {0.6, 1, 3}};
    std::vector<double> inv = columnMajor(s, 3);
    RMMATI(3, inv.data(), 3, nullptr, 0, det);
    EXPECT_NEAR(det, 44.6, 1e-12);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double p = 0;
            for (int k = 0; k < 3; ++k) p += s[i][k] * inv[static_cast<std::size_t>(j * 3 + k)];
            EXPECT_NEAR(p, i == j ? 1.0 : 0.0, 1e-13) << "(" << i + 1 << ", " << j + 1 << ")";
        }
}

// A singular matrix is no failure of the routine: the determinant reports
// it, the zero pivot is divided as 1.0E-62, and every element stays finite.
TEST_F(SmallMatrix, GaussJordanSingularMatrixReportedByDeterminant) {
    std::vector<double> a = columnMajor({{1, 2}, {2, 4}}, 2);
    std::vector<double> b = {1, 1};
    double det = -1;
    RMMATI(2, a.data(), 2, b.data(), 1, det);
    EXPECT_EQ(det, 0.0);
    EXPECT_EQ(IRETC, RC_OK);
    for (double v : a) EXPECT_TRUE(std::isfinite(v));
    for (double v : b) EXPECT_TRUE(std::isfinite(v));
    EXPECT_DOUBLE_EQ(a[3], 1.0E62);  // (2, 2): 1 over the zero pivot taken as 1.0E-62

    // A zero first pivot: row 1 is scaled by 1.0E62 and the inversion then stops on det = 0.
    std::vector<double> swap = columnMajor({{0, 1}, {1, 0}}, 2);
    RMMATI(2, swap.data(), 2, nullptr, 0, det);
    EXPECT_EQ(det, 0.0);
    EXPECT_DOUBLE_EQ(swap[0], 1.0E62);
    EXPECT_DOUBLE_EQ(swap[2], 1.0E62);
}

TEST_F(SmallMatrix, GaussJordanStopsOnNaNOrHugePivot) {
    std::vector<double> a = columnMajor({{std::numeric_limits<double>::quiet_NaN(), 1}, {1, 2}}, 2);
    double det = 0;
    RMMATI(2, a.data(), 2, nullptr, 0, det);
    EXPECT_EQ(IRETC, RC_PIVOT_NOT_NUMBER);

    IRETC = RC_OK;
    const std::vector<std::vector<double>> huge = {{2e160, 1}, {1, 2}};
    std::vector<double> h = columnMajor(huge, 2);
    RMMATI(2, h.data(), 2, nullptr, 0, det);
    EXPECT_EQ(det, 1.0);
    expectMatrix(h, 2, huge, 0.0);
    EXPECT_EQ(IRETC, RC_OK);
}

TEST_F(SmallMatrix, ClosedFormInverses) {
    int ising = -1;
    std::vector<double> one = {4.0};
    RMINVT(one.data(), 1, ising);
    EXPECT_EQ(ising, 0);
    EXPECT_EQ(one[0], 0.25);

    std::vector<double> diag = columnMajor({{2, 0}, {0, 4}}, 2);
    RMINVT(diag.data(), 2, ising);
    EXPECT_EQ(ising, 0);
    expectMatrix(diag, 2, {{0.5, 0}, {0, 0.25}}, 0.0);

    std::vector<double> two = columnMajor({{2, 1}, {1, 1}}, 2);
    RMINVT(two.data(), 2, ising);
    EXPECT_EQ(ising, 0);
    expectMatrix(two, 2, {{1, -1}, {-1, 2}}, 1e-15);

    std::vector<double> three = columnMajor(kA, 3);
    RMINVT(three.data(), 3, ising);
    EXPECT_EQ(ising, 0);
    expectMatrix(three, 3, kAInverse, 1e-12);
}

TEST_F(SmallMatrix, ClosedFormRefusesSingularAndLargerMatrices) {
    struct Case {
        std::vector<std::vector<double>> rows;
        const char* what;
    } cases[] = {
        {{{1e-8}}, "1 x 1 near zero"},
        {{{1, 2}, {2, 4}}, "singular 2 x 2"},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, "singular 3 x 3"},
        {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, "4 x 4"},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.rows.size());
        std::vector<double> a = columnMajor(c.rows, n);
        int ising = -1;
        RMINVT(a.data(), n, ising);
        EXPECT_EQ(ising, 1) << c.what;
        expectMatrix(a, n, c.rows, 0.0);
    }
}

// The column sweep gives the very bits of the row-by-row elimination, also
// where it stops part way through a pivot: on a multiplier beyond 1.0E160
// (row 4 at pivot 2) or on such an element of the pivot row (at pivot 1,
// and at pivot 2 in a row above it). A zero pivot, an element beyond 1.0E100
// of a pivot row (left out) and a NaN run on.
TEST_F(SmallMatrix, GaussJordanSameBitsAsRowByRow) {
    const struct {
        int n, ld, nrhs;
        int row, column;  // 1-based; 0: nothing set
        double value;
        bool stops;
    } cases[] = {
        {1, 1, 1, 0, 0, 0.0, false},
        {2, 3, 0, 0, 0, 0.0, false},
        {7, 7, 1, 0, 0, 0.0, false},
        {13, 16, 2, 0, 0, 0.0, false},
        {40, 40, 1, 0, 0, 0.0, false},
        {9, 9, 1, 4, 2, 3e170, true},
        {9, 10, 1, 1, 6, 2e170, true},
        {9, 9, 1, 2, 5, 3e170, true},
        {9, 9, 1, 1, 1, 0.0, false},
        {9, 9, 1, 3, 5, 1e130, false},
        {9, 9, 0, 5, 5, std::numeric_limits<double>::quiet_NaN(), false},
        // rows swept eight, four, two and one at a time about the pivot row
        {5, 5, 1, 0, 0, 0.0, false},
        {6, 6, 1, 0, 0, 0.0, false},
        {11, 12, 1, 0, 0, 0.0, false},
        {17, 17, 1, 0, 0, 0.0, false},
        {149, 150, 1, 0, 0, 0.0, false},
        {23, 23, 1, 14, 3, 3e170, true},
        {23, 24, 1, 2, 19, 2e170, true},
        {21, 21, 1, 7, 12, 1e130, false},
    };
    std::mt19937 rng(35);
    for (const auto& c : cases) {
        std::vector<double> a = randomMatrix(c.n, c.ld, rng);
        if (c.row > 0) a[static_cast<std::size_t>((c.column - 1) * c.ld + c.row - 1)] = c.value;
        std::vector<double> b(static_cast<std::size_t>(c.ld * std::max(c.nrhs, 1)), kPad);
        for (int k = 0; k < c.nrhs; ++k)
            for (int i = 0; i < c.n; ++i) b[static_cast<std::size_t>(k * c.ld + i)] = 0.1 * (i + 1) - k;
        std::vector<double> plainA = a, plainB = b;
        double det = 0.0, plainDet = 0.0;
        EXPECT_EQ(plainGaussJordan(c.ld, plainA.data(), c.n, plainB.data(), c.nrhs, plainDet), c.stops) << c.n;
        IRETC = RC_OK;
        RMMATI(c.ld, a.data(), c.n, b.data(), c.nrhs, det);
        const std::string what = "order " + std::to_string(c.n) + ", (" + std::to_string(c.row) + ", " +
                                 std::to_string(c.column) + ")";
        EXPECT_TRUE(sameBits(a, plainA)) << what;
        EXPECT_TRUE(sameBits(b, plainB)) << what;
        EXPECT_TRUE(std::memcmp(&det, &plainDet, sizeof det) == 0) << what;
    }
}

// Without the inverse the solution, the determinant and the return code are
// RMMATI's to the bit: on well-made matrices, on zero rows and columns and
// negative or zero pivots (divided as 1.0E-62, so that the inverse so far
// grows past what the shortened pass can vouch for), and where RMMATI stops
// part way: on a huge multiplier, on a huge pivot-row element of a column
// still to pivot, or of one already pivoted (row 3 of the 3 x 3 case, whose
// first pivot is taken as 1.0E-62), on a NaN pivot; each also at the second
// of two pivots that are taken together where both run through.
TEST_F(SmallMatrix, SolutionWithoutInverseSameBitsAsRMMATI) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int n;
        std::vector<std::vector<double>> rows;  // given; else random of order n
        int row, column;                        // 1-based element set to value; 0: none
        double value;
        const char* what;
    } cases[] = {
        {1, {}, 0, 0, 0.0, "order 1"},
        {2, {}, 0, 0, 0.0, "order 2"},
        {9, {}, 0, 0, 0.0, "order 9"},
        {17, {}, 0, 0, 0.0, "order 17"},
        {40, {}, 0, 0, 0.0, "order 40"},
        {149, {}, 0, 0, 0.0, "order 149"},
        {9, {}, 4, 2, 3e170, "huge multiplier"},
        {9, {}, 1, 6, 2e170, "huge pivot-row element"},
        {23, {}, 14, 3, 3e170, "huge multiplier further down"},
        {21, {}, 7, 12, 1e130, "pivot-row element left out"},
        {21, {}, 8, 12, 1e130, "pivot-row element left out, the second of two pivots taken together"},
        {12, {}, 4, 4, 0.0, "zero pivot, the second of two"},
        {23, {}, 14, 4, 3e170, "huge multiplier of the second of two"},
        {10, {}, 2, 2, 3e170, "huge pivot, the second of two"},
        {16, {}, 6, 9, 2e170, "huge pivot-row element of the second of two"},
        {148, {}, 0, 0, 0.0, "order 148"},
        {150, {}, 0, 0, 0.0, "order 150"},
        {9, {}, 5, 5, kNaN, "NaN pivot"},
        {9, {}, 3, 7, kNaN, "NaN element"},
        {9, {}, 3, 3, 0.0, "zero pivot"},
        {12, {}, 6, 6, -4.0, "negative pivot"},
        {3, {{-2, -2, -4}, {-1, 0, 3}, {-1, 1, 1}}, 0, 0, 0.0, "huge element of a pivoted column"},
        {4, {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}, 0, 0, 0.0, "zero pivots throughout"},
    };
    std::mt19937 rng(71);
    for (const auto& c : cases) {
        std::vector<double> a = c.rows.empty() ? randomMatrix(c.n, c.n, rng) : columnMajor(c.rows, c.n);
        if (c.row > 0) a[static_cast<std::size_t>((c.column - 1) * c.n + c.row - 1)] = c.value;
        if (c.n >= 9 && c.rows.empty()) {
            // a zero row and column off the case's own element
            const int z = c.n / 3 + (c.row == c.n / 3 + 1 || c.column == c.n / 3 + 1 ? 1 : 0);
            for (int k = 0; k < c.n; ++k)
                if (k != z) a[static_cast<std::size_t>(z * c.n + k)] = a[static_cast<std::size_t>(k * c.n + z)] = 0.0;
        }
        std::vector<double> b(static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i) b[static_cast<std::size_t>(i)] = 0.1 * (i + 1) - 0.35 * (i % 3);
        std::vector<double> wholeA = a, wholeB = b;
        double det = 0.0, wholeDet = 0.0;
        IRETC = RC_OK;
        RMMATI(c.n, wholeA.data(), c.n, wholeB.data(), 1, wholeDet);
        const int wholeCode = IRETC;
        IRETC = RC_OK;
        const std::vector<double> given = a;
        std::vector<double> work(a.size(), kPad);
        solveWithoutInverse(c.n, a.data(), work.data(), b.data(), det);
        EXPECT_TRUE(sameBits(a, given)) << c.what;
        EXPECT_EQ(IRETC, wholeCode) << c.what;
        EXPECT_TRUE(sameBits(b, wholeB)) << c.what;
        EXPECT_TRUE(std::memcmp(&det, &wholeDet, sizeof det) == 0) << c.what;
    }
}

// Without a zero row the shortened pass runs through, two pivots at a time
// where the second runs through as well: its solution is RMMATI's to the
// bit over orders odd and even, with an element of the last column beyond
// the limit of what a pivot row takes off (left out by the first or the
// second of two pivots), and where the second of two stops the elimination
// on a huge multiplier or pivot-row element.
TEST_F(SmallMatrix, SolutionWithoutInverseTakesPivotsTwoAtATime) {
    const struct {
        int n;
        int row, column;  // 1-based element set to value; 0: none
        double value;
        const char* what;
    } cases[] = {
        {2, 0, 0, 0.0, "order 2"},         {3, 0, 0, 0.0, "order 3"},       {10, 0, 0, 0.0, "order 10"},
        {33, 0, 0, 0.0, "order 33"},       {149, 0, 0, 0.0, "order 149"},   {150, 0, 0, 0.0, "order 150"},
        {21, 7, 21, 1e130, "left out by the first of two"},
        {21, 8, 21, 1e130, "left out by the second of two"},
        {23, 14, 4, 3e170, "a huge multiplier of the second of two"},
        {16, 6, 9, 2e170, "a huge pivot-row element of the second of two"},
    };
    std::mt19937 rng(83);
    for (const auto& c : cases) {
        std::vector<double> a = randomMatrix(c.n, c.n, rng);
        if (c.row > 0) a[static_cast<std::size_t>((c.column - 1) * c.n + c.row - 1)] = c.value;
        std::vector<double> b(static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i) b[static_cast<std::size_t>(i)] = 0.1 * (i + 1) - 0.35 * (i % 3);
        std::vector<double> wholeA = a, wholeB = b;
        double det = 0.0, wholeDet = 0.0;
        IRETC = RC_OK;
        RMMATI(c.n, wholeA.data(), c.n, wholeB.data(), 1, wholeDet);
        const int wholeCode = IRETC;
        IRETC = RC_OK;
        std::vector<double> work(a.size(), kPad);
        solveWithoutInverse(c.n, a.data(), work.data(), b.data(), det);
        EXPECT_EQ(IRETC, wholeCode) << c.what;
        EXPECT_TRUE(sameBits(b, wholeB)) << c.what;
        EXPECT_TRUE(std::memcmp(&det, &wholeDet, sizeof det) == 0) << c.what;
    }
}
