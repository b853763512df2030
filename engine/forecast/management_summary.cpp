// MAKEMGTA: VERBAL.TXT.
#include "engine/forecast/management_summary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

constexpr int WIDTH = 76;
// Serves around both 1 and 0: a power of 0.95 counts as no transformation and 0.05 as logarithms.
constexpr double UNTRANSFORMED = 0.1;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// One record of VERBAL.TXT being built by column.
class Sentence {
public:
    // Starts as all blanks, so columns that no chunk covers print as spaces.
    explicit Sentence(int width) : width_(static_cast<std::size_t>(width)), line_(width_, ' ') {}
    // Columns count from 1 and a later chunk overwrites an earlier one, which the sentences below
    // use to swap words. Returning the object allows chained calls.
    Sentence& put(int col, std::string_view chunk) {
        text::putAt(line_, static_cast<std::size_t>(col), chunk);
        return *this;
    }
    // The record is its width: what runs past it does not appear.
    std::string text() const { return line_.substr(0, width_); }

private:
    std::size_t width_;
    std::string line_;
};

// Writes records to a unit it does not own: MAKEMGTA opens the unit before and closes it after.
class Summary {
public:
    explicit Summary(int unit) : unit_(unit) {}
    // Plain text is padded or cut to the width, so a sentence that may run past 76 columns needs a
    // wider one passed in.
    void line(const std::string& s, int width = WIDTH) { io::writeLine(unit_, text::fixed(s, at(width))); }
    void line(const Sentence& s) { io::writeLine(unit_, s.text()); }
    void blank() { io::writeLine(unit_, " "); }

private:
    int unit_;
};

const std::string& inputName(int i) { return SER.SERNAM(at(i)); }
// The second character marks an intervention and the third gives its kind, tested below as P, L, S
// or T.
bool isIntervention(const std::string& n) { return n.size() > 1 && n[1] == '~'; }
double coef(int q, int i) { return MODTAB.COEF(at(q), at(i)); }
bool untransformed() { return std::fabs(MODTAB.XLAM(at(SER.NSERIE)) - 1.0) <= UNTRANSFORMED; }

// The words that put a figure of the model on its scale: none for the
// output's own, " in logs" or the power's scale otherwise.
std::string scaleWords() {
    // A power of 0.5 gives " on the scale of Y**0.5", 0.05 gives " in logs" and 0.95 nothing.
    // Callers add the length of these words to their record width, since Sentence would otherwise
    // cut them off.
    const double power = MODTAB.XLAM(at(SER.NSERIE));
    if (untransformed()) return {};
    if (std::fabs(power) <= UNTRANSFORMED) return " in logs";
    return " on the scale of Y**" + text::trim(fmt::write("(F4.1)", {power}));
}

// The output's model holds a differencing factor: a level shift in it moves
// the series off the path the model would take, not one mean from another.
bool differencedOutput() { return MODTAB.NDIF(at(SER.NSERIE)) > 0; }

// The date text of the model's period p, counted from the start as handed in.
std::string dateText(int p) {
    // Fixed at nine columns so that the text after it keeps its place: period 3 of 2004 in monthly
    // data reads "2004/ 3" and two blanks, and yearly data shows the year alone.
    int year = 0, period = 0;
    dateOfObservationInUse(p, year, period);
    std::string d(9, ' ');
    text::putAt(d, 1, fmt::write("(I4.4)", {year}));
    if (SER.NPER != 1) text::putAt(d, 5, "/" + fmt::write("(I2)", {period}));
    return d;
}

// Differs from dateText in giving the period four columns, which fills all nine: "2004/   3".
std::string levelDateText(int p) {
    int year = 0, period = 0;
    dateOfObservationInUse(p, year, period);
    std::string d(9, ' ');
    text::putAt(d, 1, fmt::write("(I4)", {year}));
    if (SER.NPER != 1) text::putAt(d, 5, "/" + fmt::write("(I4)", {period}));
    return d;
}

