// The sums of the shift regressions, a block of breaks side by side, the
// residual sum of squares and the centring of a column with their rows side
// by side: the very bits of each sum taken as written down, in two lanes and in four, for blocks the
// breaks fill or not, rows a lane count does not divide, columns a group
// does not divide, and values whose sums round at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/identify/unit_root_sums.h"

using namespace tamberly;

namespace {

// Values of every magnitude and sign, with the zeros of either sign among
// them, so that no sum is exact by chance.
class Values {
public:
    explicit Values(std::uint64_t seed) : engine_(seed) {}
    double operator()() {
        // Twenty equally likely draws: 0 gives +0.0, 1 gives -0.0, and the other eighteen give a
        // scaled random value, so about one value in ten is a zero.
        const int kind = std::uniform_int_distribution<int>(0, 19)(engine_);
        if (kind == 0) return 0.0;
        if (kind == 1) return -0.0;
        const double mantissa = std::uniform_real_distribution<double>(-1.0, 1.0)(engine_);
        // The exponent runs from -30 to 30, so neighbouring terms often differ by many powers of
        // two and their sums round. Regrouping or reordering such a sum is then likely to show in
        // its last bits.
        return std::ldexp(mantissa, std::uniform_int_distribution<int>(-30, 30)(engine_));
    }
    // Takes its values from the one running engine, so the order of calls decides which column
    // gets which values. A count of zero gives an empty vector.
    std::vector<double> many(int n) {
        std::vector<double> v(static_cast<std::size_t>(n));
        for (double& x : v) x = (*this)();
        return v;
    }
    // Gives 0 to n - 1 and needs n of at least 1, since the distribution's lower bound may not
    // exceed its upper one.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937_64 engine_;
};

// `count` breaks over `rows` rows, ascending, padded to whole blocks.
ShiftColumns randomShifts(Values& values, int count, int rows) {
    ShiftColumns s;
    s.count = count;
    // Each break falls in 1 to rows - 1, which leaves at least one row on either side of it and
    // needs two rows or more. Two breaks may fall on the same row.
    for (int b = 0; b < count; ++b) s.from.push_back(1 + values.below(rows - 1));
    std::sort(s.from.begin(), s.from.end());
    s.before = values.many(count);
    s.after = values.many(count);
    // Rounds count up to a multiple of kBreakLanes: with blocks of 8, 13 breaks would give (13 +
    // 7) / 8 * 8 = 16. A count that already fills its blocks stays as it is.
    const auto lanes = static_cast<std::size_t>((count + kBreakLanes - 1) / kBreakLanes * kBreakLanes);
    // Padding comes after the sort and uses rows, which is above every real break, so the list
    // stays ascending. No row reaches such a break and its value before is 0.0, so a padded column
    // is zero throughout; count still holds the real breaks only.
    s.from.resize(lanes, rows);
    s.before.resize(lanes, 0.0);
    s.after.resize(lanes, 0.0);
    return s;
}

// Rows count from 0 and the break's own row already takes the later value: with from at 3, rows 0
// to 2 give before and row 3 onwards gives after.
double shiftAt(const ShiftColumns& s, int b, int r) { return r < s.from[b] ? s.before[b] : s.after[b]; }

// The pointers are borrowed from the columns, which must outlive them and not be resized. The
// tests pass the data of a temporary result, which lives until the end of the call it is passed
// to.
std::vector<const double*> pointers(const std::vector<std::vector<double>>& columns) {
    std::vector<const double*> p;
    for (const auto& c : columns) p.push_back(c.data());
    return p;
}

// Comparing bytes tells 0.0 from -0.0, which == takes as equal, and accepts two NaNs of the same
// pattern, which == would reject.
bool sameBits(const double* a, const double* b, int n) { return std::memcmp(a, b, sizeof(double) * n) == 0; }

struct Shape {
    int breaks, rows, columns;
};
// Rows must be at least 2 here, because randomShifts draws its breaks from 1 to rows - 1.
const Shape kShapes[] = {{1, 2, 1}, {8, 9, 4}, {5, 31, 3}, {13, 64, 7}, {16, 101, 9}, {100, 700, 24}};
const LaneWidth kWidths[] = {LaneWidth::Two, LaneWidth::Four};

}  // namespace

