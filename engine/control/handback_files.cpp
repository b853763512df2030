// The hand-back's side files: writeOptimizeDat, deleteProblemSetFiles, the
// PARAMOUT.TXT dump (openParamoutDump ... closeParamoutDump), copyFinalModel,
// deleteModelScratch, writePeakReport, writeResidualFile, keepLightModel,
// writeHistfore, cleanUpAfterHandBack; and the bounded caller arrays.
#include "engine/control/handback_files.h"

#include <cstring>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdaz.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/entry/capacity.h"
#include "engine/forecast/final_model.h"

namespace tamberly {

// Each caller array holds its own CutNote, so two cut arrays give two log lines, while repeated
// cuts of one array give a single line.
void CutNote::operator()() {
    if (noted_) return;
    noted_ = true;
    logLine(std::string(" RESULT CUT AT THE CAPACITY OF THE CALLER'S ") + what_);
}

void CallerTexts::set(long i, std::string_view text) {
    // An array handed over as a null pointer has capacity 0, so each index fails this test and the
    // pointer is not touched.
    if (i < 1 || i > capacity_) {
        cut_();
        return;
    }
    const std::string line = text::fixed(text, width_);
    std::memcpy(data_ + static_cast<std::size_t>(i - 1) * width_, line.data(), width_);
}

std::string CallerTexts::operator()(long i) const {
    // A read outside the array gives a full-width blank line and, unlike set, leaves no note in
    // the log.
    if (i < 1 || i > capacity_) return std::string(width_, ' ');
    return std::string(data_ + static_cast<std::size_t>(i - 1) * width_, width_);
}

std::string handedBackName(std::string_view name) {
    // The cut comes before the trim, so the name is at most VX_NAME_LEN long and the NUL is added
    // only where a place is left for it. "SALES" becomes five letters, a NUL and 16 blanks; a
    // blank name starts with the NUL.
    std::string out = text::trimRight(name.substr(0, std::min<std::size_t>(name.size(), VX_NAME_LEN)));
    if (out.size() < VX_NAME_LEN) out.push_back('\0');
    return text::fixed(out, VX_NAME_LEN);
}

// With NOB 36 and NF 12 a block is 48 values, so series k begins at element 48 * (k - 1) + 1 of
// the history.
long HandBack::block() const { return static_cast<long>(SER.NOB) + ENT.NF; }

std::string outputStem() {
    // LOUTST is held between 0 and the size of OUTSTM before the cast, since a negative length
    // would turn into a huge unsigned one.
    const auto length = static_cast<std::size_t>(std::clamp<int>(SER.LOUTST, 0, static_cast<int>(SER.OUTSTM.size())));
    return files::plainStem(SER.OUTSTM.substr(0, length));
}

namespace {

constexpr int LU_DUMP = 98;       // PARAMOUT.TXT, open for the whole hand-back
constexpr int LU_SMALL = 1;       // OPTIMIZE.DAT and the problem-set file
constexpr int LU_PEAK = 97;       // PEAK.RPT
constexpr int LU_RESIDUALS = 91;  // stem.RES
constexpr int LU_HISTFORE = 99;   // HISTFORE.TXT

// Only the value 1 counts as on; any other number in the slot reads as off.
bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }

// The output series stands in the last column, NSERIE. With no series at all column 1 is used, so
// the index never falls below 1.
std::size_t outputColumn() { return static_cast<std::size_t>(std::max(1, SER.NSERIE)); }

// The output series' name without its trailing blanks.
std::string outputName() { return text::trimRight(SER.SERNAM(outputColumn())); }

// The first LOUTST characters of the output series' name, as the listings show it.
std::string listedName() {
    return SER.SERNAM(outputColumn()).substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH)));
}

void copyLines(const std::string& source, const std::string& target) {
    COPYL(source, static_cast<int>(source.size()), target, static_cast<int>(target.size()));
}

void dumpLine(std::string_view line) { io::writeLine(LU_DUMP, line); }
void dumpBlank() { io::writeLine(LU_DUMP, ""); }

