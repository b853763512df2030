// PRTMOD: the parameter table and the equation of a model.
#include "engine/forecast/model_report.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/equation_table.h"
#include "engine/forecast/equation_text.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/report_printers.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/series_title.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/output_scale.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

ParameterStatistics PST;

namespace {

enum Field : int { F_NUMBER = 1, F_FACTOR = 2, F_LAG = 3, F_VALUE = 4, F_SE = 5, F_P = 6 };
enum Line : int {
    L_HEADINGS = 163, L_LAMBDA = 167, L_DIFFERENCING = 168, L_CONSTANT = 169, L_AR = 170, L_INPUT_NUMBER = 172,
    L_INPUT_TITLE = 174, L_INPUT_LAMBDA = 176, L_INPUT_DIFFERENCING = 177, L_DELTA = 178, L_CLOSING = 180
};
constexpr int kFinalModel = 100, kForcePrint = 2;
constexpr int kTColumn = 67;
constexpr int kShortRow = 47;  // a row of a model that was not estimated
constexpr double kNotEstimated = 0.00001, kTinyError = 0.000002;
constexpr double kNoPower = 0.00001;
constexpr double kNoP = 999.99;

const std::string& tpl(int line) { return RPT.TPLTAB(static_cast<std::size_t>(line)); }

// Template row `line` into TXTBUF.
void startRow(int line) { copyPadded(FSV.TXTBUF, tpl(line)); }
std::string row(int width = REPORT_WIDTH) { return FSV.TXTBUF.substr(0, static_cast<std::size_t>(width)); }

bool printFlag(int icall) {
    const int step = MBS.ISTEP;
    bool on = !((step >= 141 && step <= 180) || (step >= 451 && step <= 460) ||
                (step >= 30 && step <= 39 && OPT.OPTINT(opt::NECESSITY) == 1));
    return on || icall == kForcePrint;
}

// P and T of a value and its standard error into the current row; the
// entry of the parameter statistics. false when the error is too small to
// give a P value (the row then shows "NA").
struct Printer {
    int imod = 0;
    int df = 0;
    int nser = 0;
    std::vector<std::string> out;

    bool ownModel = false;  // the model table's own model: errors in the output's small unit
    double unit = 0.0;      // that unit once looked at; 0 before

    // The unit of a parameter's error: the output's for the constant and an
    // input's coefficient, 1 for a noise parameter.
    double scaleOf(int series, bool constant) {
        if (!ownModel || !(constant || series != nser)) return 1.0;
        if (unit == 0.0) unit = outputUnit();
        return unit;
    }

    // |se| at most `bound` times the parameter's unit; the unit, never above
    // 1, is looked at only for an error that small.
    bool within(double se, double bound, int series, bool constant) {
        return std::fabs(se) <= bound && std::fabs(se) <= bound * scaleOf(series, constant);
    }

    void pt(double value, double se, double tcap, int series, bool constant) {
        const bool tiny = within(se, kTinyError, series, constant);
        if (constant && tiny) {
            text::putAt(FSV.TXTBUF, 60, "NA");
            return;
        }
        bool recordOne = false;
        if (tiny) {
            se = SE_PLACEHOLDER;
            recordOne = true;
        }
        const double t = value / se;
        const double p = parameterPValue(t, df);
        if (p >= kNoP) putNotAvailable(F_P);
        else putField(F_P, {p});
        // T keeps the sign of its coefficient in every row
        text::putAt(FSV.TXTBUF, kTColumn, fmt::write("(F9.2)", {t > 100 ? tcap : t}));
        if (PST.NPAR < MAXTNP) {
            ++PST.NPAR;
            const auto at = static_cast<std::size_t>(PST.NPAR);
            PST.PARPVAL(at) = recordOne ? 1.0 : p;
            PST.PARSER(at) = series;
            PST.PARSTDE(at) = se;
        }
    }

