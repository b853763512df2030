/*
 * Adds dummies for the positions of one or two nested seasonal cycles to the series table. THEXMAT
 * lets settleLevels reconcile the periods in SEA with the trigger switches, drops levels the data
 * are too short for, builds the columns and commits them through addGeneratedSeries. Products of
 * dummies and the removal of unwanted weeks then work on the enlarged table. SEA and the switches
 * are shared state that a run changes, so a later call starts from the settled values.
 */
#include "engine/data/fixed_effects.h"

#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/data/day_serial.h"
#include "engine/data/deterministic_inputs.h"
#include "engine/data/fixed_effect_interactions.h"
#include "engine/data/makefdat.h"
#include "engine/data/series_table.h"
#include "engine/core/text.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/delse.h"

namespace tamberly {

SeasonalStructure SEA;

namespace {

bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
void setSwitch(int slot, bool on) { TRG.ITRIGGER(static_cast<std::size_t>(slot)) = on ? 1 : 0; }

int& seas(int i) { return SEA.ISEAS(static_cast<std::size_t>(i)); }

// Holiday inputs that make a week-of-year level superfluous.
bool isKnownHoliday(const std::string& name) {
    static const char* const kLong[] = {"M_CHRISTMAS",   "M_CINCODEMAYO",  "M_EASTER",       "M_FATHERSDAY",
                                        "M_HALLOWEEN",   "M_JULY4TH",      "M_LABORDAY",     "M_MARTINLKING",
                                        "M_MEMORIALDAY", "M_MOTHERSDAY",   "M_NEWYEARS",     "M_PRESIDENTSDA",
                                        "M_STPATRICKS",  "M_STVALENTINES", "M_THANKSGIVING", "M_VETERANSDAY"};
    static const char* const kMove[] = {"MOVE_NYD", "MOVE_MLK", "MOVE_PRES", "MOVE_MDAY", "MOVE_MEM",  "MOVE_4TH",
                                        "MOVE_LABO", "MOVE_COLU", "MOVE_VET", "MOVE_TKS", "MOVE_XMAS"};
    // Names are compared over fixed widths, so trailing blanks don't matter, and the second list
    // matches on nine columns.
    const std::string padded = text::fixed(name, 14);
    for (const char* h : kLong)
        if (padded == text::fixed(h, 14)) return true;
    for (const char* h : kMove)
        if (text::fixed(name, 9) == text::fixed(h, 9)) return true;
    return false;
}

// Steps 1-7: the levels requested, false when nothing is to be added.
bool settleLevels() {
    if ((SEA.NSEAS == 1 && (seas(1) == 5 || seas(1) == 7 || seas(1) == 52)) ||
        (SER.NPER != 5 && SER.NPER != 7 && SER.NPER != 52))
        setSwitch(TRIG_PARTWEEK, false);
    if (isOn(TRIG_2SEASON)) {
        int first = seas(1);
        readTriggerValue("2SEASON.ZMT", first);
        seas(1) = first;
        seas(2) = SER.NPER;
        SEA.NSEAS = 2;
        setSwitch(TRIG_PARTWEEK, false);
        setSwitch(TRIG_NOWEEKLY, true);
    }
    if (seas(2) == 0) SEA.NSEAS = std::min(SEA.NSEAS, 1);
    // A level of period s adds s - 1 dummies. With 3 series and periods 52 and 7 the table would
    // reach 3 + 59 - 2 = 60.
    if (SER.NSERIE + seas(1) + seas(2) - SEA.NSEAS > MAX_SERIES) {
        logLine(" BYE 1 ");
        return false;
    }
    if (SEA.NSEAS == 1 && ((seas(1) == 7 && isOn(TRIG_NODAY)) || (seas(1) == 52 && isOn(TRIG_NOWEEKLY)))) {
        logLine(" BYE 2 ");
        return false;
    }
    if (SEA.NSEAS == 2) {
        if (seas(1) == 7 && seas(2) == 52 && isOn(TRIG_NODAY)) {
            seas(1) = 52;
            SEA.NSEAS = 1;
        } else if (seas(1) == 52 && seas(2) == 7 && isOn(TRIG_NOWEEKLY)) {
            seas(1) = 7;
            SEA.NSEAS = 1;
        } else if (seas(1) == 7 && seas(2) == 52 && isOn(TRIG_NOWEEKLY)) {
            SEA.NSEAS = 1;
        }
    }
    if (SER.NSERIE > 1 && (OPT.OPTINT(opt::FIXUP) == 0 || SER.NPER == 52)) {
        bool holiday = false;
        for (int k = 1; k < SER.NSERIE; ++k)
            if (SER.ITYP(static_cast<std::size_t>(k)) == 3 && isKnownHoliday(SER.SERNAM(static_cast<std::size_t>(k))))
                holiday = true;
        // A known holiday input drops a leading level of period 52 when a second period can take
        // its place; if a single level was requested, nothing is added at all.
        if (holiday && seas(1) == 52 && seas(2) > 0) {
            if (SEA.NSEAS == 1) return false;
            SEA.NSEAS = 1;
            seas(1) = seas(2);
        } else if (!holiday) {
            SEA.NSEAS = seas(2) > 0 ? 2 : seas(1) > 0 ? 1 : SEA.NSEAS;
        }
    }
    if (isOn(TRIG_NODAY) && !isOn(TRIG_2SEASON)) {
        if (SEA.NSEAS == 1 && (seas(1) == 5 || seas(1) == 7)) SEA.NSEAS = 0;
        if (SEA.NSEAS == 2 && (seas(2) == 5 || seas(2) == 7)) SEA.NSEAS = 1;
    }
    if (SER.NPER > 60) SEA.NSEAS = std::min(SEA.NSEAS, 1);
    return SEA.NSEAS > 0;
}

// Step 19: with PARTWEEK.ZMT only the week dummies of a window of five weeks stay.
void reduceWeeks() {
    logLine(" LOOK AT REDUCING UNWANTED WEEKS ");
    NameDate date;
    // The window is placed by the date in the output's name; without one no week is removed.
    if (!isOn(TRIG_PARTWEEK) || !nameDate(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), date)) return;
    static constexpr int kBaseWeek[12] = {47, 43, 39, 35, 30, 26, 22, 18, 13, 9, 5, 1};
    if (date.month < 1 || date.month > 12) return;
    // Days 1 to 7 give position 1, days 8 to 14 give 2. For 15 March the position is 3 and w0 = 39
    // + 3 - 1 = 41, so weeks 41 to 45 stay.
    const int position = date.day / 7 + (date.day % 7 == 0 ? 1 : 0);
    const int w0 = kBaseWeek[date.month - 1] + position - 1;
    // Counting down, so that removing series k leaves the numbers of those still to be visited
    // unchanged.
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        int week = 0;
        if (!name.starts_with("FIXED_EFF") || name.compare(14, 2, "52") != 0) continue;
        if (fmt::read("(I2)", name.substr(12, 2), {&week}) != fmt::ReadStatus::Ok) continue;
        if (week >= w0 && week <= w0 + 4) continue;
        DELSE(k, nullptr, 0, 564);
        if (IRETC != RC_OK) return;
    }
}

}  // namespace

