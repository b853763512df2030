// PRTMOZ: EQUATION.CSV, the term lines of the final model.
#include "engine/forecast/equation_table.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_report.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"

namespace tamberly {

namespace {

constexpr int LU_EQUATION = 91;
constexpr int LINE_WIDTH = 80;
constexpr int T_COLUMN = 67;        // T follows the P column
constexpr int NA_END = 61;          // a constant without standard error ends after "NA"
constexpr double TINY_ERROR = 0.00001;
constexpr double TINY_PRODUCT = 0.00001;
constexpr double FLOOR = 0.1;
constexpr double T_CAP = 10000.0;
constexpr double T_SHOWN = 9999.99;
enum Field : int { F_NUMBER = 1, F_FACTOR = 2, F_LAG = 3, F_VALUE = 4, F_SE = 5, F_P = 6 };
enum Line : int {
    L_TITLE1 = 164, L_TITLE2 = 165, L_LAMBDA = 167, L_DIFFERENCING = 168, L_CONSTANT = 169,
    L_AR = 170, L_INPUT_TITLE = 174, L_INPUT_LAMBDA = 176, L_INPUT_DIFFERENCING = 177, L_DELTA = 178
};

const std::string& tpl(int line) { return RPT.TPLTAB(static_cast<std::size_t>(line)); }
void startRow(int line) { FSV.TXTBUF = text::fixed(tpl(line), FSV.TXTBUF.size()); }
std::string row(int width) { return FSV.TXTBUF.substr(0, static_cast<std::size_t>(width)); }
std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool switchedOff() {
    if (TRG.ITRIGGER(TRIG_NOAUX) == 1) return true;
    return TRG.ITRIGGER(TRIG_NOCSV) == 1 || TRG.ITRIGGER(TRIG_MUTE) == 1 || scratchMode() || subRun() ||
           ENT.IMODE > 4;
}

// The standard error as the table shows it: a value too small to divide by
// is the placeholder of a parameter not estimated.
double shownError(double se) { return std::fabs(se) <= TINY_ERROR ? FLOOR : se; }

// P in its field and T after it; P does not fit its field without degrees of freedom.
void putPT(double value, double se, int df) {
    const double t = value / se;
    putField(F_P, {parameterPValue(t, df)});
    const double shown = std::fabs(t) > T_CAP ? std::copysign(T_SHOWN, t) : t;
    text::putAt(FSV.TXTBUF, T_COLUMN, fmt::write("(F9.2)", {shown}));
}

// Date of an intervention series: year/period of its observation, the
// observation number itself when no year fits, blanks for weekly data.
std::string interventionDate(const std::string& name) {
    const int index = interventionObservation(name);
    const int obs = observationsBeforeUse() + index;
    if (SER.NPER == 52) return std::string(10, ' ');
    int year = 0, period = 0;
    dateOfObservationInUse(index, year, period);
    if (SER.NPER == 1 || year > 9999 || period > 9999) return text::fixed(fmt::write("(I5)", {obs}), 10);
    return text::fixed(fmt::write("(I4,A1,I3)", {year, std::string("/"), period}), 10);
}

const char* typeWord(char kind) {
    switch (kind) {
        case 'P': return "PULSE";
        case 'D': return "DYN P";
        case 'L': return "LEVEL";
        case 'S': return "SEASP";
        case 'T': return "TIME ";
        default: return "     ";
    }
}

std::string inputTitle(int k) {
    startRow(L_INPUT_TITLE);
    text::putAt(FSV.TXTBUF, 17, k < 10 ? fmt::write("(I1)", {k}) : fmt::write("(I3)", {k}));
    const std::string& name = SER.SERNAM(at(k));
    if (name.rfind("I~", 0) == 0) {
        text::putAt(FSV.TXTBUF, 21, text::fixed(name.substr(0, 8) + " " + interventionDate(name), 21));
        text::putAt(FSV.TXTBUF, 42, typeWord(name.size() > 2 ? name[2] : ' '));
    } else {
        text::putAt(FSV.TXTBUF, 21, text::fixed(name, 21));
    }
    return row(LINE_WIDTH);
}

// The product of (1 - the coefficients' sum) over the kind-1 factors of
// series k, and each factor's own (1 - sum) in `each`.
double kindOneProduct(int k, std::vector<double>& each) {
    double product = 1.0;
    int pos = 0;
    each.clear();
    for (int f = 1; f <= MODTAB.NFAC(1, at(k)); ++f) {
        double sum = 0;
        for (int j = 1; j <= MODTAB.NCOF(at(f), at(k)); ++j) sum += MODTAB.COEF(at(++pos), at(k));
        each.push_back(1.0 - sum);
        product *= 1.0 - sum;
    }
    return product;
}

// Whether a kind-1 product divides the gain (the output's product is
// floored instead, an input's at its unit root is left out).
bool dividesGain(double product) { return std::fabs(product) > TINY_PRODUCT; }

struct WrittenConstant {
    double value = 0, se = 0;
    bool form = false;  // a form of its own: the gain is not 1
};

// The constant K = K2 x gain of the written form D(B)Y = K + ..., and its
// standard error by the delta method from the estimates' covariance: dK/dK2
// is the gain, dK/dc = K / (1 - sum) for a coefficient c of a factor that
// divides the gain. Without the covariance the gain is taken as known.
WrittenConstant writtenConstant() {
    const double gain = modelGain();
    WrittenConstant w{MODTAB.CONST * gain, MODTAB.CONSTSE * std::fabs(gain), true};
    if (std::fabs(gain - 1.0) <= TINY_PRODUCT) return {MODTAB.CONST, MODTAB.CONSTSE, false};
    const std::vector<double> cov = modelCovariance();
    if (cov.empty()) return w;
    std::vector<double> g = {gain};
    std::vector<double> each;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const bool divides = dividesGain(kindOneProduct(k, each));
        int pos = 0;
        for (int f = 1; f <= MODTAB.NFAC(1, at(k)) + MODTAB.NFAC(2, at(k)); ++f)
            for (int j = 1; j <= MODTAB.NCOF(at(f), at(k)); ++j, ++pos) {
                const bool kindOne = f <= MODTAB.NFAC(1, at(k));
                g.push_back(kindOne && divides ? w.value / each[at(f - 1)] : 0.0);
            }
    }
    const std::size_t np = g.size();
    if (cov.size() != np * np) return w;
    double v = 0;
    for (std::size_t i = 0; i < np; ++i)
        for (std::size_t j = 0; j < np; ++j) v += g[i] * cov[j * np + i] * g[j];
    if (v > 0 && std::isfinite(v)) w.se = std::sqrt(v);
    return w;
}

// The term lines of series k into out; npar and nfactor count on.
void seriesLines(int k, std::vector<std::string>& out, int& npar, int& nfactor, int df) {
    const bool output = k == SER.NSERIE;
    if (!output) {
        out.emplace_back();
        out.push_back(inputTitle(k));
        out.emplace_back();
    }
    const double power = MODTAB.XLAM(at(k));
    if (std::fabs(power - 1.0) > 0.00001) {
        startRow(output ? L_LAMBDA : L_INPUT_LAMBDA);
        putField(F_VALUE, {power});
        if (output) out.back() = row(LINE_WIDTH);  // over the blank line under the headings
        else out.push_back(row(LINE_WIDTH));
    }
    for (int d = 1; d <= MODTAB.NDIF(at(k)); ++d) {
        startRow(output ? L_DIFFERENCING : L_INPUT_DIFFERENCING);
        putField(F_LAG, {MODTAB.LDIF(at(d), at(k))});
        out.push_back(row(LINE_WIDTH));
    }
    // The constant of the equation's written form, with that form's error
    // and T: the estimated form's constant K2 times the gain. Where the two
    // differ the row names it K1, as the right-hand-side report does; the
    // model report's table holds K2.
    if (output && MODTAB.ICONST == 1) {
        startRow(L_CONSTANT);
        putField(F_NUMBER, {++npar});
        const WrittenConstant written = writtenConstant();
        if (written.form) text::putAt(FSV.TXTBUF, 14, " K1");
        putField(F_VALUE, {written.value});
        if (MODTAB.CONSTSE != 0.0) {
            putField(F_SE, {written.se});
            putPT(written.value, written.se, df);
            out.push_back(row(T_COLUMN + 8));
        } else {
            text::putAt(FSV.TXTBUF, 60, "NA");
            out.push_back(row(NA_END));
        }
    }
    const int lead = output ? 0 : FIN.ISHIFT(at(k));
    int pos = 0, factor = 0;
    for (int side = 1; side <= 2; ++side) {
        const int label = (output ? L_AR : L_DELTA) + side - 1;
        for (int f = 1; f <= MODTAB.NFAC(at(side), at(k)); ++f) {
            ++factor;
            ++nfactor;
            for (int j = 1; j <= MODTAB.NCOF(at(factor), at(k)); ++j) {
                ++pos;
                const double v = MODTAB.COEF(at(pos), at(k));
                const double se = shownError(MODTAB.COEFSE(at(pos), at(k)));
                startRow(label);
                if (j == 1) putField(F_FACTOR, {nfactor});
                else text::putAt(FSV.TXTBUF, 6, std::string(26, ' '));
                putField(F_NUMBER, {++npar});
                putField(F_LAG, {MODTAB.LAGS(at(pos), at(k)) - (side == 2 ? lead : 0)});
                putField(F_VALUE, {v});
                putField(F_SE, {se});
                putPT(v, se, df);
                out.push_back(row(T_COLUMN + 8));
            }
        }
    }
}

}  // namespace