// A fit line of the dump: the period (I5), then each value in 20 columns.
void dumpFit(long i, std::initializer_list<double> values) {
    std::string line = fmt::write("(I5)", {i});
    line.reserve(line.size() + 20 * values.size());  // the line's room at once, not by doubling
    for (double v : values) line += numberField(v, 20, 6);
    io::writeLine(LU_DUMP, line);
}

// A count line: the label, then the count right-aligned from column 41.
std::string countLine(const char* label, long count, int width) {
    std::string line(label);
    // The label is written over from column 41, so its text has to end before that: width 4 fills
    // columns 41 to 44 and width 10 fills 41 to 50.
    text::putAt(line, 41, fmt::write("(I" + std::to_string(width) + ")", {count}));
    return line;
}

// "mm/dd/yy" of a day serial.
std::string dateLabel(int serial) {
    int month = 0, day = 0, year = 0;
    FINDDATE(serial, month, day, year);
    // The double remainder keeps the year within 0 to 99 even when it is negative: 2024 gives 24
    // and -1 gives 99.
    return fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {month, "/", day, "/", ((year % 100) + 100) % 100});
}

// Year and period of observation iobs counted from the data's first period
// as it stood before the hand-back moved it to the first modelled observation.
void periodOf(const HandBack& hb, long iobs, int& year, int& period) {
    // Observation 1 is the period year0/per0 itself. The starting values saved in hb are used
    // because those in the series table may have moved by now.
    PRTS22(static_cast<int>(iobs), year, period, SER.NPER, hb.year0, hb.per0);
}

// The quotes and separators of a PEAK.RPT line, put in last over what stands there.
std::string peakLine(std::string line) {
    // The line must already be at least 72 characters long, as the last quote goes to index 71.
    // The callers pass lines of 80 and 120.
    line[0] = '"';
    for (std::size_t col : {7u, 20u, 39u, 58u}) text::putAt(line, col, "\",\"");
    line[71] = '"';
    return line;
}

// The fields overlap on purpose of the layout: the low value starts at column 23, the high one at
// 42 and the name at 61, each 20-column number running into the next field. Once peakLine has put
// its separators at 39 and 58, the first 16 columns of each number remain.
void putPeakValues(std::string& line, double low, double high) {
    text::putAt(line, 23, numberField(low, 20, 8));
    text::putAt(line, 42, numberField(high, 20, 8));
    text::putAt(line, 61, listedName(), 11);
}

}  // namespace

std::vector<std::string> problemSetSeriesNames(std::string_view file) {
    std::vector<std::string> names;
    // A missing file, one that does not open and one with a count of 0 all give the same empty
    // list, so callers cannot tell them apart.
    if (file.empty() || !fileExists(file) || !io::open(LU_SMALL, file)) return names;
    std::string line;
    for (int i = 1; i <= 3; ++i) io::readLine(LU_SMALL, line);
    int count = 0;
    if (io::readLine(LU_SMALL, line)) fmt::listRead(line, {&count});
    for (int i = 5; i <= 11; ++i) io::readLine(LU_SMALL, line);
    // The loop stops at the count, at VX_MAX_SERIES or at the end of the file, whichever comes
    // first: a count of 5 over three remaining lines gives three names.
    for (int k = 0; k < std::clamp(count, 0, static_cast<int>(VX_MAX_SERIES)) && io::readLine(LU_SMALL, line); ++k)
        names.push_back(text::fixed(line, VX_NAME_LEN));
    io::close(LU_SMALL);
    return names;
}

