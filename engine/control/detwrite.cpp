// DETWRITE, BJMEXIT: the final status and the evidence of a failed run.
#include "engine/control/detwrite.h"

#include <algorithm>
#include <initializer_list>

#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// The stem of the per-series failure files: blanks, "?" and "*" become "Z".
void cleanStem() {
    if (SER.LOUTST <= 0) {
        SER.OUTSTM = "Z";
        SER.LOUTST = 1;
        return;
    }
    SER.OUTSTM = text::fixed(SER.OUTSTM, static_cast<std::size_t>(std::max<int>(SER.LOUTST, static_cast<int>(SER.OUTSTM.size()))));
    for (int i = 0; i < SER.LOUTST; ++i) {
        char& c = SER.OUTSTM[static_cast<std::size_t>(i)];
        if (c == ' ' || c == '?' || c == '*') c = 'Z';
    }
}

void copyLines(const std::string& source, const std::string& target) {
    COPYL(source, static_cast<int>(source.size()), target, static_cast<int>(target.size()));
}

// Writes the lines as the whole file, on a pool unit.
void writeWhole(const std::string& name, std::initializer_list<std::string> lines) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    ZMTOPEN(unit, name);
    for (const std::string& line : lines) io::writeLine(unit, line);
    FILECL(unit, 0, 99999);
}

// The first line of a file, on a pool unit ("" when it has none).
std::string firstLineOf(const std::string& name) {
    std::string line;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return line;
    ZMTOPEN(unit, name);
    io::readLine(unit, line);
    FILECL(unit, 0, 99999);
    return line;
}

// Deletes the stored forecast files of each series of the problem set. The
// problem set is only read (never created); the names become plain stems of
// the run folder.
void deleteSeriesFiles(const std::string& problemSet) {
    if (!fileExists(problemSet)) return;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    ZMTOPEN(unit, problemSet);
    std::string line;
    for (int i = 0; i < 3; ++i) io::readLine(unit, line);
    int nseries = 0;
    if (io::readLine(unit, line)) fmt::listRead(line, {&nseries});
    for (int i = 0; i < 7; ++i) io::readLine(unit, line);
    for (int k = 0; k < std::min(nseries, 150); ++k) {
        if (!io::readLine(unit, line)) break;
        const std::string name = text::fixed(line, 22);
        if (name.compare(0, 6, "DELPHI") == 0) continue;
        const std::string base = files::plainStem(text::trimRight(name.substr(0, 14)));
        for (const char* ext : {".FUM", ".ORP", ".ARI"}) IRIDA(base + ext);
    }
    FILECL(unit, 0, 99999);
}

}  // namespace

std::string runStem() {
    return files::plainStem(SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp<int>(SER.LOUTST, 0, static_cast<int>(SER.OUTSTM.size())))));
}

void DETWRITE(int itag, std::string& statusText, int& status) {
    const int code = IRETC;
    Routine routine("ER" + fmt::write("(I2.2,I4.4)", {itag % 100, std::abs(code) % 10000}));
    // A stopped run is handed back as 21, never as 0: the callers take 21
    // for a cancel, and 0 would pass a run without forecasts as clean.
    status = code;
    IRIDA("STARTMOD.123");
    if (int unit = io::unitOf(TRC.DETNAM); unit != 0) FILECL(unit, 0, 99999);
    cleanStem();

    if (code == RC_OK) {
        FSV.TXTBUF = text::fixed("VELTRIX FINISHED CLEAN AND GREEN !", 251);
        IRETC = status;
        return;
    }

    const std::string s = runStem();
    copyLines("DETAILS.HTM", ENT.IMODE >= 4 ? s + ".BAD" : std::string("DETAILS.BAD"));
    copyLines("DETAILS.HTM", s + ".B02");

    // DETAILS.HTM shows the last catalogue line of the code, the status text
    // the first (the catalogue carries some codes twice).
    const std::string lastLine = text::fixed(retcatLine(code, CodeMatch::Last), 79);
    const std::string firstLine = text::fixed(retcatLine(code, CodeMatch::First), 60);

    writeWhole("DETAILS.HTM", {" DEPARTING DETWRITE WITH A DEFICIENT OUTPUT", lastLine});
    statusText = firstLine;
    writeWhole(s + ".ERR", {s, text::fixed(firstLine, 80), fmt::listWrite({code})});
    const std::string stem14 = text::trimRight(text::fixed(SER.OUTSTM, 14));
    SER.LOUTST = static_cast<int>(stem14.size());
    // The copy is of the file just written, even when the shorter stem names
    // another (older) error file.
    copyLines(s + ".ERR", files::plainStem(stem14) + ".B03");

    if (fileExists("CURRENT.INP")) {
        copyLines("CURRENT.INP", s + ".B01");
        deleteSeriesFiles(text::trimRight(text::fixed(firstLineOf("CURRENT.INP"), 22)));
    } else if (fileExists("CURRENT.ASC")) {
        copyLines("CURRENT.ASC", s + ".B01");
        deleteSeriesFiles("CURRENT.ASC");
    }
    IRETC = status;
}

void BJMEXIT(int /*icode*/) {
    const bool scratchPair = OPT.OPTINT(30) != 0;
    const char* deleted = scratchPair ? "ZMTSCR.W1" : "DATARET.123";
    const char* kept = scratchPair ? "ZMTSCR.W2" : "VX50PRO.123";
    if (int unit = io::unitOf(deleted); unit != 0) FILECL(unit, 1, 99999);
    if (int unit = io::unitOf(kept); unit != 0) FILECL(unit, 0, 99999);
}

}  // namespace tamberly
