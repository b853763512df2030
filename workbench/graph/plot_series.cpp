/*
 * Finds the series of a historical plot and works out what is needed to standardize them. A caller
 * turns a position into a name, the name into a grid column, and the column into mean and SIGMA.
 * When that last step returns false, refuseStandardization() tells the user and resets the shared
 * plot selection.
 */
#include "workbench/graph/plot_series.h"

#include <QLocale>
#include <cmath>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/graph/plot_selection.h"

QString plotSeriesName(int series, int count) {
    const PlotSelection& selection = plotSelection();
    if (selection.SelSer.isEmpty() && count == 1 && !selection.AvailSer.isEmpty()) return selection.AvailSer.front();
    return series < selection.SelSer.size() ? selection.SelSer[series] : QString();
}

// Column of the plotted series named `name`; 0 when no header carries it.
int columnOf(const SpreadGrid& grid, const QString& name) {
    // Both sides are trimmed and the comparison respects case; the first of several equal headers
    // wins.
    for (int c = 1; c <= grid.MaxCols(); ++c)
        if (grid.cellText(c, 0).trimmed() == name.trimmed()) return c;
    return 0;
}

// Mean and SIGMA of rows 1..H of `col`; false when the variance is below 1e-30.
bool standardization(const SpreadGrid& grid, int col, int H, double& mean, double& sigma) {
    if (H < 2) throw forms::RuntimeError(forms::ERR_DIVISION_BY_ZERO);
    std::vector<double> values;
    for (int r = 1; r <= H; ++r) {
        bool ok = false;
        // Reads with a decimal point whatever the system locale; a blank or non-numeric cell
        // raises the type mismatch.
        values.push_back(QLocale::c().toDouble(grid.cellText(col, r).trimmed(), &ok));
        if (!ok) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
    }
    return standardization(values, mean, sigma);
}

bool standardization(const std::vector<double>& values, double& mean, double& sigma) {
    const auto n = static_cast<double>(values.size());
    if (values.size() < 2) throw forms::RuntimeError(forms::ERR_DIVISION_BY_ZERO);
    double s1 = 0, s2 = 0;
    for (double x : values) {
        s1 += x;
        s2 += x * x;
    }
    // The sample variance: 2, 4 and 6 give s1 = 12 and s2 = 56, so (56 - 48) / 2 = 4 and sigma is
    // 2.
    const double variance = (s2 - s1 * s1 / n) / (n - 1);
    // Written as a negation so that a NaN variance is refused too; `mean` and `sigma` are then
    // left untouched.
    if (!(variance >= 1e-30)) return false;
    mean = s1 / n;
    sigma = std::sqrt(variance);
    return true;
}

void refuseStandardization() {
    vxmain().objMsgBox().Display(
        QStringLiteral("Values cannot be standardized,  for one or more of the selected series.\r\r"), forms::vbOKOnly,
        QStringLiteral("Option Error"));
    PlotSelection& selection = plotSelection();
    selection.bPlotOption = false;
    selection.sPlotStandardized = QStringLiteral("False");
}