// OPTIMIZE.DAT: the first forecast-period value of every input named "P"
// and one more character, then the output's; no file without such an input.
void writeOptimizeDat() {
    if (SER.NSERIE < 1 || !io::open(LU_SMALL, "OPTIMIZE.DAT")) return;
    // The row after the last observation is the first forecast period: with 36 observations, row
    // 37.
    const auto row = static_cast<std::size_t>(SER.NOB + 1);
    bool any = false;
    // The loop ends before NSERIE, because that column is the output, which is written last
    // whatever its name.
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string name = text::trimRight(SER.SERNAM(static_cast<std::size_t>(k)));
        // "P1" and "PX" qualify; "P" and "P10" do not, as the trimmed name must have exactly two
        // characters.
        if (name.size() != 2 || name[0] != 'P') continue;
        io::writeList(LU_SMALL, {SER.XVAL(row, static_cast<std::size_t>(k))});
        any = true;
    }
    io::writeList(LU_SMALL, {SER.XVAL(row, outputColumn())});
    // The file is opened before it is known whether an input qualifies, so the flag passed here
    // discards it when none did.
    io::close(LU_SMALL, !any);
}

// The stored-model work files of every series of the problem set. Names
// from the file become plain stems, so no deletion leaves the run folder.
void deleteProblemSetFiles() {
    // KESTELME.XXX keeps the work files, and without CURRENT.ASC there is nothing to do. Either
    // way the output's .ARI file stays too.
    if (fileExists("KESTELME.XXX") || !fileExists("CURRENT.ASC")) return;
    std::string problemSet = "CURRENT.ASC";
    // The first line of CURRENT.INP, when that file is there, names the problem-set file to use in
    // place of CURRENT.ASC. The unit is closed again before problemSetSeriesNames, which opens the
    // same LU_SMALL.
    if (fileExists("CURRENT.INP") && io::open(LU_SMALL, "CURRENT.INP")) {
        std::string first;
        io::readLine(LU_SMALL, first);
        io::close(LU_SMALL);
        problemSet = text::trimRight(text::fixed(first, 64));
    }
    for (const std::string& name : problemSetSeriesNames(problemSet)) {
        const std::string base = text::trimRight(name.substr(0, 14));
        // Series whose names begin with DELPHI keep their stored files.
        if (base.compare(0, 6, "DELPHI") != 0) deleteStoredForecasts(base);
    }
    IRIDA(outputStem() + ".ARI");
}

void openParamoutDump(int mode) {
    if (!io::open(LU_DUMP, "PARAMOUT.TXT")) return;
    dumpLine(" JUST IN PARAMOUT ");
    io::writeList(LU_DUMP, {mode});
}

void dumpEntryCounts(const HandBack& hb) {
    std::string intermittent = text::fixed(" INTERMITTENT DEMAND IS ***NOT*** IN EFFECT", 47);
    // Seven characters replace seven, so the line keeps its length of 47.
    if (FIN.INTDEM == 1) intermittent.replace(27, 7, "IN***  ");
    dumpLine(intermittent);
    const struct {
        const char* label;
        int property;
    } counts[] = {{" NUMBER OF ENTERING  SERIES = XXXXX ACTUAL   ", 1},
                  {" NUMBER OF ENTERING  NOB    = XXXXX ACTUAL   ", 5},
                  {" NUMBER OF ENTERING  IWNU   = XXXXX FUTURE   ", 6},
                  {" NUMBER OF ENTERING  ISNU   = XXXXX RETAINED ", 7},
                  {" NUMBER OF ENTERING  NF     = XXXXX FORECASTS", 8}};
    for (const auto& c : counts) {
        std::string line(c.label);
        // The count and one blank take the place of the five X marks in columns 31 to 35 of each
        // label, so all labels must keep the marks there.
        text::putAt(line, 31, fmt::write("(I4)", {hb.dataprop(c.property)}) + " ");
        dumpLine(line);
    }
    dumpBlank();
}

// The final model kept under the output series' name when SAVEMOD.ZMT asks.
void copyFinalModel() {
    // The switch itself is cleared, not just passed over here, so code that tests it later in the
    // run also finds it off.
    if (OPT.OBJ1 == 10 || OPT.OBJ1 == 98) TRG.ITRIGGER(TRIG_SAVEMOD) = 0;
    if (!isOn(TRIG_SAVEMOD) || OPT.OPTINT(opt::INTERMITTENT) != 0 || isOn(TRIG_USEMOD) || !fileExists("PASS2MOD.123"))
        return;
    std::string base = files::plainStem(outputName());
    if (ENT.IMODE0 == 0) base = base.substr(0, 8);
    // The cut leaves room for the extension: eight characters and ".MOD" make 12, and above mode 1
    // a stem of up to 14 characters fits in 18.
    const std::string target = (base + ".MOD").substr(0, ENT.IMODE0 > 1 ? 18 : 12);
    copyLines("PASS2MOD.123", target);
}

