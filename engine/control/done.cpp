// DONE: the end-of-run clean-up, the result copies, the pooled-coefficient
// table and the cleansed problem set.
#include "engine/control/done.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control/detwrite.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/model/model_building_services.h"

namespace tamberly {

namespace {

constexpr int NORMAL_END = 10;
constexpr std::size_t POOL_CELL = 14;     // width of a value or stem cell of POOLCOEF.CSV
constexpr std::size_t POOL_LABEL = 36;    // width of the parameter label
constexpr int EQUATION_HEADER = 5;        // lines of EQUATION.CSV before the parameters
constexpr int PROBLEM_SET_HEADER = 11;    // objective codes and data properties of a problem set

// Extensions of the short stem that MUTE.ZMT purges.
constexpr std::string_view kPurgeExtensions[] = {
    "ASK", "PTH", "LIN", "INF", "TRA", "TSF", "HWM", "LED", "GRP", "GRH", "NAS", "DA",  "NOK", "TRN",
    "RPT", "PRE", "M",   "001", "002", "003", "005", "006", "007", "008", "009", "010", "011", "012",
    "INT", "VXX", "000", "LIZ", "B01", "B02", "B03", "RHS", "CAR", "TXT", "SNP", "PAR", "RRR", "ACF",
    "ROP", "ERR", "AUT", "VRB", "ELV", "ARI", "CAN", "MAP", "MMM", "BMA", "BIN", "BOT", "SAF", "ADJ",
    "FIT", "CSV", "RIG", "STA", "SES", "CR1", "CR2", "QUE", "EQU", "SAV",
};

bool on(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
bool modeIn(int low, int high) { return ENT.IMODE >= low && ENT.IMODE <= high; }

void remove(std::initializer_list<std::string_view> names) { IRIDA(std::vector<std::string>(names.begin(), names.end())); }

void copyLines(const std::string& source, const std::string& target) {
    COPYL(source, static_cast<int>(source.size()), target, static_cast<int>(target.size()));
}

// Closes the file when a unit holds it, deleting it when asked.
void closeIfOpen(std::string_view name, bool deleteIt) {
    if (int unit = io::unitOf(name); unit != 0) FILECL(unit, deleteIt ? 1 : 0, 99999);
}

void removePrewhiteningFiles() {
    std::vector<std::string> names;
    for (int k = 1; k <= MAX_SERIES; ++k) names.push_back("PW" + fmt::write("(I3.3)", {k}) + ".123");
    IRIDA(names);
}

// Step 4: the scratch files, kept for inspection while the trace is on.
void removeScratchFiles() {
    if (OPT.OPTINT(144) == 1) remove({"EQUATION.TXT", "VERBAL.TXT"});
    remove({"ADJUSTED.XXX", "DATARET.601", "DATAYOU.601", "MOD.601", "BARRIER.TXT", "CARRIER.TXT"});
    closeIfOpen("ZMTSCR.W1", true);
    // A stopped tournament trial leaves its forecast scratch file behind.
    remove({"ZMTSCR.W2", "DATARET.RET", "VX5OPRO.XXX", "TEMP1.ZMT",    "TEMP.PKZ",     "STORE.PCH",    "DATARET.123",
            "QUICKF.MOD",  "SPECIAL.XXX", "STARTMOD.123", "FAST.ORI",     "MOD.602",      "PWSTUFF.ZMT",
            "DOPARCON.TXT", "TESTDAY.HTM", "STORERHS.123", "VX50PRO.HW",  "DETAILS.HW",   "FITRESID.HW",
            "CANWE.XXX",   "CANWE.TXT",   "RECOVER.TXT",  "TRIM.DAT",     "OLDINT.TXT",   "DATARET.MKF",
            "VELXLITE.ZMT", "ALPHAIN.TXT", "B33.ZMT",     "DATAYOU.LED",  "DATAYOU.THX",  "FITRESID.123",
            "PARAMCON.TXT", "RESIDACF.TXT", "SORT.001"});
    closeIfOpen("REWIND.TXT", false);
    remove({"REWIND.TXT", "STAGE2.123", "TRIGGER.RPT", "DATAYOU.123"});
    removeStageMarker();
    if (SER.NSERIN > 1) removePrewhiteningFiles();
    if (ENT.IMODE == 4) IRIDA("TIMETELL.009");
    IRIDA("KILLFREE.ZMT");
    if (fileExists("PAR.CON")) IRIDA("FUTURE.VAL");
    if (ENT.IMODE == 4 && !on(TRIG_SAVEMOD)) IRIDA("PASS2MOD.123");
    remove({"TEST.ZMT", "DTARRR.001", "SPY.123", "FAST.TMP"});
}

// The saved model's file name: for a dated output series, columns 3-8 carry
// the date of the first observation modelled (mmddyy).
std::string savedModelName(const std::string& stem) {
    std::string name = stem;
    if (DSN.IDAY0 >= 0) {
        int month = 0, day = 0, year = 0;
        FINDDATE(DSN.IDAY0 + FIN.NDROP + OPT.IFIRST - 1, month, day, year);
        text::putAt(name, 3, fmt::write("(3I2.2)", {month, day, year % 100}));
        name = files::plainStem(name);
    }
    return name + ".MOD";
}

// Step 6: what only a run that reached its results keeps.
void keepNormalEndResults(const std::string& stem) {
    if (fileExists("STAT.HTM") && on(TRIG_PALONEX) && !on(TRIG_ROLLING)) copyLines("STAT.HTM", stem + ".STA");
    if (on(TRIG_SAVEMOD) && !on(TRIG_NOAUX)) copyLines("PASS2MOD.123", savedModelName(stem));
    if (!modeIn(2, 3)) IRIDA(stem + ".AC3");
    if (on(TRIG_PALONEX)) IRIDA("EARLYSIG.TXT");
}

// Step 8: the result files under the output series' name.
void copyResults(const std::string& out) {
    if (on(TRIG_ROLLING)) return;
    if (ENT.IMODE == 0 || ENT.IMODE == 4) {
        copyLines("VELTRIX.ELA", out + ".ELA");
        copyLines("ELASTIC.RPT", out + ".RPT");
    }
    if (modeIn(2, 4)) {
        copyLines("PMMLDAT.TXT", out + ".PMD");
        copyLines("PMMLMOD.TXT", out + ".PMM");
        if (!on(TRIG_NOAUX) && fileExists("FIRMIN.HTM")) copyLines("FIRMIN.HTM", out + ".STA");
    }
}

// A text right-aligned in a cell, or cut to it.
std::string rightAligned(std::string_view s, std::size_t width) {
    return s.size() >= width ? std::string(s.substr(0, width)) : std::string(width - s.size(), ' ') + std::string(s);
}

// A table line up to and including its last comma.
std::string throughLastComma(const std::string& line) {
    const std::size_t comma = line.rfind(',');
    return comma == std::string::npos ? std::string() : line.substr(0, comma + 1);
}

// The value field of an EQUATION.CSV parameter line (columns 37-47).
std::string valueField(const std::string& line) {
    return text::fixed(line.size() > POOL_LABEL ? std::string_view(line).substr(POOL_LABEL) : std::string_view(), 11);
}

int openOnPool(std::string_view name) {
    int unit = 0;
    FIOGTU(unit);
    if (unit != 0) SESAME(unit, name);
    return unit;
}

// Step 9: this run's coefficients as a new column of POOLCOEF.CSV.
void poolCoefficients(const std::string& stem) {
    if (!on(TRIG_POOL) || !fileExists("EQUATION.CSV")) return;
    const bool existed = fileExists("POOLCOEF.CSV");
    const int equation = openOnPool("EQUATION.CSV");
    std::string line;
    for (int k = 0; k < EQUATION_HEADER; ++k) io::readLine(equation, line);
    COPY("POOLCOEF.CSV", "POOLCOEF.OLD");
    const int pool = openOnPool("POOLCOEF.CSV");
    const std::string stemCell = "\"" + rightAligned(text::trim(stem), POOL_CELL) + "\",";

    if (!existed) {
        io::writeLine(pool, "\"           PARAMETER              \"," + stemCell);
        while (io::readLine(equation, line))
            io::writeLine(pool, "\"" + text::fixed(line, POOL_LABEL) + "\"," + rightAligned(valueField(line), POOL_CELL) + ",");
    } else {
        const int old = openOnPool("POOLCOEF.OLD");
        if (io::readLine(old, line)) io::writeLine(pool, throughLastComma(line) + stemCell);
        // Every pooled row stays; a row this run has no parameter for gets an empty cell.
        std::string parameter;
        while (io::readLine(old, line)) {
            const std::string cell = io::readLine(equation, parameter) ? valueField(parameter) + "   " : std::string(POOL_CELL, ' ');
            io::writeLine(pool, throughLastComma(line) + cell + ",");
        }
        FILECL(old, 1, 99999);
    }
    FILECL(equation, 0, 99999);
    FILECL(pool, 0, 99999);
}

// Step 10: the problem set with the output series' history replaced by the
// adjusted values, stem-CLE.ASC. Its header stays true: the output series'
// history is replaced in its place, and the input histories and the future
// and retained values follow as CURRENT.ASC holds them. An observation that
// ADJUSTED.TXT lacks keeps its value.
void writeCleansedProblemSet(const std::string& stem) {
    if (!on(TRIG_CLEANSED) || !fileExists("ADJUSTED.TXT") || !fileExists("CURRENT.ASC")) return;
    const int asc = openOnPool("CURRENT.ASC");
    const int cle = openOnPool(stem + "-CLE.ASC");
    std::string line;
    int nseries = 0, nobs = 0;
    for (int k = 1; k <= PROBLEM_SET_HEADER && io::readLine(asc, line); ++k) {
        if (k == 4) fmt::listRead(line, {&nseries});
        if (k == 8) fmt::listRead(line, {&nobs});
        io::writeLine(cle, text::trimRight(line));
    }
    if (nobs == SER.NOB && nseries >= 1 && nseries <= MAX_SERIES) {
        for (int k = 1; k <= nseries && io::readLine(asc, line); ++k)
            io::writeLine(cle, k == nseries ? stem + "ADJ" : text::trimRight(line));
        for (int k = 1; k <= nseries && io::readLine(asc, line); ++k) io::writeLine(cle, text::trimRight(line));
        for (int k = 1; k <= (nseries - 1) * nobs && io::readLine(asc, line); ++k) io::writeLine(cle, text::trimRight(line));

        const int adjusted = openOnPool("ADJUSTED.TXT");
        std::string value;
        io::readLine(adjusted, value);
        for (int i = 1; i <= nobs && io::readLine(asc, line); ++i) {
            const bool have = io::readLine(adjusted, value);
            io::writeLine(cle, text::trimRight(have ? text::fixed(value, 34).substr(8) : line));
        }
        FILECL(adjusted, 0, 99999);
        while (io::readLine(asc, line)) io::writeLine(cle, text::trimRight(line));
    }
    FILECL(asc, 0, 99999);
    FILECL(cle, 0, 99999);
}

// Step 13: every per-series file of the run (MUTE.ZMT).
void purgeSeriesFiles(const std::string& shortStem, bool keepSaved) {
    remove({"BREAKOUT.TXT", "BREAKIN.TXT", "VERBAL.TXT", "PMMLDAT.TXT", "PMMLMOD.TXT", "HISTFORE.TXT", "FITTED.TXT",
            "TESTCON.TXT", "MODIFIED.123", "ASC.012", "DIRINFO.TXT", "BEGIN.TXT", "STORE.PCH"});
    for (std::string_view ext : kPurgeExtensions) {
        if (ext == "CSV" && on(TRIG_PALONEX)) continue;
        if (ext == "SAV" && keepSaved) continue;
        IRIDA(shortStem + "." + std::string(ext));
    }
}

}  // namespace

void DONE(int itag) {
    Routine routine("DONE" + fmt::write("(I2.2)", {itag % 100}));
    const int kept = IRETC;
    const bool snooping = TRG.ISNOOP != 0;
    const std::string stem = runStem();
    const std::string shortStem = ENT.IMODE == 0 ? stem.substr(0, std::min<std::size_t>(stem.size(), 8)) : stem;
    const std::string& outputName = SER.SERNAM(static_cast<std::size_t>(std::clamp(SER.NSERIE, 1, MAX_SERIES)));
    const std::string out =
        files::plainStem(text::trimRight(outputName.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH)))));

    if (ENT.IMODE == 4) copyLines("EQUATION.TXT", stem + ".EQU");
    const bool keepSaved = fileExists("KESTELME.XXX");
    if (fileExists("MAXCOMBO.ZMT")) remove({"NOARIMA.ZMT", "NODIF.ZMT", "STEPUPDE.ZMT"});
    remove({"SIMHIST.TXT", "RESIDACF.TXT"});
    if (modeIn(2, 3)) IRIDA("ENGINE.ZMT");
    if (!snooping) removeScratchFiles();
    IRIDA("TEMP4.ZMT");
    if (itag == NORMAL_END) keepNormalEndResults(stem);

    closeIfOpen("ZMTSCR.W1", false);
    IRIDA("ALLIN.ZMT");
    if (!snooping) removePrewhiteningFiles();
    copyResults(out);
    poolCoefficients(stem);
    writeCleansedProblemSet(stem);
    if (text::fixed(SER.OUTSTM, 14).substr(8, 6) == "GROUPT") COPY("VX50PRO.123", "GROUPT.PRO");
    remove({"TEST.ZZZ", "TEMP.TXT"});
    closeIfOpen("TEST.ZMT", false);

    // While the trace is on the per-series files stay for inspection.
    if (on(TRIG_MUTE) && !snooping) purgeSeriesFiles(shortStem, keepSaved);
    if (!on(TRIG_SAVEMOD)) IRIDA(stem + ".MOD");
    remove({"BEGHIST.TXT", "ENDHIST.TXT", "WDD.OUT"});
    if (on(TRIG_NOAUX)) remove({"ASC.012", "HISTFORE.TXT", "FITTED.TXT"});
    if (ENT.IMODE == 4) {
        copyLines("BREAKIN.TXT", out + ".BIN");
        copyLines("BREAKOUT.TXT", out + ".BOT");
    }
    if (on(TRIG_OSPRINAL)) IRIDA("NUMBFORE.ZMT");
    // The file services have logged what they could not open; the caller's
    // status stands.
    IRETC = kept;
}

}  // namespace tamberly
