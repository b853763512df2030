/*
 * Tries one 0/1 day input at a time just before the output series, estimates the enlarged model
 * and saves it to slot 22 only if the input passes the t test. Each pass begins by restoring that
 * slot, so a rejected day vanishes with the next restore. Observations stand both in the columns
 * of XVAL and packed in ZRAW, and an insertion must keep the two in step. Once the search ends,
 * the retained-values file is rewritten to match the new series order.
 */
#include "engine/data/day_of_month.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/array1.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/deterministic_inputs.h"
#include "engine/data/generated_series.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/save_slots.h"

namespace tamberly {

namespace {

constexpr int LAST_DAY = 30;
constexpr int MOST_SERIES = 145;
constexpr double KEEP_T = 1.5;
constexpr double START = 0.2;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
double& value(int t, int k) { return SER.XVAL(at(t), at(k)); }
const std::string& outputName() { return SER.SERNAM(at(SER.NSERIE)); }

// The first day serial of the rows, from the output name's date.
int firstSerial() {
    // 0 means "no date" to the caller. For a name starting __010100 the day before is serial
    // 36525, so with NDROP 7 row 1 is dated 36533, 8 January 2000.
    const int before = dayBeforeStart(outputName(), SER.NPER);
    return before < 0 ? 0 : before + FIN.NDROP + 1;
}

// A new FIXED_DAYdd before the output, which moves up one place with its
// observations, name, type and model entries and loses its transform.
int insertDay(int day) {
    const int k = SER.NSERIE, out = k + 1;
    moveColumn(SER.XVAL, k, out);
    moveEntry(SER.SERNAM, k, out);
    moveEntry(SER.ITYP, k, out);
    moveEntry(SER.ISERNO, k, out);
    moveEquationEntries(k, out);
    // ZRAW holds NOB values per series end to end: with k = 3 and NOB = 100, elements 201-300 go
    // to 301-400. This must precede GENDAY1, which reloads the columns from ZRAW.
    for (int t = 1; t <= SER.NOB; ++t) SER.ZRAW(at(k * SER.NOB + t)) = SER.ZRAW(at((k - 1) * SER.NOB + t));
    MODTAB.XLAM(at(out)) = 1.0;
    FIN.ISHIFT(at(out)) = FIN.ISHIFT(at(k));
    FIN.ISHIFT(at(k)) = 0;
    SER.SERNAM(at(k)) = text::fixed(fmt::write("(A9,I2.2)", {"FIXED_DAY", day}), NAME_LENGTH);
    SER.ITYP(at(k)) = 1;
    SER.ISERNO(at(k)) = 0;
    setPlainRegressor(k, START);
    // The count must rise before GENDAY1 runs, because the date is read from the name of series
    // NSERIE. With the old count that would be the FIXED_DAY name, which carries no date, and
    // nothing would be filled.
    SER.NSERIE = out;
    SER.NINP = out - 1;
    GENDAY1(k);
    copyValuesToRaw();
    return k;
}

void estimate(int tag) {
    int nres = 0, np = 0, flag = 0;
    OPT.OPTINT(at(opt::ESTIMATION)) = 1;
    // Cleared so that a code left by an earlier trial is not carried into this estimation.
    IRETC = RC_OK;
    BJESET(0, nres, np, tag, flag);
}

// DATARET.123 anew: the old inputs' entries, the new day dummies' retained
// rows, then the output's entries. (An end-of-month input already has its
// entries among the old ones: writing them again would shift the output's.)
void rewriteRetained(int firstNew) {
    // firstNew is the output's place before the search; if the output still stands there, no day
    // was kept and the file is already right.
    if (firstNew >= SER.NSERIE || !fileExists("DATARET.123")) return;
    COPY("DATARET.123", "DATARET.TMP");
    std::vector<double> kept;
    int unit = openPoolFile("DATARET.TMP");
    if (unit == 0) return;
    for (double v = 0; io::readList(unit, {&v}) == fmt::ReadStatus::Ok;) kept.push_back(v);
    FILECL(unit, 0, 0);
    const int isnu = WDS.ISNU;
    // The output's values are the last ISNU in the file: of 9 values with ISNU 3, the first 6
    // belong to inputs and the new rows go in after them.
    const std::size_t outputEntries = std::min<std::size_t>(kept.size(), at(std::max(isnu, 0)));
    unit = openPoolFile("DATARET.123");
    if (unit == 0) return;
    const std::size_t inputEntries = kept.size() - outputEntries;
    io::writeReals(unit, kept.data(), static_cast<int>(inputEntries));
    for (int k = firstNew; k < SER.NSERIE; ++k) {
        for (int t = SER.NOB + 1; t <= SER.NOB + isnu; ++t) io::writeList(unit, {value(t, k)});
    }
    io::writeReals(unit, kept.data() + inputEntries, static_cast<int>(outputEntries));
    FILECL(unit, 0, 0);
}

bool searched() {
    NameDate date;
    return SER.NPER == 7 && nameDate(outputName(), date) && TRG.ITRIGGER(TRIG_NOFIXDAY) != 1 &&
           TRG.ITRIGGER(TRIG_2SEASON) != 1 && date.year2 <= 50;
}

}  // namespace

namespace {

void fillDay(int k, bool observationsFromRaw) {
    const int first = firstSerial();
    if (SER.NPER != 7 || first == 0) return;
    // The reload covers column k too, so it has to come before the rule values are written, or it
    // would overwrite them.
    if (observationsFromRaw)
        for (int j = 1; j <= SER.NSERIE; ++j)
            for (int t = 1; t <= SER.NOB; ++t) value(t, j) = SER.ZRAW(at((j - 1) * SER.NOB + t));
    RuleContext context = tableRuleContext();
    context.firstSerial = first;
    const int rows = std::min(SER.NOB + ENT.NF, XVAL_ROWS);
    std::vector<double> v;
    if (!ruleValues(SER.SERNAM(at(k)), rows, context, v)) return;
    for (int t = 1; t <= rows; ++t) value(t, k) = v[at(t - 1)];
}

}  // namespace

void GENDAY1(int k) { fillDay(k, true); }

void GENDAY2(int k) { fillDay(k, false); }

void GENDAY() {
    Routine r("GENDAY");
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    const int report = openPoolFile("TESTDAY.HTM");
    if (report == 0) return;
    io::writeLine(report, " IN GENDAY ");
    if (searched()) {
        io::writeLine(report, " IN GENDAY GO ");
        SAFE1(1, 21);
        // The first kept day takes the output's present place, so at the end the new inputs are
        // series firstNew to NSERIE - 1.
        const int firstNew = SER.NSERIE;
        const int reportUnit = FSV.LUOUT;
        const int iterations = OPT.OPTINT(at(opt::ITERATIONS));
        // Estimation output goes to the report during the search; the caller's unit is put back
        // before the report is closed.
        FSV.LUOUT = report;
        for (int day = 1; day <= LAST_DAY && SER.NSERIE <= MOST_SERIES; ++day) {
            SAFE1(2, 22);
            NPAZ(MODTAB.NPMOD, 114);
            // A trial needs NOB at least 6 above NPMOD and at least three free series places: with
            // NPMOD 20, 26 observations go on and 25 stop the search.
            if (SER.NOB - MODTAB.NPMOD < 6 || MAX_SERIES - SER.NSERIE <= 2) break;
            io::writeLine(report, "");
            std::string line(50, ' ');
            text::putAt(line, 1, " EVALUATING THE GENDAY ");
            text::putAt(line, 46, fmt::write("(I5)", {day}));
            io::writeLine(report, line);
            io::writeLine(report, "");
            const int k = insertDay(day);
            OPT.OPTINT(at(opt::ITERATIONS)) = 1;
            estimate(801);
            const double coef = MODTAB.COEF(1, at(k)), se = MODTAB.COEFSE(1, at(k));
            io::writeLine(report, fmt::listWrite({day, coef, se}));
            double t = 0;
            // A standard error near zero leaves t at 0, so the day is dropped without a division.
            // Otherwise 0.9 with error 0.5 gives 1.8 and is kept, while 0.6 gives 1.2 and is not.
            if (std::fabs(se) >= 1e-6) {
                io::writeLine(report, " COMPUTING ");
                t = std::fabs(coef / se);
            } else {
                io::writeLine(report, " CANT COMPUTE ");
            }
            if (t > KEEP_T) SAFE1(1, 22);
        }
        // The last trial's day goes when it was not kept.
        SAFE1(2, 22);
        MODTAB.XLAM(at(SER.NSERIE)) = 1.0;
        estimate(802);
        IRETC = RC_OK;
        SAFE1(1, 23);
        for (int k = 1; k <= SER.NSERIE; ++k) {
            double mean = 0, ss = 0, var = 0;
            SSVAR(SER.XVAL.column(at(k)), 1, SER.NOB, SER.NOB - 1, mean, ss, var);
            io::writeLine(report, fmt::listWrite({k, var}));
        }
        IRETC = RC_OK;
        FSV.LUOUT = reportUnit;
        // The trials ran with an iteration limit of 1; later estimations need the caller's own
        // limit again.
        OPT.OPTINT(at(opt::ITERATIONS)) = iterations;
        rewriteRetained(firstNew);
    }
    FILECL(report, TRG.ISNOOP == 1 ? 0 : 1, 0);
}

}  // namespace tamberly