void deleteModelScratch() {
    // After a failed run the scratch files are left in place.
    if (IRETC != RC_OK) return;
    if (fileExists("STARTMOD.ASD")) IRIDA("STARTMOD.ASD");
    // SWISS.ZMT only decides whether STEPUPDE.ZMT goes; it is not deleted here itself.
    if (fileExists("SWISS.ZMT")) IRIDA("STEPUPDE.ZMT");
    for (const char* name : {"PMODEL.TFM", "ZMTSCR.W1", "VX50RES.123", "SPECIAL.MDL"}) IRIDA(name);
}

// PEAK.RPT: the lowest and highest simulated value of every forecast period,
// then the extremes of them all; kept as stem.PEK.
void writePeakReport(const HandBack& hb) {
    if (!fileExists("SIPLIM.TXT") || OPT.OPTINT(143) == 99) return;
    if (!io::open(LU_PEAK, "PEAK.RPT")) return;
    io::writeLine(LU_PEAK, peakLine(text::fixed(" TIME       DATE       GLOBAL MINIMUM      GLOBAL MAXIMUM   SERIES NAME", 80)));
    // The starting extremes lie the wrong way round, so the first value within 1.0e30 of zero
    // replaces both. With no forecast periods the closing line shows these starting numbers.
    double lowest = 1.0e30, highest = -1.0e30;
    // The simulated limits are read by period below, so the count is held to MAX_FORECASTS.
    const int nf = std::min(ENT.NF, MAX_FORECASTS);
    for (int i = 1; i <= nf; ++i) {
        std::string line(120, ' ');
        // The number counts from the original data, adding back what was dropped or skipped at the
        // start: with NOB 36, ndrop 2 and ifirst 1 the first forecast is 39.
        text::putAt(line, 4, fmt::write("(I3)", {SER.NOB + i + hb.ndrop + hb.ifirst - 1}));
        if (DSN.IDAY0 >= 0) {
            text::putAt(line, 10, dateLabel(DSN.IDAY0 + SER.NOB + i + hb.ndrop + 2 * hb.ifirst - 2));
        } else {
            int year = 0, period = 0;
            periodOf(hb, hb.ifirst + SER.NOB + i - 1, year, period);
            if (SER.NPER > 1) text::putAt(line, 10, fmt::write("(I4,1A1,I4)", {year, "/", period}));
            else text::putAt(line, 6, fmt::write(FMTTAB.I8, {year}));
        }
        const double low = FIN.simLow(static_cast<std::size_t>(i));
        const double high = FIN.simHigh(static_cast<std::size_t>(i));
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
        putPeakValues(line, low, high);
        io::writeLine(LU_PEAK, peakLine(line));
    }
    std::string last(120, ' ');
    text::putAt(last, 1, " MIN     MAX");
    putPeakValues(last, lowest, highest);
    io::writeLine(LU_PEAK, peakLine(last));
    // The unit is closed before the copy so that the report is complete on disk, and PEAK.RPT is
    // deleted only after it has been copied.
    io::close(LU_PEAK);
    copyLines("PEAK.RPT", outputStem() + ".PEK");
    IRIDA("PEAK.RPT");
}

void writeResidualFile(const HandBack& hb) {
    std::string name = outputStem();
    // In mode 0 the stem is held to eight characters.
    if (ENT.IMODE == 0) name = name.substr(0, 8);
    if (!io::open(LU_RESIDUALS, name + ".RES")) return;
    for (long i = 1; i <= hb.count(5); ++i)
        io::writeLine(LU_RESIDUALS, "\"" + numberField(hb.residuals(i), 20, 6) + "\"");
    io::close(LU_RESIDUALS);
}

