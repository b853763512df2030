// GETMOD, GETARI, PUTMOD, PASS2MOD, RPTBJM.
#include "engine/model/model_file.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr const char* kIntegers = "(25I6)";
constexpr const char* kReals = "(25D12.4)";
constexpr const char* kHeader = "(A22,4(I4,1X))";
constexpr const char* kHeaderCount = "(37X,I4)";
// While either word is set no final-model file is written.
constexpr int OPT_SCRATCH_MODE = 30;
constexpr int OPT_SUBRUN = 143;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// How the two readers treat a block.
struct BlockRules {
    bool withLead;        // the counts line carries the lead
    bool powerRule;       // a power of 0.1 reads as 1.0
    bool zeroCoefficient; // coefficients of 1e-10 or less become 0.01
};

// What a failed read puts back: the table, the leads and the names.
struct Snapshot {
    ModelTable table = MODTAB;
    Array1<int, MAX_SERIES> leads = FIN.ISHIFT;
    Array1<std::string, MAX_SERIES> names = SER.SERNAM;

    void restore() const {
        MODTAB = table;
        FIN.ISHIFT = leads;
        SER.SERNAM = names;
    }
};

bool readValues(int unit, const char* layout, const std::vector<fmt::Target>& targets) {
    return io::readf(unit, layout, targets) == fmt::ReadStatus::Ok;
}

// Targets rows 1..n of column col of a table.
template <class Table>
std::vector<fmt::Target> columnTargets(Table& table, int col, int n) {
    std::vector<fmt::Target> targets;
    for (int k = 1; k <= n; ++k) targets.emplace_back(&table(at(k), at(col)));
    return targets;
}

template <class Table>
std::vector<fmt::Value> columnValues(const Table& table, int col, int n) {
    std::vector<fmt::Value> values;
    for (int k = 1; k <= n; ++k) values.emplace_back(table(at(k), at(col)));
    return values;
}

// The constant-flag line and, for flag 1, the constant line.
bool readConstant(int unit) {
    int flag = 0;
    if (!readValues(unit, kIntegers, {&flag})) return false;
    MODTAB.ICONST = flag == 1 ? 1 : 0;
    return flag != 1 || readValues(unit, kReals, {&MODTAB.CONST});
}

// One series block after its name line: transform, counts, differencing
// lags, factor orders, lags and coefficients. False when a line does not
// read or a count is beyond the table's limits.
bool readBlock(int unit, int k, const BlockRules& rules) {
    ModelTable& m = MODTAB;
    const std::size_t c = at(k);
    if (!readValues(unit, kReals, {&m.XLAM(c), &m.XLAMC(c)})) return false;
    if (rules.powerRule && std::abs(m.XLAM(c) - 0.1) < 1e-5) m.XLAM(c) = 1.0;

    std::vector<fmt::Target> counts{&m.NFAC(1, c), &m.NDIF(c), &m.NFAC(2, c)};
    if (rules.withLead) counts.emplace_back(&FIN.ISHIFT(c));
    if (!readValues(unit, kIntegers, counts)) return false;
    const int ndif = m.NDIF(c);
    const int nfac = m.NFAC(1, c) + m.NFAC(2, c);
    if (ndif < 0 || ndif > MAXDIF || m.NFAC(1, c) < 0 || m.NFAC(2, c) < 0 || nfac > MAXFAC) return false;
    if (ndif > 0 && !readValues(unit, kIntegers, columnTargets(m.LDIF, k, ndif))) return false;
    if (nfac == 0) return true;

    if (!readValues(unit, kIntegers, columnTargets(m.NCOF, k, nfac))) return false;
    int np = 0;
    for (int f = 1; f <= nfac; ++f) {
        if (m.NCOF(at(f), c) < 0) return false;
        np += m.NCOF(at(f), c);
    }
    if (np > MAXCOEF) return false;
    if (np == 0) return true;
    if (!readValues(unit, kIntegers, columnTargets(m.LAGS, k, np))) return false;
    if (!readValues(unit, kReals, columnTargets(m.COEF, k, np))) return false;
    if (rules.zeroCoefficient)
        for (int p = 1; p <= np; ++p)
            if (std::abs(m.COEF(at(p), c)) <= 1e-10) m.COEF(at(p), c) = 0.01;
    return true;
}

