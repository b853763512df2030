// applyDerivedRules, maxComboSwitches, applyMaxCombo: the switches that
// follow from other switches, and the combinations of MAXCOMBO.ZMT.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"

namespace tamberly {

namespace {

bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
void on(std::initializer_list<int> slots) {
    for (int s : slots) TRG.ITRIGGER(static_cast<std::size_t>(s)) = 1;
}
void off(std::initializer_list<int> slots) {
    for (int s : slots) TRG.ITRIGGER(static_cast<std::size_t>(s)) = 0;
}

// FORE-MON.ZMT: a count on its first line, then that many values, free form.
// The count is bounded by the table; a file whose count or values do not
// read leaves an empty table.
void readForecastMonths() {
    if (!isOn(TRIG_FORE_MON)) {
        TRG.FMONV(1) = 0.0;
        return;
    }
    const int unit = openPoolFile("FORE-MON.ZMT");
    if (unit == 0) return;
    int count = 0;
    bool ok = io::readList(unit, {&count}) == fmt::ReadStatus::Ok;
    count = ok ? std::clamp(count, 0, FMON_MAX) : 0;
    std::vector<double> values(static_cast<std::size_t>(count));
    if (ok && count > 0) {
        std::vector<fmt::Target> targets;
        for (double& v : values) targets.emplace_back(&v);
        ok = io::readList(unit, targets) == fmt::ReadStatus::Ok;
    }
    FILECL(unit, 0, 99999);
    if (!ok) {
        logLine(" FORE-MON.ZMT DOES NOT HOLD ITS COUNT OF VALUES");
        TRG.NFMON = 0;
        TRG.FMONV(1) = 0.0;
        return;
    }
    for (int i = 1; i <= count; ++i) TRG.FMONV(static_cast<std::size_t>(i)) = values[static_cast<std::size_t>(i - 1)];
    TRG.NFMON = count;
}

bool oneOf(int c, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), c) != set.end(); }

}  // namespace