// Month/day/year of period p of a daily series named "__...", else empty.
std::string calendarText(int p, const std::string& name) {
    // The result is placed last in the sentences that use it, so an empty one leaves only blanks
    // at the end of the record.
    if (SER.NPER != 7 || name.rfind("__", 0) != 0) return {};
    int month = 0, day = 0, year = 0;
    FINDDATE(dayOfObservationInUse(p), month, day, year);
    return fmt::write("(I2,A1,I2,A1,I4)", {month, std::string("/"), day, std::string("/"), year});
}

std::string outputValue(int t) {
    // ZRAW holds the series end to end, NOB values each, with the output last: for 3 series of 100
    // observations, period 5 is element 205. Periods after NOB come from the forecast rows of
    // XVAL.
    const double y = t <= SER.NOB ? SER.ZRAW(at((SER.NSERIE - 1) * SER.NOB + t)) : SER.XVAL(at(t), at(SER.NSERIE));
    return fmt::write("(1G13.6)", {y});
}

void heading(Summary& out, const std::string& name) {
    int mode = 1;
    NOW1(mode);
    // Copied before the second call, because both calls leave their text in the same FSV.TSTAMP.
    const std::string time = FSV.TSTAMP;
    mode = 2;
    NOW1(mode);
    const std::string date = FSV.TSTAMP;
    // Padding each stamp to 26 characters makes the cut of characters 9 to 26 valid even for a
    // short one.
    out.line(" Management Summary for Series " + name + text::fixed(date, 26).substr(8, 18) +
                 text::fixed(time, 26).substr(8, 18),
             78);
    out.blank();
    out.line(RPT.VERTXT, 30);
    out.blank();
    out.line(Sentence(41).put(1, " The R-Squared for the model is = ").put(35, fmt::write("(F5.3)", {FIN.RSQEQ})).put(40, " ."));
    out.blank();
    // The figure fills columns 28 to 40, so without scale words the record ends right behind it;
    // with them it grows by their length.
    out.line(Sentence(40 + static_cast<int>(scaleWords().size()))
                 .put(1, " The MSE for the model is =")
                 .put(28, fmt::write("(1G13.6)", {FIT.resvar}))
                 .put(41, scaleWords()));
    out.blank();
}

// Reports the time trends as a group, since what is said of one depends on where the next begins.
// Without any, nothing is written, not even a blank line.
void localTrends(Summary& out) {
    std::vector<int> start, series;
    for (int i = 1; i < SER.NSERIE; ++i)
        if (inputName(i).compare(1, 2, "~T") == 0) {
            start.push_back(interventionObservation(inputName(i)));
            series.push_back(i);
        }
    const std::size_t m = start.size();
    if (m == 0) return;
    if (m == 1) {
        out.line(Sentence(71 + static_cast<int>(scaleWords().size()))
                     .put(1, " There is one time trend in the series starting at ")
                     .put(52, dateText(start[0]))
                     .put(62, numberField(coef(1, series[0]), 10, 3))
                     .put(72, scaleWords()));
        out.blank();
        return;
    }
    out.line(Sentence(78)
                 .put(1, " There are ")
                 .put(12, fmt::write("(I2)", {static_cast<int>(m)}))
                 .put(14, " distinctly different time trends in the series"));
    // Each trend lasts until the observation before the next one starts, and the first is
    // stretched back to period 1. Starts at 10, 40 and 75 with 100 observations give 1-39, 40-74
    // and 75-100. The starts are used in the order of the inputs and are not sorted here, so the
    // spans depend on that order being the order in time.
    for (std::size_t k = 0; k < m; ++k) {
        const int from = k == 0 ? 1 : start[k];
        const int to = k + 1 < m ? start[k + 1] - 1 : SER.NOB;
        out.line(Sentence(64 + static_cast<int>(scaleWords().size()))
                     .put(1, " The time trend for period ")
                     .put(28, dateText(from))
                     .put(37, " to ")
                     .put(41, dateText(to))
                     .put(50, " was ")
                     .put(55, numberField(coef(1, series[k]), 10, 3))
                     .put(65, scaleWords()));
    }
    out.blank();
}