    void finishRow() { out.push_back(row(imod == 0 ? kTColumn + 8 : kShortRow)); }
};

// Name text of an input's title line: 50 characters from column 20 (21
// from input 10 on), and the width of the line written.
void inputTitle(int k, int& width) {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    const int col = k < 10 ? 20 : 21;
    text::putAt(FSV.TXTBUF, 17, k < 10 ? fmt::write("(I1)", {k}) : fmt::write("(I3)", {k}));
    width = 37;
    if (name.rfind("MONTH", 0) == 0 || name.rfind("M_", 0) == 0 || name.rfind("m_", 0) == 0) width = 35;
    if (name.rfind("FIXED", 0) == 0) width = 46;
    const std::string word = interventionWord(name);
    if (word.empty()) {
        text::putAt(FSV.TXTBUF, static_cast<std::size_t>(col), text::fixed(name, 21));
        return;
    }
    width = REPORT_WIDTH;
    int index = 0;
    fmt::read("(BN,I5)", name.substr(3, 5), {&index});
    int year = 0, period = 0;
    dateOfObservationInUse(index, year, period);
    const std::string when = SER.NPER == 1 ? fmt::write("(I8)", {year})
                                           : fmt::write("(I4,A1,I3)", {year, std::string("/"), period});
    std::string date(10, ' ');
    if (DSN.IDAY0 >= 0) {
        int m = 0, d = 0, y = 0;
        FINDDATE(dayOfObservationInUse(index), m, d, y);
        date = text::fixed(fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {m, std::string("/"), d, std::string("/"), y - 2000}), 10);
    }
    const std::string textOut = text::fixed(name.substr(0, 8) + " " + date, 21) + text::fixed(word, 10) + when + " " + date;
    text::putAt(FSV.TXTBUF, static_cast<std::size_t>(col), textOut, 50);
}

}  // namespace

double parameterPValue(double t, int df) {
    if (df < 1) return 9999.99;
    return FPROB(t * t, 1.0, static_cast<double>(df));
}

