// THREECSV: the intervention maps, the ranking and LASTPULS.RPT.
#include "engine/forecast/intervention_maps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/summary_files.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/interventions.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

constexpr int LU_MAP = 96;
constexpr int MAP_WIDTH = 3600;
// Each period takes two columns, a mark and a comma: period p starts at 41 + 2 (p - 1), so period
// 3 is at column 45.
constexpr int FIRST_CELL = 41;
constexpr int MAX_CELLS = (MAP_WIDTH - FIRST_CELL + 1) / 2;  // 1780 periods fit a line
// The titles end with period 1160; cells from there up to MAX_CELLS have no digit above them.
constexpr int LABELLED = 1160;
constexpr int MAX_KEEP = 500;
constexpr double NO_ERROR = 2e-6;

std::size_t at(int k) { return static_cast<std::size_t>(k); }
bool on(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }

// Entry kind - 1 describes map kind 1 to 6. THREECSV looks up series by prefix for kinds 1 to 4
// only, and Ranking::kind uses the same numbers, so the order of the table must not change.
struct MapKind {
    const char* file;
    const char* prefix;  // engine series of the kind, empty for the two change maps
};
const MapKind KINDS[] = {{"PULSERPT.CSV", "I~P"}, {"LEVELRPT.CSV", "I~L"}, {"TRENDRPT.CSV", "I~T"},
                         {"SEASPULS.CSV", "I~S"}, {"PARCHRPT.CSV", ""},    {"VARCHRPT.CSV", ""}};

// One ranked intervention.
struct Ranked {
    std::string name;
    // Absolute value of the first coefficient; the ranking sorts on this.
    double size = 0;
    double value = 0;
};

struct Ranking {
    int kind = 0;        // 0 none, 1 pulses, 2 level shifts
    int keep = 0;        // entries kept over the series
    double minSize = 0;  // MININT.ZMT: smaller coefficients are neither counted nor marked
    bool minimum = false;
};

// The first free-form values of a trigger file.
std::vector<std::string> firstLines(const char* name, int n) {
    // A missing or short file gives fewer than n lines, so callers must check the size before they
    // index.
    std::ifstream in(files::resolve(name));
    std::vector<std::string> lines;
    for (std::string l; lines.size() < at(n) && std::getline(in, l);) lines.push_back(l);
    return lines;
}

// MININT takes precedence when both triggers are set. With neither, keep stays 0 and the ranking
// holds no entries.
Ranking rankingLimits() {
    Ranking r;
    if (on(TRIG_MININT)) {
        const std::vector<std::string> l = firstLines("MININT.ZMT", 2);
        r.kind = 2;
        r.minimum = true;
        if (!l.empty()) r.keep = std::atoi(l[0].c_str());
        if (l.size() > 1) r.minSize = std::atof(l[1].c_str());
    } else if (on(TRIG_NUMBINT)) {
        const std::vector<std::string> l = firstLines("NUMBINT.ZMT", 1);
        r.kind = 1;
        if (!l.empty()) r.keep = std::atoi(l[0].c_str());
    } else {
        r.kind = 1;
    }
    // atoi gives 0 for text that is not a number, and a negative count would turn huge in the cast
    // to size_t. The clamp turns -3 into 0 and 900 into 500.
    r.keep = std::clamp(r.keep, 0, MAX_KEEP);
    return r;
}