void interventionsAndVariance(Summary& out, const std::string& name) {
    // Each of the two statements writes exactly one record in every case, a blank one when there
    // is nothing to say, so the number of records here does not depend on the model.
    bool any = false;
    for (int i = 1; i < SER.NSERIE; ++i) any = any || isIntervention(inputName(i));
    if (any) out.line(" " + name + " has intervention variables thus the solution is robust.");
    else if (OPT.OPTINT(opt::SUFF_DETERMINISTIC) == 1) out.line(" " + name + " appears to be free of intervention variables.");
    else out.line("");
    out.blank();
    // Constant variance is claimed only when IGLS is 1; otherwise the record stays blank.
    if (VCH.IGLS == 1 && VCH.NVCHG != 0) out.line(" " + name + " has non-constant variance thus weighted estimation was employed.", 78);
    else if (VCH.IGLS == 1) out.line(" " + name + " has constant variance over time.", 78);
    else out.line("", 78);
    out.blank();
}

// A level shift of c from period t in a differenced model: the values from
// t on lie above or below the model's path of the values before them.
void levelShiftOffThePath(Summary& out, double c, int t, const std::string& calendar) {
    // With 100 observations and a shift at 61, the counts are the last 40 and the first 60 values.
    // A negative coefficient puts the later values below the path.
    out.line(Sentence(WIDTH)
                 .put(1, " The last ")
                 .put(11, fmt::write("(I5)", {SER.NOB - t + 1}))
                 .put(16, " values have been found to lie ")
                 .put(47, c < 0 ? "below" : "above"));
    out.line(Sentence(WIDTH)
                 .put(1, " the path the model takes from the first ")
                 .put(42, fmt::write("(I5)", {t - 1}))
                 .put(47, " values."));
    // The size is given on the model's scale and the words say which, so this sentence also stands
    // for a transformed output.
    out.line(Sentence(78 + static_cast<int>(scaleWords().size()))
                 .put(1, " The shift in the level is")
                 .put(54, numberField(c, 25, 10))
                 .put(79, scaleWords()));
    out.line(Sentence(93)
                 .put(1, " This implies that there is a level shift starting at")
                 .put(73, levelDateText(t))
                 .put(82, " .")
                 .put(83, calendar));
    out.blank();
}

// Called from periodByPeriod when its loop reaches the intervention's own period t. The sign of
// the first coefficient chooses the wording and the third character of the name chooses the
// sentences.
void interventionSentences(Summary& out, int i, int t, const std::string& name) {
    const std::string& n = inputName(i);
    const double c = coef(1, i);
    const std::string calendar = calendarText(t, name);
    switch (n[2]) {
        case 'P':
            out.line(Sentence(80)
                         .put(1, " An unusually ")
                         .put(15, c > 0 ? "high" : " low")
                         .put(19, " value (")
                         .put(27, outputValue(t))
                         .put(41, ") was detected at ")
                         .put(59, dateText(t))
                         .put(68, calendar));
            out.blank();
            // Under a transformation the coefficient is not an amount in the output's units, so
            // this sentence is left out.
            if (untransformed()) {
                Sentence s(57);
                s.put(1, " This implies a  reduction of ");
                // Covers "a  reduction" exactly, twelve characters from column 15, which is why
                // that text has two blanks.
                if (c > 0) s.put(15, "an increment");
                out.line(s.put(31, fmt::write("(1G13.6)", {c})).put(45, " at ").put(49, dateText(t)));
                out.blank();
            }
            break;
        case 'L': {
            // In a differenced model the coefficient is not the gap between two means, so the
            // wording about means is replaced as a whole.
            if (differencedOutput()) {
                levelShiftOffThePath(out, c, t, calendar);
                break;
            }
            out.line(Sentence(WIDTH)
                         .put(1, " The mean of the first ")
                         .put(24, fmt::write("(I5)", {t - 1}))
                         .put(29, " values has been found to be significantly"));
            Sentence last(WIDTH);
            last.put(1, " less than the mean of the last ");
            // The default "less" fits an upward shift, where the first values have the lower mean;
            // a negative coefficient overwrites those four columns.
            if (c < 0) last.put(2, "more");
            out.line(last.put(33, fmt::write("(I5)", {SER.NOB - t + 1})).put(38, " values."));
            // Only without a transformation is the coefficient a difference in the output's own
            // units, so otherwise just the direction and the date are given.
            if (untransformed())
                out.line(Sentence(78)
                             .put(1, " The difference between the two means(intercepts) is")
                             .put(54, numberField(c, 25, 10)));
            out.line(Sentence(93)
                         .put(1, " This implies that there is a level shift in the intercept starting at")
                         .put(73, levelDateText(t))
                         .put(82, " .")
                         .put(83, calendar));
            out.blank();
            break;
        }
        case 'S': {
            // The size on the model's scale, said where it is not the output's.
            const int shift = static_cast<int>(scaleWords().size());
            out.line(Sentence(90 + shift)
                         .put(1, " A ")
                         .put(4, c > 0 ? "high" : " low")
                         .put(8, " set of seasonal values, (")
                         .put(34, numberField(c, 18, 4))
                         .put(53, ")" + scaleWords())
                         .put(54 + shift, ", starting at")
                         .put(69 + shift, dateText(t))
                         .put(80 + shift, calendar));
            out.blank();
            break;
        }
        // Time trends end here without a sentence because localTrends has already reported them.
        default:
            break;
    }
}

