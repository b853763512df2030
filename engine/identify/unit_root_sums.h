// The sums of the unit-root regressions in vector registers, each lane
// rounding as a lone scalar would and every running sum in row order: the
// very bits of the sums written down one value after another.
//
// The regressions with a level shift take a block of breaks side by side:
// each break's shift column is one value before its break and another from
// it on, so the rows go stretch by stretch between a block's breaks, where
// every column of the block is constant. One regression's residuals, and
// the centring of its columns, take their rows side by side.
//
// Routines: shiftSquares, shiftCrossProducts, shiftResidualSquares,
// residualSquares, centreColumn, scaleColumn.
#pragma once

#include <vector>

namespace tamberly {

constexpr int kBreakLanes = 8;  // breaks whose sums run side by side

// The lanes of a register the sums take: four where the processor has
// them, else two. Each lane rounds as a lone scalar would, so both give
// the same bits.
enum class LaneWidth { Two, Four };
LaneWidth machineLaneWidth();

// The shift columns of the breaks tried over `rows` rows: break b's is
// before[b] up to row from[b] (0-based) and after[b] from it on. Ascending
// in `from`, and padded to whole blocks of kBreakLanes with columns of
// zeros (from `rows`).
struct ShiftColumns {
    int count = 0;  // the breaks
    std::vector<int> from;
    std::vector<double> before, after;
    int lanes() const { return static_cast<int>(from.size()); }
};

// squares[b]: the sum of the squares of shift column b.
void shiftSquares(const ShiftColumns& shifts, int rows, double* squares, LaneWidth width = machineLaneWidth());

// cross[j * lanes + b]: the sum of the products of shift column b with
// columns[j], j < count.
void shiftCrossProducts(const ShiftColumns& shifts, int rows, const double* const* columns, int count, double* cross,
                        LaneWidth width = machineLaneWidth());

// rss[b]: the sum of the squares of y less the columns' terms, then the
// shift's, by break b's estimates: coef[j * lanes + b] for columns[j],
// j < kept, and coef[kept * lanes + b] for its shift column.
void shiftResidualSquares(const ShiftColumns& shifts, int rows, const double* const* columns, int kept,
                          const double* y, const double* coef, double* rss, LaneWidth width = machineLaneWidth());

// The sum of the squares of y less the columns' terms by the estimates
// coef[j] of columns[j], j < count, each residual's terms in column order,
// the squares in row order.
double residualSquares(const double* const* columns, int count, const double* coef, const double* y, int rows,
                       LaneWidth width = machineLaneWidth());

// Centres c(0..rows-1) about its mean (its sum in row order) and returns
// the sum of the squares of the centred values.
double centreColumn(double* c, int rows, LaneWidth width = machineLaneWidth());

// c(0..rows-1) times scale.
void scaleColumn(double* c, int rows, double scale, LaneWidth width = machineLaneWidth());

}  // namespace tamberly