// The light model copied under the output series' name when SAVELITE.ZMT
// asks (always for the workbench modes 2 and 3). The VELXLITE files stay in
// every mode: the front ends and the light forecaster read them after the
// run, and the next run's start removes them.
void keepLightModel() {
    // The trigger is set rather than bypassed, so later tests of it see the light model as asked
    // for.
    if (ENT.IMODE == 2 || ENT.IMODE == 3) TRG.ITRIGGER(TRIG_SAVELITE) = 1;
    if (!isOn(TRIG_SAVELITE)) return;
    const std::string base = files::plainStem(outputName());
    for (const char* ext : {".VXL", ".HIS", ".FUT"}) copyLines(std::string("VELXLITE") + ext, base + ext);
}

// The values come mostly from the caller's arrays through hb, so the dump shows what was handed
// back after any cut at a capacity. Elements beyond a capacity appear as 0 or as blank lines.
void dumpResults(const HandBack& hb) {
    dumpBlank();
    int dateForm = 0;
    NOW1(dateForm);
    std::string heading = "[          MODEL PROPERTIES 1-9]  ";
    text::putAt(heading, 35, FSV.TSTAMP, 26);
    dumpLine(heading);
    for (int i = 1; i <= 9; ++i) io::writeList(LU_DUMP, {i, hb.count(i)});
    dumpBlank();
    dumpLine("[           DATA PROPERTIES 1-5]");
    for (int i = 1; i <= 5; ++i) io::writeList(LU_DUMP, {i, hb.dataprop(i)});
    dumpBlank();
    // The count of series may be larger than the room for names, so the smaller of the two bounds
    // both lists.
    const long nseries = std::min<long>(hb.dataprop(1), hb.dataname.capacity());
    dumpLine("[          DATA NAMES        ]");
    for (long k = 1; k <= nseries; ++k) dumpLine(hb.dataname(k));
    dumpBlank();
    dumpLine("[          DATA TYPE         ]");
    for (long k = 1; k <= nseries; ++k) io::writeList(LU_DUMP, {k, hb.datatype(k)});
    dumpBlank();

    const long nmodel = hb.count(2), nlite = hb.count(9), nequation = hb.count(3);
    if (OPT.OPTINT(opt::INTERMITTENT) != 0) {
        dumpLine("[         INTERMITTENT ON]");
        dumpBlank();
    } else {
        dumpLine("[         INTERMITTENT OFF]");
        dumpBlank();
        dumpLine("[         PASS2MOD MODEL]");
        if (nmodel > 0 && !fileExists("QUBIX.ZMT")) {
            io::writeList(LU_DUMP, {nmodel});
            for (long i = 1; i <= nmodel; ++i) dumpLine(hb.modellines(i));
        }
        dumpBlank();
        dumpLine("[         LITE      MODEL]");
        if (nlite > 0) {
            io::writeList(LU_DUMP, {nlite});
            for (long i = nmodel + 1; i <= nmodel + nlite; ++i) dumpLine(hb.modellines(i));
        }
        dumpBlank();
        dumpLine("[         FINALEQUATION]");
        if (nequation > 0) {
            io::writeList(LU_DUMP, {nequation});
            for (long i = 1; i <= nequation; ++i) dumpLine(hb.equationlines(i));
        }
        dumpBlank();
    }
    if (hb.count(7) != 0) {
        dumpLine("[        FIT RESIDUALS ADJUSTED]");
        for (long i = 1; i <= hb.count(5); ++i) {
            // Adjusted values are read up to NOB only; fit entries beyond it repeat the residual
            // in the third column.
            const double adjusted = i <= SER.NOB ? hb.adjusted(i) : hb.residuals(i);
            dumpFit(i, {hb.fitted(i), hb.residuals(i), adjusted});
        }
    } else {
        dumpLine("[        FIT RESIDUALS ]");
        if (FIN.INTDEM != 1)
            for (long i = 1; i <= hb.count(5); ++i) dumpFit(i, {hb.fitted(i), hb.residuals(i)});
    }

    dumpBlank();
    dumpLine("[          FORECASTS ]");
    // Property 8 counts three values per forecast period, so NF 12 lists 36 lines here, not 12.
    for (long i = 1; i <= hb.count(8); ++i) io::writeList(LU_DUMP, {i, hb.forecasts(i)});
    dumpBlank();
    dumpLine("[          STATISTICS ]");
    dumpBlank();
    for (int i = 1; i <= VX_STATISTICS; ++i) io::writeList(LU_DUMP, {i, hb.statistics(i)});

    dumpBlank();
    dumpLine(" DEFINITION OF RETURNING MODELP PROPERIES");
    dumpLine(countLine(" NUMBER OF FORECASTS                         ", hb.count(1), 4));
    dumpLine(countLine(" NUMBER OF ENTRIES IN MODEL PASS2MOD.123     ", hb.count(2), 4));
    dumpLine(countLine(" NUMBER OF ENTRIES IN FINALEQUATION          ", hb.count(3), 4));
    dumpLine(countLine(" NUMBER OF ENTRIES FIT                       ", hb.count(5), 10));
    dumpLine(countLine(" NUMBER OF ENTRIES RESIDUALS                 ", hb.count(6), 10));
    dumpLine(countLine(" NUMBER OF ENTRIES ADJUSTED                  ", hb.count(7), 10));
    dumpLine(countLine(" TOTAL NUMBER OF FORECASTS 3*NF              ", hb.count(8), 4));
    dumpBlank();
    dumpLine(countLine(" NUMBER OF ENTRIES IN MODEL FLY.MOD          ", hb.count(9), 4));
    for (long i = 1; i <= nmodel + nlite; ++i) dumpLine(hb.modellines(i));
}