// The digits after the prefix keep a fixed width of five. Level 1, k = 1, s = 52 gives 10152; k =
// 120 with s = 365 gives 12099, the period being capped at 99.
std::string fixedEffectName(int level, int k, int s) {
    // A number above 99 takes the level's column too.
    const std::string number = k > 99 ? fmt::write("(I3)", {k}) : fmt::write("(I1,I2.2)", {level, k});
    return "FIXED_EFF_N" + number + fmt::write("(I2.2)", {std::min(s, 99)});
}

std::vector<GeneratedSeries> fixedEffectSeries(int s1, int s2, int nrows) {
    std::vector<GeneratedSeries> out;
    const int inner = s2 > 0 ? s2 : 0;
    for (int level = 1; level <= (s2 > 0 ? 2 : 1); ++level) {
        const int s = level == 1 ? s1 : s2;
        // Position s gets no dummy: with one for every position they would add up to the constant
        // column, and the fit would be singular. Periods 52 and 7 give 51 + 6 = 57 series, outer
        // level first, an order addInteractions relies on.
        for (int k = 1; k < s; ++k) {
            GeneratedSeries g{fixedEffectName(level, k, s), 1, std::vector<double>(static_cast<std::size_t>(nrows)), 0.01};
            for (int t = 1; t <= nrows; ++t) g.values[static_cast<std::size_t>(t - 1)] = fixedEffect(level, k, s, inner, t);
            out.push_back(std::move(g));
        }
    }
    return out;
}