TEST(UnitRootSums, ShiftSumsSameBitsAsOneBreakAtATime) {
    std::uint64_t seed = 7101;
    for (const Shape& shape : kShapes) {
        for (const LaneWidth width : kWidths) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << shape.breaks << " breaks, " << shape.rows
                                            << " rows, " << shape.columns << " columns, "
                                            << (width == LaneWidth::Four ? "four" : "two") << " lanes");
            // The trace above has already recorded the seed when it is raised here, so a failure
            // names the seed that made its data. Each width gets data of its own and is held
            // against the plain sums, not against the other width.
            Values values(seed++);
            const ShiftColumns s = randomShifts(values, shape.breaks, shape.rows);
            std::vector<std::vector<double>> columns;
            for (int j = 0; j < shape.columns; ++j) columns.push_back(values.many(shape.rows));
            const std::vector<double> y = values.many(shape.rows);
            const int lanes = s.lanes(), kept = shape.columns;
            // One row of lanes coefficients per kept column, then a last row for the shift itself.
            // Column j of break b sits at j * lanes + b: with 8 lanes, column 2 of break 4 is at
            // 20.
            std::vector<double> coef = values.many((kept + 1) * lanes);

            // The results are sized by lanes, not by count, so that the padded breaks of the last
            // block have a place too.
            std::vector<double> squares(lanes), cross(static_cast<std::size_t>(kept) * lanes), rss(lanes);
            shiftSquares(s, shape.rows, squares.data(), width);
            shiftCrossProducts(s, shape.rows, pointers(columns).data(), kept, cross.data(), width);
            shiftResidualSquares(s, shape.rows, pointers(columns).data(), kept, y.data(), coef.data(), rss.data(), width);

            // Only the real breaks are compared; what the padded lanes hold is left unchecked.
            for (int b = 0; b < s.count; ++b) {
                double square = 0.0, residuals = 0.0;
                for (int r = 0; r < shape.rows; ++r) {
                    square += shiftAt(s, b, r) * shiftAt(s, b, r);
                    double e = y[r];
                    // The order is part of what is tested: the columns are taken off y one at a
                    // time, ascending, and the shift last. Summing the products first and
                    // subtracting once, or fusing a product with its subtraction, could round
                    // differently.
                    for (int j = 0; j < kept; ++j) e -= coef[j * lanes + b] * columns[j][r];
                    e -= coef[kept * lanes + b] * shiftAt(s, b, r);
                    residuals += e * e;
                }
                EXPECT_TRUE(sameBits(&square, &squares[b], 1)) << "break " << b << ": squares";
                EXPECT_TRUE(sameBits(&residuals, &rss[b], 1)) << "break " << b << ": residuals";
                for (int j = 0; j < kept; ++j) {
                    double product = 0.0;
                    for (int r = 0; r < shape.rows; ++r) product += shiftAt(s, b, r) * columns[j][r];
                    EXPECT_TRUE(sameBits(&product, &cross[j * lanes + b], 1)) << "break " << b << ", column " << j;
                }
            }
        }
    }
}

TEST(UnitRootSums, ResidualSquaresSameBitsAsRowByRow) {
    std::uint64_t seed = 7201;
    // Includes fewer rows than four lanes, exact multiples, and remainders: 11 rows leave 3 over
    // in fours and 1 over in twos.
    for (const int rows : {1, 3, 4, 5, 8, 11, 257}) {
        // With no columns the residuals are y itself, and the pointer list is empty, so its data
        // may be null.
        for (const int count : {0, 1, 2, 5, 23}) {
            for (const LaneWidth width : kWidths) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << rows << " rows, " << count << " columns, "
                                                << (width == LaneWidth::Four ? "four" : "two") << " lanes");
                Values values(seed++);
                std::vector<std::vector<double>> columns;
                for (int j = 0; j < count; ++j) columns.push_back(values.many(rows));
                const std::vector<double> y = values.many(rows), coef = values.many(count);
                double plain = 0.0;
                for (int r = 0; r < rows; ++r) {
                    double e = y[r];
                    for (int j = 0; j < count; ++j) e -= coef[j] * columns[j][r];
                    // Squares are added in row order to a single total. Separate totals per lane,
                    // joined at the end, would be another order of additions and could give other
                    // bits.
                    plain += e * e;
                }
                const double swept = residualSquares(pointers(columns).data(), count, coef.data(), y.data(), rows, width);
                EXPECT_TRUE(sameBits(&plain, &swept, 1)) << swept << " against " << plain;
            }
        }
    }
}

TEST(UnitRootSums, CentredColumnSameBitsAsValueByValue) {
    std::uint64_t seed = 7301;
    for (const int rows : {1, 2, 3, 4, 7, 9, 130}) {
        for (const LaneWidth width : kWidths) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << rows << " rows, "
                                            << (width == LaneWidth::Four ? "four" : "two") << " lanes");
            Values values(seed++);
            std::vector<double> plain = values.many(rows);
            // Copied before any centring, because both versions overwrite their column in place.
            std::vector<double> swept = plain;
            double mean = 0.0, ss = 0.0;
            for (double v : plain) mean += v;
            mean /= rows;
            for (double& v : plain) {
                v -= mean;
                ss += v * v;
            }
            // The factor comes from the plain sum and serves both columns, so an error in the
            // swept sum does not carry into the scaling. With one row the centred value is zero,
            // ss is 0, the factor is infinite and the scaled value is NaN; the byte comparison can
            // still match there.
            const double scale = 1.0 / std::sqrt(ss);
            const double sweptSs = centreColumn(swept.data(), rows, width);
            EXPECT_TRUE(sameBits(&ss, &sweptSs, 1)) << sweptSs << " against " << ss;
            for (double& v : plain) v *= scale;
            scaleColumn(swept.data(), rows, scale, width);
            // The swept column has been centred and then scaled in place, so this one comparison
            // covers both steps.
            EXPECT_TRUE(sameBits(plain.data(), swept.data(), rows));
        }
    }
}
