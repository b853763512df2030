// PLTLINA: the character-cell line plot of the reports.
#include "engine/forecast/report_plots.h"

#include <algorithm>
#include <cmath>

#include "engine/control/entry.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/observation_dates.h"

namespace tamberly {

namespace {

constexpr int kCells = 56;       // plot cells, columns 10 to 65
constexpr int kFirstCellColumn = 10;
constexpr std::size_t kSpacingWidth = 81;  // blank lines between the parts of a plot

struct Scale {
    double ymin;
    double step;  // distance of the cell centres
    double centre(int m) const { return ymin + (m - 1) * step; }
    double half() const { return step / 2; }
};

// Smallest and largest value of the series and, with forecasts, of the
// forecasts; a flat plot is opened around its first forecast value (the
// callers without forecasts hand their series there).
void computeBounds(const double* x, int ldx, int nobs, int nplt, int ifst, int nfc, const double* fc, double& ymin,
                   double& ymax) {
    ymin = 1e37;
    ymax = -1e37;
    for (int k = 1; k <= nplt; ++k)
        for (int i = 1; i <= nobs; ++i) {
            const double v = x[(k - 1) * ldx + (i - 1)];
            ymin = std::min(ymin, v);
            ymax = std::max(ymax, v);
        }
    if (ifst > 0)
        for (int j = 0; j < nfc; ++j) {
            ymin = std::min(ymin, fc[j]);
            ymax = std::max(ymax, fc[j]);
        }
    if (std::fabs(ymin) <= 1e-25 && std::fabs(ymax) <= 1e-25) {
        ymin = -1;
        ymax = 1;
    }
    if (std::fabs(ymax - ymin) <= 1e-25) {
        const double first = fc != nullptr ? fc[0] : 0.0;
        if (std::fabs(first) <= 1e-26) {
            ymin = -1;
            ymax = 1;
        } else {
            // Half the magnitude either side, so that a negative level
            // still gives a lower bound below the upper one.
            ymax = first + std::fabs(first) / 2;
            ymin = first - std::fabs(first) / 2;
        }
    }
}

// Columns 1-8 of row i: the date of the observation.
std::string rowLabel(int i, int iyoff) {
    if (DSN.IDAY0 >= 0) {
        int month = 0, day = 0, year = 0;
        FINDDATE(dayOfObservationInUse(i), month, day, year);
        return fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {month, "/", day, "/", year - 2000});
    }
    int year = 0, period = 0;
    dateOfObservationInUse(i, year, period);
    if (period == 0) return fmt::write("(I4,1A1)", {year + iyoff, " "});
    return fmt::write("(I4,1A1,I3)", {year, "/", period});
}

std::string axis(int nw) {
    std::string line(static_cast<std::size_t>(nw), ' ');
    line.replace(kFirstCellColumn - 1, kCells, std::string(kCells, '+'));
    return line;
}

}  // namespace

// PLTLINA: in the values, the forecasts, the data set's calendar (NPER,
// IYEAR0, IPER0, IDAY0, the observations before the first in use), array mode, ROLLING.ZMT; out the
// plot lines on iunit (14 for kind 7), ymin/ymax when computed, ipout 0.
void PLTLINA(int kind, const double* x, int ldx, int /*unused*/, int nobs, int nplt, int ifix, double& ymin,
             double& ymax, const std::string* names, int namlen, int iunit, std::string& pline, int linw, int& ipout,
             int ifst, int nfc, const double* fc, const double* /*fl*/, const double* /*fu*/, int ir, int iyoff) {
    Routine routine("PLTLINA");
    ipout = 0;
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    if (kind == PLOT_BEFORE_INTERVENTIONS) iunit = LU_DETAILS;
    if (nobs + nfc < 2) return;
    if (ifix != 1) computeBounds(x, ldx, nobs, nplt, ifst, nfc, fc, ymin, ymax);
    const Scale scale{ymin, (ymax - ymin) / (kCells - 1)};
    const int nw = 66 + 13 * nplt;
    if (linw < nw) return;
    const auto width = static_cast<std::size_t>(nw);
    auto emit = [&](const std::string& line) {
        // the caller's line is made over in place, cut or padded to its width
        const std::size_t n = std::max(pline.size(), width);
        pline.assign(line, 0, n);
        pline.resize(n, ' ');
        io::writeLine(iunit, std::string_view(pline).substr(0, width));
    };
    const std::string spacing(kSpacingWidth, ' ');

    const bool legend = kind != PLOT_RESIDUALS && kind != PLOT_BEFORE_INTERVENTIONS && kind != PLOT_NO_LEGEND;
    if (legend) {
        for (int k = 1; k <= nplt; ++k) {
            std::string line(width, ' ');
            text::putAt(line, 10, std::string(1, ir == 2 ? 'R' : static_cast<char>('A' + k - 1)));
            text::putAt(line, 12, "=");
            text::putAt(line, 14, text::fixed(names[k - 1], static_cast<std::size_t>(std::max(namlen, 0))));
            emit(line);
        }
        if (ifst > 0) {
            std::string line(width, ' ');
            text::putAt(line, 10, "F");
            text::putAt(line, 12, "=");
            text::putAt(line, 14, "FORECASTS");
            emit(line);
        }
    }
    io::writeLine(iunit, spacing);
    if (ENT.IABJ != 1) {
        std::string line(width, ' ');
        text::putAt(line, 6, fmt::write("(G11.5)", {ymin}));
        text::putAt(line, 55, fmt::write("(G11.5)", {ymax}));
        emit(line);
    }
    std::string top = axis(nw);
    text::putAt(top, 1, "  DATE  ");
    if (kind == PLOT_BEFORE_INTERVENTIONS) {
        top.replace(13, width - 13, std::string(width - 13, ' '));
        text::putAt(top, 14, " PRIOR TO INTERVENTION DETECTION");
    }
    emit(top);

    const int rows = ifst > 0 ? ifst + nfc - 1 : nobs;
    for (int i = 1; i <= rows; ++i) {
        std::string line(width, ' ');
        text::putAt(line, 1, rowLabel(i, iyoff));
        for (int k = 1; k <= nplt; ++k) {
            const bool forecastRow = ifst > 0 && i >= ifst;
            if (!forecastRow && i > ldx) continue;
            const double v = forecastRow ? fc[i - ifst] : x[(k - 1) * ldx + (i - 1)];
            text::putAt(line, static_cast<std::size_t>(67 + 13 * (k - 1)), fmt::write("(G11.5)", {v}));
            const char symbol = i > nobs ? 'F' : static_cast<char>('A' + k - 1);
            for (int m = 1; m <= kCells; ++m) {
                const double c = scale.centre(m);
                if (c - scale.half() <= v && v <= c + scale.half() + 1e-8) {
                    line[static_cast<std::size_t>(kFirstCellColumn + m - 2)] = symbol;
                    break;
                }
            }
            if (!forecastRow) continue;
            for (int m = 1; m <= kCells; ++m) {
                const double c = scale.centre(m);
                if (c - scale.half() + 1e-10 < v && v <= c + scale.half())
                    line[static_cast<std::size_t>(kFirstCellColumn + m - 2)] = 'F';
            }
        }
        emit(line);
    }
    emit(axis(nw));
    for (int i = 0; i < 7; ++i) io::writeLine(iunit, spacing);
}

}  // namespace tamberly