void THEXMAT() {
    Routine r("THEXMAT");
    if (!settleLevels()) return;
    IRIDA("DATAYOU.TMP");
    // Whatever code IRIDA leaves is discarded, so that the IRETC tests below see the later steps
    // alone.
    IRETC = RC_OK;
    if (isOn(TRIG_PARTWEEK)) {
        SEA.NSEAS = 2;
        seas(1) = 52;
        seas(2) = 7;
        setSwitch(TRIG_NOWEEKLY, false);
    }
    // Levels in use: each needs a whole cycle of itself within the previous one.
    std::vector<int> used;
    // With 300 observations and periods 52 and 7, 300 / 52 = 5 passes, but 300 / 364 = 0 leaves
    // the second level out, and the test after the loop then ends the run with nothing added.
    int previous = 1;
    for (int i = 1; i <= SEA.NSEAS; ++i) {
        if (seas(i) > 0 && SER.NOB / (seas(i) * previous) >= 1) used.push_back(seas(i));
        previous = seas(i);
    }
    const int levels = static_cast<int>(used.size());
    // Two levels requested but one in use would leave the block rule without its period.
    if (levels == 0 || (SEA.NSEAS == 2 && levels == 1) || SER.NSERIE + levels >= 144 || levels * SER.NSERIE >= 149)
        return;
    const int s1 = used[0], s2 = levels == 2 ? used[1] : 0;
    const int old = SER.NSERIE;
    const std::vector<GeneratedSeries> dummies = fixedEffectSeries(s1, s2, generatedRows());
    // The old inputs are reset while old still counts them; the output is reset after the
    // insertion, because restartOutputWithConstant finds it at SER.NSERIE.
    restartInputsAsRegressors(old, true);
    addGeneratedSeries(dummies, 2121);
    if (IRETC != RC_OK) return;
    restartOutputWithConstant();
    for (int k = 1; k <= SER.NSERIE; ++k) {
        double mean = 0, ss = 0, var = 0;
        SSVAR(SER.XVAL.column(static_cast<std::size_t>(k)), 1, SER.NOB, SER.NOB, mean, ss, var);
        logLine(fmt::listWrite({k, mean, var}));
    }
    const int monthEffects = inputNamed("MONTH_EFF");
    NameDate date;
    // A single level needs month dummies to multiply with. With s2 = 7 the last test turns
    // products off from s1 = 25, where 140 - 24 * 6 = -4, and lets s1 = 24 pass, where 140 - 138 =
    // 2. With s2 = 0 it can't trip.
    if ((levels == 1 && monthEffects == 0) || s1 == 4 || s1 == 5 || s1 == 7 || s1 == 12 || s1 == 52 ||
        !nameDate(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), date) || (1 - s1) * (s2 - 1) + 140 <= 0)
        setSwitch(TRIG_NOINTER, true);
    if (!isOn(TRIG_NOINTER)) addInteractions(old, s1, s2, monthEffects);
    if (IRETC != RC_OK) return;
    const int before = SER.NSERIE;
    reduceWeeks();
    if (IRETC != RC_OK) return;
    // The earlier commits still held the removed weeks, so a changed count needs another one.
    if (SER.NSERIE != before) commitSeriesTable(2121, 49);
}

}  // namespace tamberly
