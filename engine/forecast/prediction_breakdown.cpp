// PRTRST and the no-argument form the final stage calls (later_stages.h).
#include "engine/forecast/prediction_breakdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/working_equation.h"
#include "engine/model/later_stages.h"

namespace tamberly {

namespace {

// The first is how far the output's power may be from 1. The other two decide which terms are too
// small to list.
constexpr double kNoPower = 0.000001, kTinyValue = 0.000001, kTinyCoef = 0.0001;
constexpr int kLineWidth = 120, kRhsWidth = 110;
// Holds the net prediction of the last breakdown that ran to its end. A call that returns early
// leaves the older total in place.
double lastTotal = 0;

// The cast would turn a negative period into a huge index, so callers test the period before they
// call.
double xval(int t, int k) { return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)); }

// Fixed-point where it fits, never asterisks: sales figures run large.
std::string f206(double v) { return numberField(v, 20, 6); }

// A RHSIDE.TXT term line.
std::string termLine(const std::string& source, int lag, double coef, const char* kind, int period, double value,
                     double total) {
    // The numeric fields from column 61 on are 20 wide and touch each other, the last one ending
    // at column 120. total is the running sum with this term already added.
    std::string l(kLineWidth, ' ');
    text::putAt(l, 1, text::fixed(source, 20));
    text::putAt(l, 21, fmt::write("(I5)", {lag}));
    text::putAt(l, 26, f206(coef));
    text::putAt(l, 51, kind);
    text::putAt(l, 53, fmt::write("(I5)", {period}));
    text::putAt(l, 59, ")=");
    text::putAt(l, 61, f206(value));
    text::putAt(l, 81, f206(coef * value));
    text::putAt(l, 101, f206(total));
    return l;
}

// A quoted .RHS term line of six fields.
std::string rhsLine(const std::string& source, int lag, double coef, const char* kind, int period, double value) {
    // Separators and fields fit between each other: the source fills 2 to 22 before the separator
    // at 23, and the contribution fills 91 to 109 before the closing quote at 110. Changing a
    // width means moving the columns after it.
    std::string l(kRhsWidth, ' ');
    for (int col : {1, 110}) text::putAt(l, static_cast<std::size_t>(col), "\"");
    for (int col : {23, 31, 54, 88}) text::putAt(l, static_cast<std::size_t>(col), "\",\"");
    text::putAt(l, 64, ")\",\"");
    text::putAt(l, 2, text::fixed(source, 21));
    text::putAt(l, 26, fmt::write("(I2)", {lag}));
    text::putAt(l, 34, numberField(coef, 14, 3));
    text::putAt(l, 57, kind);
    text::putAt(l, 59, fmt::write("(I4)", {period}));
    text::putAt(l, 68, numberField(value, 20, 3));
    text::putAt(l, 91, numberField(coef * value, 19, 3));
    return l;
}

void blankLines(int n) {
    for (int i = 0; i < n; ++i) io::writeLine(LU_RHSIDE, "");
}

void head() {
    blankLines(4);
    PRTMSG(87, 7, 0);
    for (const char* l : {"                 =+PHI(B)*W(B)*X", "                 =+D(B)*THETA(B)*A"})
        io::writeLine(LU_RHSIDE, l);
    blankLines(2);
    PRTMSG(94, 7, 0);
    blankLines(2);
    PRTMSG(101, 5, 0);
    PRTMSG(106, 2, 0);
    blankLines(2);
}

std::string headerLine() {
    std::string l(kLineWidth, ' ');
    // The second piece ends with CONTRIBU in column 97 and the third goes on with TION in 98, so
    // the two have to move together.
    text::putAt(l, 1, "   SOURCE              LAG         COEFFICIENT   ");
    text::putAt(l, 61, "OBSERVED VALUE               CONTRIBU");
    text::putAt(l, 98, "TION         CUMULATIVE");
    return l;
}

}  // namespace

double lastBreakdownTotal() { return lastTotal; }