// The derived rules, in order. Steps that create files (the copies to
// ALLIN.ZMT, AGG.ZMT and POOL.ZMT) and MININT.ZMT's rule are TRIGGER's and
// ZMTCOP's; the option words they touch are TRIGGER's and RPTZMT's. ZMTCOP
// runs in the caller's folder, which is not the run folder: there it only
// switches STARTMOD.123 off and deletes nothing.
void applyDerivedRules(TriggerScan caller) {
    const bool fileRules = caller != TriggerScan::Report;
    const bool optionRules = caller != TriggerScan::Copy;
    const bool interactive = ENT.IMODE == 2 || ENT.IMODE == 3;

    if (isOn(TRIG_ELAST)) {
        off({TRIG_ROLLING});
        on({TRIG_NOVARCON});
    }
    if (isOn(TRIG_OSPRINAL)) on({TRIG_NOFIXED});
    if (isOn(TRIG_RETAINED)) off({TRIG_ROLLING});
    if (isOn(TRIG_USEARIMA)) off({TRIG_NOARIMA});
    if (isOn(TRIG_ROLLING)) on({TRIG_NOHOLDUM});
    if (isOn(TRIG_ALLOWMOD)) off({TRIG_NOMOD});
    if (isOn(TRIG_NOMOD)) on({TRIG_NOWEEKLY, TRIG_NOFIXED, TRIG_NOMONDUM, TRIG_NOHOLDUM});
    if (isOn(TRIG_ROLLING)) {
        off({TRIG_COPSNOOP, TRIG_PMML, TRIG_INTRVENT, TRIG_ARRAY_API, TRIG_ECM, TRIG_SAVELITE, TRIG_MAKEX11});
        on({TRIG_NOAUX});
    }
    if (isOn(TRIG_NOMOD) || isOn(TRIG_ECM) || isOn(TRIG_2SEASON)) on({TRIG_NOINTERM});
    if (interactive) on({TRIG_BREAK});
    if (fileRules && isOn(TRIG_NUMBINT)) off({TRIG_MININT});
    if (fileRules && isOn(TRIG_MAKEALLI)) {
        on({TRIG_ALLIN});
        COPY("MAKEALLI.ZMT", "ALLIN.ZMT");
    }
    if (isOn(TRIG_ECM) && interactive) off({TRIG_ECM});
    if (fileRules) {
        COPY("AGGPARAMS.RWF", "AGG.ZMT");
        COPY("POOLPARAMS.RWF", "POOL.ZMT");
    }
    if (fileExists("AGG.ZMT")) on({TRIG_NOINTERM});
    // Pooled estimation: one simple model shared by the groups.
    if (fileExists("POOLPARAMS.RWF")) {
        on({TRIG_NOSTEPDN, TRIG_NOFIXDAY, TRIG_NOHOLWEK, TRIG_NOMONFRI, TRIG_RETFIXED, TRIG_NOTREND,
            TRIG_NOWEEKLY, TRIG_NOINTERM, TRIG_NOLEAD, TRIG_NOFIXED, TRIG_NOMONDUM, TRIG_NOHOLDUM,
            TRIG_NOPARCON, TRIG_NOVARCON, TRIG_NODIF, TRIG_POOL, TRIG_NOINTER});
        if (optionRules) OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;
        if (caller == TriggerScan::Report) on({TRIG_NOARIMA});
    }
    if (isOn(TRIG_NOSEASAR)) on({TRIG_NOFIXED});
    if (isOn(TRIG_COPSNOOP)) on({TRIG_SNOOP});
    readForecastMonths();
    if (isOn(TRIG_UCM))
        on({TRIG_NOINTERM, TRIG_NOWEEKLY, TRIG_NODAY, TRIG_NOMONDUM, TRIG_NOHOLDUM, TRIG_NOFIXDAY, TRIG_NOFIXED});
    if (isOn(TRIG_MAKENOTR)) {
        on({TRIG_NOTREND});
        COPY("MAKENOTR.ZMT", "NOTREND.ZMT");
    }
    if (isOn(TRIG_PALONEX)) {
        on({TRIG_NOPARCON});
        if (optionRules) OPT.OPTINT(opt::CONSTANCY) = 0;
    }
    if (isOn(TRIG_2SEASON)) {
        on({TRIG_NODAY, TRIG_NOMONDUM, TRIG_NOHOLDUM, TRIG_NOFIXDAY, TRIG_NOLEAD, TRIG_NOTREND, TRIG_NOSEASAR});
    } else {
        on({TRIG_NOINTER});
    }
    // A starting model is used only with a control file.
    if (isOn(TRIG_STARTMOD) && !isOn(TRIG_ENGINE_ZMT)) {
        off({TRIG_STARTMOD});
        if (caller != TriggerScan::Copy) IRIDA("STARTMOD.123");
    }
    if (isOn(TRIG_PALONEX)) on({TRIG_POSITIVE, TRIG_NOINTERM});
    if (!isOn(TRIG_SNOOP)) off({TRIG_COPSNOOP});
    TRG.ISNOOP = TRG.ITRIGGER(TRIG_SNOOP);
    // The control file sets the forecast conversions again.
    if (optionRules) {
        OPT.OPTINT(opt::INTEGER_FORECASTS) = 0;
        OPT.OPTINT(opt::POSITIVE_FORECASTS) = 0;
    }
}

SwitchCombination maxComboSwitches(std::string_view outputName) {
    const char eighth = outputName.size() >= 8 ? outputName[7] : ' ';
    const int c = static_cast<unsigned char>(eighth) - 64;
    SwitchCombination s;
    s.noArima = (c % 2 != 0 && c <= 15) || c >= 9;
    s.noFixed = oneOf(c, {2, 4, 6, 8, 10, 12, 14, 16});
    s.noPulse = oneOf(c, {3, 4, 7, 8, 11, 12, 15, 16});
    s.noDif = (c >= 5 && c <= 8) || (c >= 13 && c <= 16);
    return s;
}

void applyMaxCombo(std::string_view outputName) {
    if (!fileExists("MAXCOMBO.ZMT")) return;
    for (const char* name : {"NOFIXED.ZMT", "NOARIMA.ZMT", "NOPULSE.ZMT", "NODIF.ZMT"}) IRIDA(name);
    off({TRIG_NOFIXED, TRIG_NOARIMA, TRIG_NOPULSE, TRIG_NODIF});
    const SwitchCombination s = maxComboSwitches(outputName);
    if (s.noArima) on({TRIG_NOARIMA});
    if (s.noFixed) on({TRIG_NOFIXED});
    if (s.noPulse) {
        on({TRIG_NOPULSE});
        OPT.OPTINT(opt::PULSES) = 0;
    }
    OPT.OPTINT(opt::TF_DIFFERENCING) = 1;
    if (s.noDif) {
        on({TRIG_NODIF});
        OPT.OPTINT(opt::TF_DIFFERENCING) = 0;
    }
}

}  // namespace tamberly