double modelGain() {
    double gain = 1.0;
    std::vector<double> each;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const bool output = k == SER.NSERIE;
        double product = kindOneProduct(k, each);
        if (!dividesGain(product)) {
            if (!output) continue;  // an input at its unit root has no finite long-run effect
            product = FLOOR;
        }
        gain /= product;
    }
    return gain;
}

void PRTMOZ(int itag) {
    if (switchedOff()) return;
    Routine routine("PRTMOZ" + fmt::write("(I3.3)", {itag}));
    std::vector<std::string> out;
    out.push_back(text::fixed("VARIABLE NAME,LAG,COEFFICIENT,STD ERR,P VALUE,T VALUE", LINE_WIDTH));
    int line = templatePage(PAGE_MODEL);
    PRTS1T(6, 7, 1, 0, line);
    if (OPT.IPRSW(28) == 1) {
        out.emplace_back();
        out.push_back(tpl(L_TITLE1).substr(0, LINE_WIDTH));
        out.push_back(tpl(L_TITLE2).substr(0, LINE_WIDTH));
    }
    out.emplace_back();
    const int df = SER.NOB - MODTAB.NPMOD;
    int npar = 0, nfactor = 0;
    seriesLines(SER.NSERIE, out, npar, nfactor, df);
    for (int k = 1; k < SER.NSERIE; ++k) seriesLines(k, out, npar, nfactor, df);
    out.emplace_back();
    PST.CFSCAL = modelGain();
    if (!io::open(LU_EQUATION, "EQUATION.CSV")) return;
    for (const std::string& l : out) io::writeLine(LU_EQUATION, l);
    io::close(LU_EQUATION);
}

}  // namespace tamberly