// In: the model table's constant, the output's power, the names, NOB, the
// values XVAL (inputs' future values included), the residual column,
// IMODE, the options of forecasting and positive forecasts; out: RHSIDE.TXT,
// <stem>.RHS, the output stem.
void PRTRST(int nser, const double* phiexp, int nphi, const double* wexp, const int* nwexp, int maxw, double) {
    if (TRG.ITRIGGER(TRIG_SETTREND) == 1 || TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    // The terms are coefficients times values straight from XVAL, and their sum is the output
    // itself only when its power is 1.
    if (std::fabs(MODTAB.XLAM(static_cast<std::size_t>(nser)) - 1.0) > kNoPower) return;
    Routine routine("PRTRST");
    if (SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return;
    std::string stem = text::trimRight(SER.SERNAM(static_cast<std::size_t>(nser)));
    if (ENT.IMODE == 0) stem = stem.substr(0, 8);
    setOutputStem(stem);
    // Both files are needed. If the second can't be opened the first is closed again, and
    // FSV.LUOUT has not been changed yet, so there is nothing to restore.
    if (!io::open(LU_RHSIDE, "RHSIDE.TXT") || !io::open(LU_RHS, stem + ".RHS")) {
        io::close(LU_RHSIDE);
        return;
    }
    const int saved = FSV.LUOUT;
    FSV.LUOUT = LU_RHSIDE;
    // The period being explained: the first one after the data when forecasting, otherwise the
    // last observed. With 60 observations that is 61 or 60.
    const int t = SER.NOB + (OPT.OPTINT(opt::FORECASTING) == 1 ? 1 : 0);
    const double constant = MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0;

    head();
    if (MODTAB.ICONST == 1) {
        io::writeLine(LU_RHSIDE, headerLine());
        std::string l(kLineWidth, ' ');
        text::putAt(l, 1, "CONSTANT");
        text::putAt(l, 81, f206(constant));
        text::putAt(l, 101, f206(constant));
        io::writeLine(LU_RHSIDE, l);
    } else {
        io::writeLine(LU_RHSIDE, "   NO CONSTANT IN MODEL");
        io::writeLine(LU_RHSIDE, headerLine());
    }
    // Gives the start of the series as two quoted fields, the period in columns 4 and 5 and the
    // year in 12 to 15.
    std::string first(16, ' ');
    text::putAt(first, 1, "\"");
    text::putAt(first, 4, fmt::write("(I2)", {SER.IPER0}));
    text::putAt(first, 6, "\",\"");
    text::putAt(first, 12, fmt::write("(I4)", {SER.IYEAR0}));
    text::putAt(first, 16, "\"");
    io::writeLine(LU_RHS, first);
    std::string constantLine = rhsLine("CONSTANT", 0, constant, "", 0, 0);
    // Widens the coefficient from 14 to 20 columns, so it fills 34 to 53. Cutting at 54 then keeps
    // the quote that closes this field.
    text::putAt(constantLine, 34, numberField(constant, 20, 3));
    io::writeLine(LU_RHS, constantLine.substr(0, 54));  // it ends after the third field

    double cum = constant;
    // Starts at the second coefficient because the first belongs to the output at lag 0, the value
    // being explained. The sign turns as the term moves to the right side: -0.6 at lag 1 with t =
    // 61 and a value of 50 in period 60 adds 30.
    for (int i = 2; i <= nphi; ++i) {
        const double c = -phiexp[i - 1];
        const int p = t - i + 1;
        const double v = p >= 1 ? xval(p, nser) : 0.0;
        // Added before the size tests, so a term too small to list still counts in the running
        // total.
        cum += c * v;
        if (std::fabs(v) > kTinyValue && std::fabs(c) > kTinyCoef)
            io::writeLine(LU_RHSIDE, termLine("Y", i - 1, c, "Y(", p, v, cum));
        // Written for every lag, while the quoted line that follows it depends on the
        // coefficient's size.
        io::writeLine(LU_RHS, fmt::listWrite({c}));
        if (std::fabs(c) > kTinyCoef) io::writeLine(LU_RHS, rhsLine("Y", i - 1, c, "Y(", p, v));
    }
    for (int k = 1; k < nser; ++k) {
        const std::string name = text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), 20);
        // The weights lie column by column, maxw entries to a series, so maxw must be the full
        // column height and not the number of weights in use.
        const double* w = wexp + static_cast<std::ptrdiff_t>(k - 1) * maxw;
        for (int f = 1; f <= nwexp[k - 1]; ++f) {
            const int p = t - f + 1;  // no input carries leads
            // Lag 0 reads period t itself, so when forecasting XVAL must already hold the input's
            // future value. Periods before the first count as zero.
            const double v = p >= 1 ? xval(p, k) : 0.0;
            cum += w[f - 1] * v;
            io::writeLine(LU_RHSIDE, termLine(name, f - 1, w[f - 1], "X(", p, v, cum));
            io::writeLine(LU_RHS, rhsLine(name, f - 1, w[f - 1], "X(", p, v));
        }
    }
    const double* noise = wexp + static_cast<std::ptrdiff_t>(nser - 1) * maxw;
    // The first noise weight belongs to the shock of period t, which is not among the
    // contributions, so one weight alone means there is no error section.
    if (nwexp[nser - 1] > 1) {
        PRTMSG(108, 1, 0);
        for (int d = 2; d <= nwexp[nser - 1]; ++d) {
            const double c = noise[d - 1];
            // Unlike the output's lags, a small error weight is left out of the total as well as
            // the listing.
            if (std::fabs(c) <= kTinyCoef) continue;
            const int p = t - d + 1;
            const double v = p >= 1 && p <= SER.NOB ? xval(p, RESIDUAL_COLUMN) : 0.0;
            cum += c * v;
            io::writeLine(LU_RHSIDE, termLine("ERROR", d - 1, c, "A(", p, v, cum));
            io::writeLine(LU_RHS, fmt::listWrite({c}));
            io::writeLine(LU_RHS, rhsLine("ERROR", d - 1, c, "A(", p, v));
        }
    }
    // Applied after the terms are listed, so the last cumulative figure can be negative while the
    // net prediction shows zero.
    if (OPT.OPTINT(opt::POSITIVE_FORECASTS) == 1 && cum <= 0) cum = 0;
    lastTotal = cum;
    blankLines(2);
    std::string net(100, ' ');
    text::putAt(net, 31, " NET PREDICTION FOR Y(");
    text::putAt(net, 53, fmt::write("(I5)", {t}));
    text::putAt(net, 59, ")=");
    text::putAt(net, 81, f206(cum));
    io::writeLine(LU_RHSIDE, net);
    io::close(LU_RHS);
    io::close(LU_RHSIDE);
    // Put back last, once both files are closed, so that later output goes to the unit it had
    // before.
    FSV.LUOUT = saved;
}

// The mixed form of the current equation, multiplied out anew.
void PRTRST() {
    const int n = SER.NSERIE;
    int np = 0;
    MSEXPM(0, 0, nullptr, nullptr, n, n, currentEquation(), np, WEQ, 600);
    // A failed expansion writes no files and leaves the last total as it was.
    if (IRETC != 0) return;
    // Passes pointers into WEQ, which must not be refilled until the call returns. MAXPOLY is the
    // step from one input's weights to the next.
    PRTRST(n, WEQ.EQLEFT.data(), WEQ.NEQLFT, WEQ.EQPOLY.column(1), WEQ.NEQPOL.data(), MAXPOLY, MODTAB.CONST);
}

}  // namespace tamberly