void inputSentences(Summary& out, int i) {
    const std::string x = text::trimRight(inputName(i));
    // An input named TIME... is described by its first coefficient as a trend per period, and the
    // lag sentences further down are skipped for it.
    const bool time = x.rfind("TIME", 0) == 0;
    out.line(" We have an input or causative series:" + x + ".");
    if (time) {
        out.blank();
        out.line(Sentence(59)
                     .put(1, " Thus we have a determistic trend of ")
                     .put(38, numberField(coef(1, i), 10, 3))
                     .put(48, " per period."));
        out.blank();
    }
    // g is the factor whose coefficients are listed by lag and o the number of coefficients stored
    // ahead of them. Without a dynamic factor the list starts at coefficient 1.
    int g = 1, o = 0;
    if (MODTAB.NFAC(1, at(i)) > 0) {
        out.blank();
        out.line(Sentence(64)
                     .put(1, " The relationship has a dynamic effect with value    =")
                     .put(55, numberField(coef(1, i), 10, 3)));
        out.blank();
        // With one dynamic factor of two coefficients, g becomes 2 and o becomes 2, so the lag
        // sentences begin at the third coefficient.
        g = MODTAB.NFAC(1, at(i)) + 1;
        o = MODTAB.NCOF(1, at(i));
    }
    const int lead = FIN.ISHIFT(at(i));
    const int ncoef = MODTAB.NCOF(at(g), at(i));
    for (int j = 1; j <= ncoef; ++j) {
        const int q = o + j;
        const int lag = MODTAB.LAGS(at(q), at(i));
        double w = coef(q, i);
        int k = lag;
        if (lead <= 0) {
            // Coefficients at a positive lag are shown with the sign reversed, except when there
            // is just one. Lags 0 and 1 with coefficients 2.0 and -0.5 are reported as 2.0 and
            // 0.5.
            if (lag > 0 && ncoef > 1) w = -w;
        } else {
            k = lag - lead;
            // With a lead, the first coefficient keeps its sign and later ones change it only past
            // the current period: lead 2 with lags 0, 1 and 3 gives k of -2, -1 and 1, and only
            // the last is reversed.
            if (j > 1 && k > 0 && ncoef > 1) w = -w;
        }
        if (time) continue;
        out.line(Sentence(WIDTH)
                     .put(1, " The relationship has a ")
                     .put(25, lag - lead < 0 ? "lead" : " lag")
                     .put(29, " of ")
                     .put(33, fmt::write("(I2)", {k}))
                     .put(35, " period with value =")
                     .put(55, numberField(w, 25, 10)));
        out.blank();
    }
}