void dumpPulseMove(int series, long block, long element, long movedTo) {
    dumpLine(" CANDIDATE ");
    io::writeList(LU_DUMP, {series, block, element});
    dumpLine(" JUST MODIFIED IPT AND IPT+IMOV ");
    io::writeList(LU_DUMP, {element, movedTo});
}

void dumpClosing(const HandBack& hb) {
    dumpBlank();
    dumpLine(" THESE ARE THE MODELP PROPERTIES ");
    for (int i = 1; i <= 9; ++i) io::writeList(LU_DUMP, {i, hb.count(i)});
    dumpLine(" THESE ARE THE DATA PROPERTIES ");
    for (int i = 1; i <= 6; ++i) io::writeList(LU_DUMP, {i, hb.dataprop(i)});
    dumpLine(countLine(" NUMBER OF ENTRIES VARIABLES IN XINTERV      ", hb.count(4), 4));
    dumpBlank();
    dumpLine("[  XINTERV  ]");
    // The count handed back can exceed what the caller's array holds, so the list is cut to the
    // capacity and its heading number shows the cut count.
    const long ninterv = std::min<long>(hb.count(4), hb.xinterv.capacity());
    if (ninterv > 0) {
        io::writeList(LU_DUMP, {ninterv});
        for (long i = 1; i <= ninterv; ++i) io::writeList(LU_DUMP, {hb.xinterv(i)});
    }
}

// The second argument discards the file on closing, so a run with QUBIX.ZMT present leaves no
// dump. The other dump functions write to this unit and must come before this call.
void closeParamoutDump() { io::close(LU_DUMP, fileExists("QUBIX.ZMT")); }

