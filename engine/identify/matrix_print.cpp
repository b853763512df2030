// MATRIX.
#include "engine/identify/matrix_print.h"

#include <string>

#include "engine/control/entry.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr int kPrintTag = 888;
constexpr int kResidualColumn = MAX_SERIES + 1;      // residuals of the model
constexpr int kForecastWorkColumn = MAX_SERIES + 2;  // the forecast stage's working values
constexpr std::size_t kFirstSlot = 6;                // column of the first value
constexpr std::size_t kLastSlotStart = 586;          // later slots are left empty
constexpr std::size_t kLineLimit = 600;              // longer rows are not printed
constexpr std::size_t kNarrowSlot = 7;
constexpr std::size_t kWideSlot = 15;

// Series printed as whole numbers: leading inputs, fixed-effect dummies, interventions.
bool wholeNumbers(int k) {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    return SER.ITYP(static_cast<std::size_t>(k)) == TYPE_LEADING || name.starts_with("FIXED_EFF") ||
           (name.size() > 1 && name[1] == '~');
}

// Lays slots out from column 6: each call takes the next slot, writing the
// value (when there is one) unless the slot starts beyond column 586.
class RowLine {
public:
    explicit RowLine(int row, bool forecastRow) {
        text::putAt(line_, 1, fmt::write("(BN,I4)", {row}));
        if (forecastRow) line_[0] = '*';
    }
    void slot(std::size_t width, std::string_view layout, const double* value) {
        if (value != nullptr && next_ <= kLastSlotStart) text::putAt(line_, next_, fmt::write(layout, {*value}));
        next_ += width;
    }
    std::size_t end() const { return next_ - 1; }
    std::string text() const { return text::fixed(line_, end()); }

private:
    std::string line_;
    std::size_t next_ = kFirstSlot;
};

}  // namespace

void MATRIX(std::string_view name, int tag) {
    Routine r("MATRIX");
    if (tag != kPrintTag || ENT.NPASS > 1) return;
    const int output = SER.NSERIE;
    if (output < 1) return;
    io::writeLine(LU_RUNLOG, "");
    io::writeLine(LU_RUNLOG, text::fixed(name, 9) + text::fixed(SER.SERNAM(static_cast<std::size_t>(output)), NAME_LENGTH));
    io::writeLine(LU_RUNLOG, "");
    for (int k = 1; k <= output; ++k)
        io::writeLine(LU_RUNLOG, text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), NAME_LENGTH));
    io::writeLine(LU_RUNLOG, "");

    for (int i = 1; i <= SER.NOB + ENT.NF; ++i) {
        const auto row = static_cast<std::size_t>(i);
        const bool forecastRow = i > SER.NOB;
        RowLine line(i, forecastRow);
        for (int k = 1; k <= output; ++k) {
            const double* value = k == output && forecastRow ? nullptr : &SER.XVAL(row, static_cast<std::size_t>(k));
            if (wholeNumbers(k))
                line.slot(kNarrowSlot, "(F7.0)", value);
            else
                line.slot(kWideSlot, "(G10.3)", value);
        }
        const double residual = SER.XVAL(row, kResidualColumn);
        const double outputPlusResidual = SER.XVAL(row, static_cast<std::size_t>(output)) + residual;
        line.slot(kWideSlot, "(G10.3)", forecastRow ? nullptr : &residual);
        line.slot(kWideSlot, "(G10.3)", forecastRow ? &SER.XVAL(row, kForecastWorkColumn) : &outputPlusResidual);
        if (line.end() > kLineLimit) continue;
        io::writeLine(LU_RUNLOG, line.text());
    }
}

}  // namespace tamberly