bool readOneSeries(int unit, int iser, std::string& name) {
    std::string header;
    if (!io::readLine(unit, header)) return false;
    name = text::fixed(header, NAME_LENGTH);
    if (!readConstant(unit)) return false;
    if (!readBlock(unit, iser, {false, false, true})) return false;
    if (std::abs(MODTAB.CONST) <= 1e-10 && MODTAB.NDIF(at(iser)) >= 1) MODTAB.ICONST = 0;
    return true;
}

// The blocks of a multi-series file after its header; false when malformed.
bool readSeriesBlocks(int unit, const std::string& firstName) {
    if (!readConstant(unit)) return false;
    const int n = SER.NSERIE;
    for (int b = 1; b <= n; ++b) {
        const int k = b == 1 ? n : b - 1;
        std::string name = firstName;
        if (b > 1 && !io::readLine(unit, name)) return false;
        SER.SERNAM(at(k)) = text::fixed(name, NAME_LENGTH);
        if (!readBlock(unit, k, {true, true, false})) return false;
    }
    if (std::abs(MODTAB.CONST) <= 1e-5) MODTAB.ICONST = 0;
    return true;
}

void writeValues(int unit, const char* layout, fmt::Items values) {
    io::writef(unit, layout, values);
}

// One series block; the lead closes the counts line in the multi-series layout.
void writeBlock(int unit, int k, bool nameLine, bool withLead) {
    const ModelTable& m = MODTAB;
    const std::size_t c = at(k);
    if (nameLine) io::writeLine(unit, text::fixed(SER.SERNAM(c), NAME_LENGTH));
    writeValues(unit, kReals, {m.XLAM(c), m.XLAMC(c)});
    std::vector<fmt::Value> counts{m.NFAC(1, c), m.NDIF(c), m.NFAC(2, c)};
    if (withLead) counts.emplace_back(FIN.ISHIFT(c));
    writeValues(unit, kIntegers, counts);

    const int ndif = std::clamp(m.NDIF(c), 0, MAXDIF);
    if (ndif > 0) writeValues(unit, kIntegers, columnValues(m.LDIF, k, ndif));
    const int nfac = std::clamp(m.NFAC(1, c) + m.NFAC(2, c), 0, MAXFAC);
    if (nfac == 0) return;
    writeValues(unit, kIntegers, columnValues(m.NCOF, k, nfac));
    int np = 0;
    for (int f = 1; f <= nfac; ++f) np += std::max(m.NCOF(at(f), c), 0);
    np = std::min(np, MAXCOEF);
    if (np == 0) return;
    writeValues(unit, kIntegers, columnValues(m.LAGS, k, np));
    writeValues(unit, kReals, columnValues(m.COEF, k, np));
}

}  // namespace

// GETMOD: reads a model file into the model table.
//   in:  itag, unit (open at the first line); NSERIE
//   out: MODTAB, FIN.ISHIFT, SERNAM; IRETC 2190 for a wrong count or a
//        malformed file (nothing changed)
void GETMOD(int itag, int unit) {
    Routine r(taggedName("GETMOD", itag));
    if (SER.NSERIE == 1) {
        std::string name;
        GETARI(unit, 1, name);
        return;
    }
    std::string header;
    int count = 0;
    if (!io::readLine(unit, header) || fmt::read(kHeaderCount, header, {&count}) != fmt::ReadStatus::Ok ||
        count != SER.NSERIE) {
        IRETC = RC_MODEL_FILE;
        return;
    }
    const auto saved = std::make_unique<Snapshot>();
    if (!readSeriesBlocks(unit, text::fixed(header, NAME_LENGTH))) {
        saved->restore();
        logLine(" THE MODEL FILE IS MALFORMED; THE MODEL IS LEFT AS IT WAS");
        IRETC = RC_MODEL_FILE;
    }
}