// HISTFORE.TXT: the output series' returned history, then its forecasts,
// one labelled line a period.
void writeHistfore(const HandBack& hb) {
    if (isOn(TRIG_DISABLES) || !io::open(LU_HISTFORE, "HISTFORE.TXT")) return;
    const long block = hb.block();
    // History holds one block per series and the output is the last: with blocks of 48 and three
    // series the offset is 96, and the output's first value is element 97.
    const long outputStart = block * (static_cast<long>(outputColumn()) - 1);
    for (long i = 1; i <= block; ++i) {
        std::string line(50, ' ');
        if (DSN.IDAY0 >= 0) {
            text::putAt(line, 1, dateLabel(static_cast<int>(DSN.IDAY0 + i + hb.ndrop + 2 * hb.ifirst - 2)));
        } else {
            int year = 0, period = 0;
            periodOf(hb, i + hb.ifirst - 1, year, period);
            if (SER.NPER > 1) text::putAt(line, 1, fmt::write(FMTTAB.I4_A1_I3, {year, "/", period}));
            else text::putAt(line, 1, fmt::write(FMTTAB.I4, {year + hb.ndrop}));
        }
        const bool observed = i <= SER.NOB;
        line[14] = observed ? 'H' : 'F';
        // Past NOB the index starts again at 1: with 36 observations, i = 37 takes forecast 1. As
        // i ends at NOB + NF, only the first NF forecasts are used.
        const double value = observed ? hb.history(outputStart + i) : hb.forecasts(i - SER.NOB);
        text::putAt(line, 21, numberField(value, 25, 10));
        // The line is 50 characters wide before the name is added, so the name starts at column
        // 51.
        io::writeLine(LU_HISTFORE, line + listedName());
    }
    io::close(LU_HISTFORE);
}

void cleanUpAfterHandBack(HandBack& hb) {
    // SHAMROCK.ZMT keeps these working files for inspection after the run.
    if (!fileExists("SHAMROCK.ZMT"))
        for (const char* name : {"ZIRB.992", "PREFILT.003", "FOREMUL.TXT", "CURRENT.INP", "NEWVALID.QQQ", "SUMMARY.RSQ"})
            IRIDA(name);
    // What follows deletes results such as HISTFORE.TXT and stem.PEK, so this function has to run
    // after the steps that write or read them.
    if (!fileExists("QUBIX.ZMT")) return;

    // A quiet run leaves nothing of its own behind but the status notice.
    for (const char* name :
         {"EQUATION.TXT", "STAT.HTM",     "SIPLIM.TXT",   "NUMBINT.TXT",  "SEED.TMZ",     "RHSIDE.TXT",   "REGLIM.TXT",
          "PI.TXT",       "PASS2MOD.123", "FAST.DAT",     "IMPLICIT.MOD", "BOX-COX.TXT",  "SUMMAPE.CSV",  "MAPE.DAT",
          "ADJUSTED.TXT", "ZMT.RPT",      "ZMTA.RPT",     "MEM.TXT",      "MEMOLD.TXT",   "STARTMOD.ORI", "MODIFIED.123",
          "VERBAL.TXT",   "CANWE.TXT",    "BREAKIN.TXT",  "BREAKOUT.TXT", "QUICKF.MOD",   "FITTED.TXT",   "FITRESID.123",
          "DATAYOU.123",  "DATAYOU.601",  "HISTFORE.TXT", "THETA.RPT",    "INTRVENT.HTM"})
        IRIDA(name);
    // A unit still open on DETAILS.HTM is closed before the file is deleted and written anew. If
    // no free unit is found, the file stays deleted.
    if (int unit = io::unitOf("DETAILS.HTM"); unit != 0) io::close(unit);
    IRIDA("DETAILS.HTM");
    int unit = 0;
    FIOGTU(unit);
    if (unit != 0) {
        ZMTOPEN(unit, "DETAILS.HTM");
        io::writeLine(unit, "HELLO WORLD");
        FILECL(unit, 0, 99999);
    }
    const std::string s = outputStem();
    for (const char* ext : {"XML", "PEK", "AC2", "AC1", "ACF", "RHS", "SAF", "CSV", "AC3", "VXL", "HIS", "FUT", "OUT"})
        IRIDA(s + "." + ext);
    // Properties 1 and 8, the forecast counts, are kept, so the caller can still read the
    // forecasts. The zeros tell it that no model, equation, fit or light model is handed back; the
    // arrays themselves are not cleared.
    for (int i : {2, 3, 4, 5, 6, 7, 9}) hb.setCount(i, 0);
}

}  // namespace tamberly