// ZRAW holds the series one after another, NOB values each, the output last: with 3 series of 100,
// observation 5 is element 2 * 100 + 5 = 205. An observation outside 1 to NOB gives 0, so a caller
// may ask for the one before the first.
double outputValue(int obs) {
    if (obs < 1 || obs > SER.NOB) return 0.0;
    return SER.ZRAW(at((SER.NSERIE - 1) * SER.NOB + obs));
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// The expected value is the last one less the pulse: a last value of 120 with coefficient 15 gives
// EXPECTED 105, DIFFERENCE 15 and direction UP.
void lastPulseLine(int k, int npar) {
    const double c = MODTAB.COEF(1, at(k)), se = MODTAB.COEFSE(1, at(k));
    std::string significance;
    // The square of c / se is tested as F with 1 and NOB - npar degrees of freedom and shown as a
    // percentage, so 0.03 from FPROB prints as 97.00. A standard error of practically zero gives 0
    // instead of a division, and no degrees of freedom left gives asterisks.
    if (std::fabs(se) <= NO_ERROR) significance = fmt::write("(F7.4)", {0.0});
    else if (SER.NOB - npar < 1) significance = std::string(7, '*');
    else significance = fmt::write("(F7.2)", {100.0 * (1.0 - FPROB((c / se) * (c / se), 1.0, SER.NOB - npar))});
    const double last = outputValue(SER.NOB), previous = outputValue(SER.NOB - 1);
    const std::string name = text::fixed(text::trimRight(SER.SERNAM(at(SER.NSERIE))).substr(0, 14), 14);
    // The reported count includes the observations before the data in use, so it can be larger
    // than SER.NOB.
    const int nobIn = SER.NOB + observationsBeforeUse();
    std::string line = quoted(name) + "," + quoted(fmt::write("(I5)", {nobIn})) + "," +
                       quoted(c > 0 ? "UP  " : "DOWN") + "," + quoted(significance + "   ") + "," +
                       quoted(numberField(last, 10, 3)) + "," + quoted(numberField(last - c, 10, 3)) + "," +
                       quoted(numberField(c, 10, 3)) + "," + quoted(numberField(previous, 10, 3)) + " ";
    bool existed = false;
    if (!openAtEnd(LU_MAP, "LASTPULS.RPT", existed)) return;
    // The titles go only into a new file; later runs add their line below the earlier ones.
    if (!existed)
        io::writeLine(LU_MAP, "\"   NAME       \",\"  NOB\",\"DIR \",\"PROB      \",\"     LAST \",\"  EXPECTED\","
                              "\"DIFFERENCE\",\" PREVIOUS \"");
    io::writeLine(LU_MAP, line);
    io::close(LU_MAP);
}

// readRanking relies on this layout: the name fills columns 1 to 22, a comma stands in 23 and the
// size follows.
std::string rankedLine(const Ranked& r) {
    return text::fixed(r.name, 22) + "," + numberField(r.size, 16, 0) + ",   " + numberField(r.value, 16, 4);
}

std::vector<Ranked> readRanking(const char* name) {
    std::vector<Ranked> list;
    std::ifstream in(files::resolve(name));
    std::string line;
    // The count is read past and not used; the lines themselves decide how many entries there are.
    std::getline(in, line);  // the count
    while (std::getline(in, line)) {
        // On a shorter line substr(23) would throw, so it is skipped.
        if (line.size() < 23) continue;
        const std::size_t comma = line.find(',', 22);
        Ranked r;
        r.name = line.substr(0, 22);
        r.size = std::atof(line.substr(23, comma == std::string::npos ? std::string::npos : comma - 23).c_str());
        if (comma != std::string::npos) r.value = std::atof(line.substr(comma + 1).c_str());
        list.push_back(r);
    }
    return list;
}

void writeRanking(const char* name, const std::vector<Ranked>& list) {
    if (!io::open(LU_MAP, name)) return;
    io::writeList(LU_MAP, {static_cast<int>(list.size())});
    for (const Ranked& r : list) io::writeLine(LU_MAP, rankedLine(r));
    io::close(LU_MAP);
}

// Equal sizes keep the order they came in, so when the list is cut the entry that was placed first
// survives. keep must not be negative; rankingLimits sees to that.
void bySizeDown(std::vector<Ranked>& list, int keep) {
    std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) { return a.size > b.size; });
    if (list.size() > at(keep)) list.resize(at(keep));
}

// This series' largest entries merged into the ranking of the folder.
void rank(std::vector<Ranked> mine, const Ranking& limits) {
    // Cutting this series' list first loses nothing: an entry below its own first keep entries
    // cannot be among the first keep of the merged list.
    bySizeDown(mine, limits.keep);
    std::vector<Ranked> all = mine;
    if (fileExists("NUMBINT.TXT")) {
        // This series' entries are written and read back so that their sizes have passed through
        // the same printed form as those in NUMBINT.TXT before the two are compared. The folder's
        // entries go in first and so win ties.
        writeRanking("TEMP.TXT", mine);
        all = readRanking("NUMBINT.TXT");
        const std::vector<Ranked> temp = readRanking("TEMP.TXT");
        all.insert(all.end(), temp.begin(), temp.end());
        bySizeDown(all, limits.keep);
    }
    writeRanking("NUMBINT.TXT", all);
    // NUMBINT.TXT is the running ranking that the next series merges into; the CSV is a copy of
    // it. MININT.CSV is used only when the NUMBINT trigger is off; with both set the copy is
    // NUMBINT.CSV.
    if (on(TRIG_NUMBINT) || on(TRIG_MININT)) COPY("NUMBINT.TXT", limits.minimum && !on(TRIG_NUMBINT) ? "MININT.CSV" : "NUMBINT.CSV");
}

std::string header(int kind) {
    std::string line(MAP_WIDTH, ' ');
    text::putAt(line, 1, "SERIES");
    // The commas at columns 15, 21 and 27 must match those of seriesLine.
    text::putAt(line, 15, ",  #  ,");
    text::putAt(line, 22, kind == 6 ? "     ," : "  NOB,");
    // each column labelled with the last digit of its period
    for (int p = 1; p <= LABELLED; ++p) {
        // Period 12 is labelled 2 and period 20 is labelled 0. The array has no terminating null,
        // so its length of 2 is passed explicitly.
        const char label[] = {static_cast<char>('0' + p % 10), ','};
        text::putAt(line, at(FIRST_CELL + 2 * (p - 1)), std::string_view(label, 2));
    }
    return line;
}

