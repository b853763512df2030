// PLTLINA: a character-cell line plot of a series and its forecasts, one
// line per period, written to a report unit.
//
// Layout (one series): an optional legend ("A = name", "F = FORECASTS"), a
// blank line, the scale line (the bounds in G11.5 in columns 6-16 and
// 55-65; not in array mode), the top axis ("  DATE  " and "+" in columns
// 10-65), one row per period (date label in columns 1-8, the plot symbol in
// one of the 56 cells of columns 10-65, the value in G11.5 from column 67),
// the bottom axis and seven blank lines. Lines are 66 + 13 x NPLT wide.
// Row i is dated as observation i of the data in use, forecasts after them.
#pragma once

#include <string>

namespace tamberly {

// Plot kinds the callers use.
enum PlotKind : int {
    PLOT_ACTUAL_AND_FORECASTS = 1,
    PLOT_RESIDUALS = 6,            // no legend
    PLOT_BEFORE_INTERVENTIONS = 7, // as 6, to unit 14, the axis marked " PRIOR TO INTERVENTION DETECTION"
    PLOT_NO_LEGEND = 15,
};

// x(i,k) = x[(k-1)*ldx + i-1] holds series k at row i, for nobs rows and
// nplt series. ifix 1 takes ymin/ymax as given, else they are computed (out)
// from the values and the forecasts fc(1..nfc) when ifst > 0; ifst is the
// row at which the forecasts begin (0 for none). names (nplt of them) are
// printed with namlen characters; pline is the line buffer of usable width
// linw (nothing is written when it is narrower than the plot). fl and fu
// are accepted and not drawn; ir 2 prints "R" as the legend letter; iyoff
// is added to the years of annual labels. ipout is set to 0.
void PLTLINA(int kind, const double* x, int ldx, int unused, int nobs, int nplt, int ifix, double& ymin, double& ymax,
             const std::string* names, int namlen, int iunit, std::string& pline, int linw, int& ipout, int ifst,
             int nfc, const double* fc, const double* fl, const double* fu, int ir, int iyoff);

}  // namespace tamberly