// Tells the interventions and variance changes in order of time instead of order of input: each
// period is visited and whatever starts there is written. Ordinary inputs have no starting period
// and are all described at period 1.
void periodByPeriod(Summary& out, const std::string& name) {
    // Each intervention's observation, read from its name once rather than at every period.
    std::vector<int> onset(static_cast<std::size_t>(std::max(SER.NSERIE, 1)), 0);
    // Other inputs keep an onset of 0, which no period matches.
    for (int i = 1; i < SER.NSERIE; ++i)
        if (isIntervention(inputName(i))) onset[static_cast<std::size_t>(i)] = interventionObservation(inputName(i));
    bool dummiesSaid = false;
    // The loop runs through the forecast periods too, so an intervention that starts after the
    // last observation is still reported.
    for (int t = 1; t <= SER.NOB + ENT.NF; ++t) {
        for (int i = 1; i < SER.NSERIE; ++i) {
            const std::string& n = inputName(i);
            if (n.rfind("FIXED_EFF", 0) == 0) {
                // The flag keeps this to one sentence however many of these inputs the model has.
                if (!dummiesSaid) {
                    out.line(" The model contains SEASONAL DETERMINISTIC DUMMY VARIABLES.");
                    out.blank();
                    dummiesSaid = true;
                }
            } else if (isIntervention(n)) {
                if (onset[static_cast<std::size_t>(i)] == t) interventionSentences(out, i, t, name);
            } else if (t == 1) {
                inputSentences(out, i);
            }
        }
        for (int v = 1; v <= VCH.NVCHG; ++v) {
            // The sign carries the direction and the size the period: -40 announces a non-volatile
            // stretch from period 40, and 40 a volatile one.
            const int point = VCH.IVCHG(at(v));
            if (std::abs(point) != t) continue;
            out.line(Sentence(WIDTH)
                         .put(1, " An unusually ")
                         .put(15, point < 0 ? "non-" : "    ")
                         .put(19, " volatile period started at ")
                         .put(47, dateText(t)));  // after the text's closing blank
            out.blank();
        }
    }
}

void stochasticTrend(Summary& out, const std::string& name) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (inputName(i).size() > 2 && inputName(i)[2] == 'T') return;
    const int nserie = SER.NSERIE;
    if (MODTAB.NDIF(at(nserie)) == 0) {
        out.line(" " + name + " has no identifiable stochastic trend.");
        out.blank();
        return;
    }
    for (int j = 1; j <= MODTAB.NDIF(at(nserie)); ++j) {
        // A factor counts as seasonal when its lag equals the periods per year. Monthly data
        // differenced at lags 1 and 12 gives both sentences, and yearly data never gives the
        // seasonal one.
        const bool seasonal = MODTAB.LDIF(at(j), at(nserie)) == SER.NPER && SER.NPER != 1;
        out.line(" " + name + " is strongly dependent on last " + (seasonal ? "seasonal value." : "value."));
        out.blank();
    }
    // Reached only for a differenced output, where a constant acts as a drift per period; its sign
    // gives the direction.
    if (MODTAB.ICONST == 1)
        out.line(" " + name + (MODTAB.CONST < 0 ? " is downward trending." : " is upwards trending."));
    else
        out.line(" " + name + " does not appear to have a significant drift.");
    out.blank();
}

void memory(Summary& out, const std::string& name) {
    // The two counts are treated independently, so a model with both kinds of factor gets both
    // pairs of sentences, and the closing one needs both counts to be zero.
    const int ar = MODTAB.NFAC(1, at(SER.NSERIE)), ma = MODTAB.NFAC(2, at(SER.NSERIE));
    if (ar > 0) {
        out.line(" " + name + " has long term memory structure in terms of shocks(innovations).");
        out.blank();
        out.line(" " + name + " has short term memory structure in terms of observations.");
        out.blank();
    }
    if (ma > 0) {
        out.blank();
        out.line(" " + name + " has short term memory structure in terms of shocks(innovations).");
        out.blank();
        out.line(" " + name + " has long term memory structure in terms of observations.");
        out.blank();
    }
    if (ar == 0 && ma == 0) {
        out.line(" " + name + " has no additional memory structure.");
        out.blank();
    }
}

// "the level shift", "the level shifts and time trend", ... of the model's
// interventions of those kinds; empty without any.
std::string changeTerms() {
    int shifts = 0, trends = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& n = inputName(i);
        // The length test must come before the third character is read below.
        if (!isIntervention(n) || n.size() < 3) continue;
        shifts += n[2] == 'L' ? 1 : 0;
        trends += n[2] == 'T' ? 1 : 0;
    }
    // The plural is set for each kind by itself, so one shift and three trends give "the level
    // shift and time trends".
    const auto kind = [](int count, const char* what) { return std::string(what) + (count > 1 ? "s" : ""); };
    if (shifts > 0 && trends > 0) return "the " + kind(shifts, "level shift") + " and " + kind(trends, "time trend");
    if (shifts > 0) return "the " + kind(shifts, "level shift");
    if (trends > 0) return "the " + kind(trends, "time trend");
    return {};
}