// In: the model's arrays (columns of leading dimensions lddif, ldncoef and
// ldcoef, series nser the output), NOB, NPMOD, the template table, ISTEP;
// out: the table and equation on LUOUT, EQUATION.TXT for the final model,
// PST, se's tiny errors replaced by the placeholder.
void PRTMOD(int imod, int nser, int lddif, int ldncoef, int ldcoef, const double* power, int kconst, double constv,
            double secons, const int* nfac, const int* ndif, const int* ldif, const int* ncoef, const int* lags,
            const double* coef, double* se, int /*printOption*/, int icall) {
    Routine routine("PRTMOD" + fmt::write("(I3.3)", {icall}));
    // An input's coefficient and the constant come in the output's units: a
    // series in small units reads their errors in its own unit.
    Printer pr;
    pr.nser = nser;
    pr.ownModel = nser == SER.NSERIE;
    for (int k = 0; k < nser * ldcoef; ++k)
        if (pr.within(se[k], kNotEstimated, k / ldcoef + 1, false)) se[k] = SE_PLACEHOLDER;
    OPT.IPRSW(27) = 1;
    if (icall == kFinalModel) OPT.IPRSW(17) = OPT.IPRSW(25) = OPT.IPRSW(28) = 1;
    const bool print = printFlag(icall);
    // only the final model opens a section: a heading over every trial model
    // buries the page in headings
    if (print && icall == kFinalModel) PRE(1);
    // the dates and numbers of the intervention names count the dropped observations
    if (const int lost = observationsDropped(); MBS.IMBSW1 == 0 && MBS.IMBSW2 == 0 && lost > 0) {
        for (const std::string& l : {std::string(), std::string(),
                                     fmt::write("(BN,I4)", {lost}) + " VALUES HAVE BEEN LOST DUE TO STARTING ZEROES",
                                     std::string(" INTERVENTION SERIES NAMES REFLECT THE TRUNCATION "), std::string(),
                                     std::string()})
            writeReportLine(l);
    }

    pr.imod = imod;
    pr.df = SER.NOB - MODTAB.NPMOD;
    PST.NPAR = 0;
    const double outPower = power[nser - 1];
    if (std::fabs(outPower) < 1e-7) pr.out.push_back(text::fixed(std::string(27, ' ') + "LOGARITHMIC TRANSFORMATION", 53));
    if (std::fabs(outPower - 0.5) < 1e-7) pr.out.push_back(text::fixed(std::string(27, ' ') + "SQUARE ROOT TRANSFORMATION", 53));

    int line = templatePage(PAGE_MODEL);
    PRTS1T(6, 7, imod + 1, 0, line);
    for (int l = L_HEADINGS; l < L_LAMBDA; ++l) pr.out.push_back(tpl(l).substr(0, REPORT_WIDTH));

    int npar = 0, nfactor = 0;
    for (int order = 0; order < nser; ++order) {
        const int k = order == 0 ? nser : order;  // the output first
        const bool output = k == nser;
        const int c = k - 1;
        const int base = output ? L_LAMBDA : L_INPUT_LAMBDA;
        if (!output) {
            pr.out.push_back("");
            startRow(L_INPUT_TITLE);
            int width = 0;
            inputTitle(k, width);
            pr.out.push_back(row(width));
            pr.out.push_back("");
        }
        if (std::fabs(power[c] - 1.0) > kNoPower) {
            startRow(base);
            putField(F_VALUE, {power[c]});
            if (output) pr.out.back() = row();  // over the blank line under the headings
            else pr.out.push_back(row());
        }
        for (int d = 0; d < ndif[c]; ++d) {
            startRow(output ? L_DIFFERENCING : L_INPUT_DIFFERENCING);
            putField(F_LAG, {ldif[c * lddif + d]});
            pr.out.push_back(row(kShortRow));
        }
        // The constant of the estimated form with its own T; only the
        // equation shows it times the gain (CFSCAL).
        if (output && kconst == 1) {
            startRow(L_CONSTANT);
            putField(F_NUMBER, {++npar});
            putField(F_VALUE, {constv});
            if (imod == 0) {
                putField(F_SE, {secons});
                pr.pt(constv, secons, 9999.99, k, true);
            }
            pr.finishRow();
        }
        int pos = 0, factor = 0;
        int kindLine = output ? L_AR : L_DELTA;
        for (int kind = 1; kind <= 2; ++kind, ++kindLine) {
            const int nf = nfac[c * 2 + kind - 1];
            if (nf <= 0) continue;
            for (int f = 0; f < nf; ++f, ++factor) {
                ++nfactor;
                const int nc = ncoef[c * ldncoef + factor];
                for (int j = 0; j < nc; ++j, ++pos) {
                    const double v = coef[c * ldcoef + pos];
                    const double s = se[c * ldcoef + pos];
                    startRow(kindLine);
                    if (j == 0) putField(F_FACTOR, {nfactor});
                    else text::putAt(FSV.TXTBUF, 6, std::string(26, ' '));
                    putField(F_NUMBER, {++npar});
                    putField(F_LAG, {lags[c * ldcoef + pos]});
                    putField(F_VALUE, {v});
                    if (imod == 0) {
                        putField(F_SE, {s});
                        pr.pt(v, s, 99.99, k, false);
                    }
                    pr.finishRow();
                }
            }
        }
    }
    PST.CFSCAL = modelGain();
    pr.out.push_back(tpl(L_CLOSING).substr(0, REPORT_WIDTH));
    for (int i = 1; i <= MODTAB.NPMOD && i <= PST.NPAR; ++i)
        if (std::fabs(PST.PARSTDE(static_cast<std::size_t>(i)) - SE_PLACEHOLDER) <= 0.000001)
            PST.PARPVAL(static_cast<std::size_t>(i)) = 1.0;
    if (print)
        for (const std::string& l : pr.out) writeReportText(l);

    if (MBS.IMBSW1 == 0 || MBS.IMBSW2 != 0) {
        int maxlen = 0;
        if (print) EQUATE(icall, 0, PST.CFSCAL, L_CLOSING, maxlen);
        if (icall == kFinalModel) {
            EQUATE(icall, 1, PST.CFSCAL, L_CLOSING, maxlen);
            if (IRETC != RC_OK) return;
            EQUATE(icall, 1, PST.CFSCAL, L_CLOSING, maxlen);
            if (IRETC != RC_OK) return;
        }
        if (print) writeReportLine("");
    }
    if (print) PRE(2);
}

}  // namespace tamberly