std::string seriesLine(int kind, int count, const std::vector<char>& marks) {
    std::string line(MAP_WIDTH, ' ');
    text::putAt(line, 1, text::fixed(SER.OUTSTM.substr(0, at(std::clamp(SER.LOUTST, 0, 14))), 14));
    text::putAt(line, 15, ",");
    text::putAt(line, 16, fmt::write("(I3)", {count}));
    text::putAt(line, 21, ",");
    // The column under NOB depends on the map: the number of observations for kinds 1 to 4, the
    // first kept observation for kind 5, blank for kind 6.
    if (kind != 6) text::putAt(line, 22, fmt::write("(I5)", {kind <= 4 ? SER.NOB : MLP.IOBSBEG}));
    text::putAt(line, 27, ",");
    // At most 1780 cells are drawn, which keeps the last one within the line and the index within
    // marks.
    const int cells = std::min(SER.NOB + observationsBeforeUse(), MAX_CELLS);
    for (int p = 1; p <= cells; ++p) text::putAt(line, at(FIRST_CELL + 2 * (p - 1)), marks[at(p)] ? "1," : " ,");
    return line;
}

void appendToMap(int kind, int count, const std::vector<char>& marks) {
    bool existed = false;
    if (!openAtEnd(LU_MAP, KINDS[kind - 1].file, existed)) return;
    // A new map gets its titles even when this series has nothing to mark, so the file exists
    // after the first run; the series line is added only for a count above 0.
    if (!existed) io::writeLine(LU_MAP, header(kind));
    if (count > 0) io::writeLine(LU_MAP, seriesLine(kind, count, marks));
    io::close(LU_MAP);
}

}  // namespace

void THREECSV() {
    logLine(" IN THREECSV " + fmt::write("(I3)", {TRG.ITRIGGER(TRIG_NOAUX)}));
    if (on(TRIG_ROLLING) || on(TRIG_NOAUX)) return;
    if (SER.NSERIE >= 1 && SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return;
    if (ENT.IMODE == 2 || ENT.IMODE == 3 || on(TRIG_NOCSV) || on(TRIG_AGG)) return;
    Routine routine("THREECSV");
    int npar = 0;
    // Sets npar, the parameter count that lastPulseLine takes from the degrees of freedom.
    NPAZ(npar, 990);
    if (OPT.OPTINT(opt::INTERMITTENT) != 0) return;
    const Ranking limits = rankingLimits();
    // the leading observations dropped before modelling and those before the kept data come first
    const int shift = observationsBeforeUse();

    for (int kind = 1; kind <= 6; ++kind) {
        // New for each kind, so no mark carries over to the next map. The extra element lets cells
        // be indexed from 1.
        std::vector<char> marks(MAP_WIDTH + 1, 0);
        int count = 0;
        std::vector<Ranked> ranked;
        bool lastReported = false;
        if (kind <= 4) {
            const std::string prefix = KINDS[kind - 1].prefix;
            for (int k = 1; k < SER.NSERIE; ++k) {
                const std::string& name = SER.SERNAM(at(k));
                if (name.rfind(prefix, 0) != 0) continue;
                const int period = interventionObservation(name);
                const int cell = shift + period;
                // This leaves the whole function: maps of earlier kinds are already written, while
                // this kind and the later ones get nothing. The test also protects the index into
                // marks.
                if (cell > MAP_WIDTH || cell < 1) return;
                // Stands before the minimum-size test, so a pulse at the last observation is
                // reported however small it is. lastReported limits it to one line a run.
                if (kind == 1 && on(TRIG_LASTPULS) && !lastReported && period == SER.NOB) {
                    lastPulseLine(k, npar);
                    lastReported = true;
                }
                const double size = std::fabs(MODTAB.COEF(1, at(k)));
                // With MININT, a coefficient below the minimum is left out of count, marks and
                // ranking alike. Trends, kind 3, are exempt.
                if (limits.minimum && kind != 3 && size < limits.minSize) continue;
                ++count;
                marks[at(cell)] = 1;
                if (kind == limits.kind) ranked.push_back({name, size, outputValue(MLP.IOBSBEG + period - 1)});
            }
        } else {
            if (MLP.IOBSBEG > MAP_WIDTH) return;
            if (kind == 5) {
                // A start at 1 means nothing was cut off, so there is nothing to mark. With 4
                // observations dropped and IOBSBEG 21, the mark goes to cell 25.
                count = MLP.IOBSBEG != 1 ? 1 : 0;
                if (count == 1) marks[at(observationsDropped() + MLP.IOBSBEG)] = 1;
            } else if (VCH.IGLS == 1) {
                // When IGLS is not 1 the count stays 0, and appendToMap adds no line for this
                // series.
                count = VCH.NVCHG;
                for (int v = 1; v <= VCH.NVCHG; ++v) {
                    // IVCHG can carry a sign; only its magnitude is the period, so shift 12 and
                    // -30 mark cell 42.
                    const int cell = shift + std::abs(VCH.IVCHG(at(v)));
                    if (cell > MAP_WIDTH) return;
                    marks[at(cell)] = 1;
                }
            }
        }
        // Only the kind chosen by rankingLimits is ranked, and a series without such interventions
        // leaves the folder's ranking as it is.
        if (kind == limits.kind && count > 0) rank(ranked, limits);
        appendToMap(kind, count, marks);
    }
}

}  // namespace tamberly