void changesAndPower(Summary& out, const std::string& name) {
    const std::string changes = changeTerms();
    // An IOBSBEG of 1 is read as no change having cut off the start of the data; the changes
    // already described above are then named as exceptions, so the summary does not contradict
    // itself.
    if (MLP.IOBSBEG == 1 && !changes.empty()) {
        // A level shift or local trend is itself a change of the model.
        const std::string sentence =
            " " + name + " appears to be free of model and/or parameter changes other than " + changes + " above.";
        // The sentence grows with the series name and the list of changes, so the width follows
        // it; the usual 76 columns would cut its end.
        out.line(sentence, std::max(WIDTH, static_cast<int>(sentence.size())));
        out.blank();
    } else if (MLP.IOBSBEG == 1) {
        out.line(" " + name + " appears to be free of model and/or parameter changes.");
        out.blank();
    } else {
        // Period 1 is the first observation in use, so its date is given as the point of change,
        // and NOB in the next sentence counts the observations kept from there.
        out.line(" " + name + " appears to have model and/or parameter changes at " +
                 text::trimRight(dateText(1)) + ".");
        out.blank();
        out.line(Sentence(69)
                     .put(1, " thus VELTRIX used the last ")
                     .put(29, fmt::write("(BN,I4)", {SER.NOB}))
                     .put(33, " observations to fine tune the model."));
        out.blank();
    }
    const double power = MODTAB.XLAM(at(SER.NSERIE));
    // Uses the same tolerance as scaleWords, so this statement agrees with the scale named beside
    // the figures above.
    if (std::fabs(power - 1.0) > UNTRANSFORMED) {
        Sentence s(WIDTH);
        s.put(1, " A power transformation of ").put(28, fmt::write("(F4.1)", {power})).put(32, " was used. ");
        if (std::fabs(power) <= UNTRANSFORMED) s.put(44, " (LOGS)");
        out.line(s);
    } else {
        out.line(" No power transformation was used. ");
    }
    out.blank();
}

// Appends the text of BREAKOUT.TXT when it exists. The note on the scale comes first because the
// copied figures carry no scale words added here.
void breakoutLines(Summary& out) {
    if (!fileExists("BREAKOUT.TXT")) return;
    if (!untransformed()) {
        out.line(" The partition of the predicted values below is" + scaleWords() + ".");
        out.blank();
    }
    int unit = 0;
    FIOGTU(unit);
    // A unit of 0 means none was obtained; the summary then ends without the copied records.
    if (unit == 0) return;
    SESAME(unit, "BREAKOUT.TXT");
    std::string record;
    while (io::isConnected(unit) && io::readLine(unit, record)) out.line(record, 80);
    FILECL(unit, 0, 99999);
}

}  // namespace

// Writes the sections in a fixed order on a single unit held open throughout; breakoutLines takes
// a second unit meanwhile. The triggers are tested before anything is opened, so a suppressed run
// leaves VERBAL.TXT untouched.
void MAKEMGTA() {
    if (TRG.ITRIGGER(TRIG_NOAUX) == 1 || TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    Routine routine("MAKEMGTA");
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "VERBAL.TXT");
    if (!io::isConnected(unit)) return;  // the open has reported its failure
    const std::string& full = SER.SERNAM(at(SER.NSERIE));
    // Cut once here and passed on, so that the sentences do not carry the padding of the
    // fixed-width name.
    const std::string name = full.substr(0, at(STREND(full, NAME_LENGTH)));
    Summary out(unit);
    heading(out, name);
    localTrends(out);
    interventionsAndVariance(out, name);
    periodByPeriod(out, name);
    stochasticTrend(out, name);
    memory(out, name);
    changesAndPower(out, name);
    breakoutLines(out);
    FILECL(unit, 0, 70100);
}

}  // namespace tamberly