// GETARI: reads a one-series model file into series iser.
//   in:  unit (open at the first line), iser
//   out: MODTAB column iser, name (header columns 1-22); IRETC 2190 for a
//        malformed file (nothing changed)
void GETARI(int unit, int iser, std::string& name) {
    Routine r("GETARI");
    const auto saved = std::make_unique<Snapshot>();
    if (iser < 1 || iser > MAX_SERIES || !readOneSeries(unit, iser, name)) {
        saved->restore();
        logLine(" THE MODEL FILE IS MALFORMED; THE MODEL IS LEFT AS IT WAS");
        IRETC = RC_MODEL_FILE;
    }
}

// PUTMOD: writes the current model in the model-file notation.
//   in:  unit (open), name and iser (mode 1), mode; MODTAB, SERNAM, the
//        calendar of the series table, FIN.ISHIFT
void PUTMOD(int unit, std::string_view name, int mode, int iser) {
    Routine r("PUTMOD");
    const bool oneSeries = mode == 1;
    const int n = SER.NSERIE;
    const std::string header = oneSeries ? text::fixed(name, NAME_LENGTH) : text::fixed(SER.SERNAM(at(n)), NAME_LENGTH);
    writeValues(unit, kHeader, {header, SER.IYEAR0, SER.IPER0, SER.NPER, oneSeries ? 1 : n});
    writeValues(unit, kIntegers, {MODTAB.ICONST});
    if (MODTAB.ICONST == 1) writeValues(unit, kReals, {MODTAB.CONST});
    if (oneSeries) {
        if (iser >= 1 && iser <= MAX_SERIES) writeBlock(unit, iser, false, false);
        return;
    }
    writeBlock(unit, n, false, true);
    for (int k = 1; k < n; ++k) writeBlock(unit, k, true, true);
}

// PASS2MOD: the final-model file PASS2MOD.123.
//   in:  itag; SERNAM(1), OPTINT(30), OPTINT(143), the model
//   out: PASS2MOD.123; IRETC 2300 when it cannot be opened
void PASS2MOD(int itag) {
    Routine r(taggedName("PASS2MOD", itag));
    if (SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return;
    if (OPT.OPTINT(OPT_SCRATCH_MODE) != 0 || OPT.OPTINT(OPT_SUBRUN) != 0) return;
    SESAME(LU_MODEL_OUT, "PASS2MOD.123");
    if (!io::isConnected(LU_MODEL_OUT)) return;
    if (SER.NSERIE == 1)
        PUTMOD(LU_MODEL_OUT, SER.SERNAM(1), 1, SER.NSERIE);
    else
        PUTMOD(LU_MODEL_OUT, SER.SERNAM(1), 2, SER.NSERIE);
    FILECL(LU_MODEL_OUT, 0, itag);
}

bool readModelFile(std::string_view name, int itag) {
    if (!files::exists(name)) return false;
    int unit = 0;
    if (!openOnPoolUnit(name, unit)) return false;
    const int before = IRETC;
    IRETC = 0;
    GETMOD(itag, unit);
    FILECL(unit, 0, itag);
    const bool read = IRETC == 0;
    if (read) IRETC = before;
    return read;
}

bool differencingLeavesObservations() {
    for (int i = 1; i <= std::min(SER.NSERIE, MAX_SERIES); ++i) {
        long span = 0;
        for (int k = 1; k <= std::clamp(MODTAB.NDIF(at(i)), 0, MAXDIF); ++k) span += std::max(MODTAB.LDIF(at(k), at(i)), 0);
        if (span >= SER.NOB) return false;
    }
    return true;
}

bool writeModelFile(std::string_view name, std::string_view header, int mode, int iser) {
    int unit = 0;
    if (!openOnPoolUnit(name, unit)) return false;
    PUTMOD(unit, header, mode, iser);
    FILECL(unit, 0, 99999);
    return true;
}

// RPTBJM: the model-building loop's report hook, empty by its rules (no arguments, no effect).
void RPTBJM() {}

}  // namespace tamberly
