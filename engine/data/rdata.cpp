// RDATA1, RDATA2, RDATA4: FAST.DAT into the series table.
#include "engine/data/rdata.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdat.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr int kCommitUnit = 91;        // the commit reader's fixed unit
constexpr int kMaxPeriodicity = 200;
constexpr std::size_t kArrayModeStem = 8;  // stem length in array mode (IMODE 0)

struct FastHeader {
    int nob = 0, nserie = 0, nper = 0, iyear0 = 0, iper0 = 0;
};

bool readHeader(int unit, FastHeader& h) {
    return io::readList(unit, {&h.nob, &h.nserie, &h.nper, &h.iyear0, &h.iper0}) == fmt::ReadStatus::Ok;
}

// The code of a first record that announces more than the table holds.
int tableLimitCode(const FastHeader& h) {
    if (h.nserie > MAX_SERIES) return RC_TOO_MANY_SERIES;
    if (h.nob > MAX_OBS) return RC_TOO_MANY_OBS;
    return RC_OK;
}

void storeHeader(const FastHeader& h) {
    SER.NOB = h.nob;
    SER.NSERIE = h.nserie;
    SER.NPER = h.nper;
    SER.IYEAR0 = h.iyear0;
    SER.IPER0 = h.iper0;
    SER.NINP = h.nserie - 1;
}

bool readTypes(int unit) {
    if (SER.NSERIE < 1) return true;
    std::vector<fmt::Target> targets;
    for (int k = 1; k <= SER.NSERIE; ++k) targets.emplace_back(&SER.ITYP(k));
    return io::readf(unit, "(200I1)", targets) == fmt::ReadStatus::Ok;
}

// False at the first name record missing.
bool readNames(int unit, bool numberSeries) {
    std::string record;
    for (int k = 1; k <= SER.NSERIE; ++k) {
        if (!io::readLine(unit, record)) return false;
        SER.SERNAM(k) = text::fixed(record, NAME_LENGTH);
        if (numberSeries) SER.ISERNO(k) = k;
    }
    return true;
}

// Values series after series into ZRAW and XVAL; the number read, stopping
// at the first value that does not read.
int readValues(int unit) {
    const int nob = SER.NOB;
    if (nob <= 0 || SER.NSERIE <= 0) return 0;
    const int count = io::readReals(unit, SER.ZRAW.data(), nob * SER.NSERIE);
    for (int j = 0; j < count; ++j)
        SER.XVAL(j % nob + 1, j / nob + 1) = SER.ZRAW(static_cast<std::size_t>(j + 1));
    return count;
}

// The plain read of RDATA2 and RDATA4 on an open unit; the unit is closed
// (kept) at the end.
void readPlain(int unit, bool numberSeries, int itag) {
    FastHeader h;
    if (readHeader(unit, h)) {
        if (const int code = tableLimitCode(h); code != RC_OK) {
            IRETC = code;
        } else {
            storeHeader(h);
            if (readTypes(unit) && readNames(unit, numberSeries)) readValues(unit);
        }
    }
    FILECL(unit, 0, itag);
    SER.NSERIN = SER.NSERIE;
}

// The output series' name without the characters a file stem cannot carry.
std::string cleanedOutputName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::string_view("#.+, */?").find(c) == std::string_view::npos) out += c;
    return out;
}

void logPeriodFields() {
    logLine(fmt::listWrite({SER.NPER, SER.IPER0, SER.IYEAR0, kMaxPeriodicity}));
}

// Checks of the first record's fields; a later failing check overwrites an
// earlier one's code.
void checkHeaderFields() {
    logPeriodFields();
    int code = RC_OK;
    if (SER.NOB <= 0) code = RC_FAST_ZERO_OBS;
    if (SER.NPER < 1 || SER.NPER > kMaxPeriodicity) code = RC_FAST_PERIODICITY;
    if (SER.IYEAR0 < 1) code = RC_FIRST_YEAR;
    if ((SER.NPER != 1 && (SER.IPER0 < 0 || SER.IPER0 > SER.NPER)) || SER.NPER > kMaxPeriodicity)
        code = RC_FIRST_PERIOD;
    if (code != RC_OK) {
        IRETC = code;
        logPeriodFields();
    }
}

// A dated output series may not start after today, and needs a clock past 2000.
void checkDatedOutput() {
    const std::string& name = SER.SERNAM(SER.NSERIE);
    NameDate d;
    if (!nameDate(name, d)) return;
    int year = 0, month = 0, day = 0;
    DOSGD(year, month, day);
    logLine(" IN RDATA1 " + text::trimRight(name));
    logLine(fmt::listWrite({d.month, d.day, d.year2, month, day, year}));
    if (year <= 2000) {
        IRETC = RC_DAILY_FIRST_YEAR;
    } else if (month * 30 + (year - 2000) * 365 + day < d.month * 30 + d.year2 * 365 + d.day) {
        IRETC = RC_FIRST_PERIOD;
        logLine(" ZZZZZZZ");
    }
}

}  // namespace

// RDATA1: the checking reader.
//   in:  FAST.DAT in the run folder; IMODE (the stem is cut to 8 in array mode)
//   out: the series table, OUTSTM/LOUTST, WRKVEC; IRETC on a failed check
void RDATA1(int itag) {
    if (IRETC != RC_OK) return;
    Routine r(taggedName("RDATA1", itag));

    // Passes again from the start after the output series was renamed and
    // the file rewritten.
    for (;;) {
        if (!fileExists("FAST.DAT")) {
            IRETC = RC_FAST_MISSING;
            return;
        }
        int unit = 0;
        if (!openOnPoolUnit("FAST.DAT", unit)) return;

        FastHeader h;
        if (!readHeader(unit, h)) {
            FILECL(unit, 0, itag);
            COPY("FAST.DAT", "FAST.BAD");
            IRETC = RC_FAST_PROBLEM;  // after the copy, whose opens clear the code
            return;
        }
        // ITYP(NSERIE) must name a slot of the table.
        int code = h.nserie < 1 ? RC_FAST_ZERO_SERIES : tableLimitCode(h);
        if (code != RC_OK) {
            IRETC = code;
            FILECL(unit, 0, itag);
            return;
        }
        storeHeader(h);

        // A type record that does not read is as malformed as a type out of range.
        const bool typesRead = readTypes(unit);
        SER.ITYP(SER.NSERIE) = TYPE_PROJECTED;
        if (!typesRead) IRETC = RC_FAST_MALFORMED;
        for (int k = 1; k <= SER.NSERIE; ++k) {
            if (SER.ITYP(k) < TYPE_PROJECTED || SER.ITYP(k) > TYPE_LEADING) IRETC = RC_FAST_MALFORMED;
            SER.ISERNO(k) = k;
        }
        SER.NSERIN = SER.NSERIE;
        if (IRETC != RC_OK) {
            FILECL(unit, 0, itag);
            return;
        }

        if (!readNames(unit, false)) {
            IRETC = RC_FAST_FEW_NAMES;
            FILECL(unit, 0, itag);
            return;
        }

        const std::string cleaned = cleanedOutputName(SER.SERNAM(SER.NSERIE));
        SER.SERNAM(SER.NSERIE) = text::fixed(cleaned, NAME_LENGTH);
        setOutputStem(ENT.IMODE == 0 ? cleaned.substr(0, std::min(cleaned.size(), kArrayModeStem)) : cleaned);

        // PRN and ERR name devices elsewhere: such a stem is renamed.
        const std::string stem = SER.OUTSTM.substr(0, static_cast<std::size_t>(SER.LOUTST));
        const bool renamed = stem == "PRN" || stem == "ERR";
        if (renamed) SER.SERNAM(SER.NSERIE).replace(0, 8, stem == "PRN" ? "NOUSEPRN" : "NOUSEERR");

        // The values are read before any rewrite, so the file is rewritten
        // from this file's values, not from what ZRAW held before.
        bool open = true;
        const int count = readValues(unit);
        if (SER.NOB > 0 && count / SER.NSERIE != SER.NOB) {
            if (SER.NSERIE > 1) {
                IRETC = RC_FAST_FEW_VALUES;
                FILECL(unit, 0, itag);
                return;
            }
            // One series: the values present are the series.
            FILECL(unit, 1, itag);
            open = false;
            SER.NOB = count;
            MAKEFDAT(itag);
            if (IRETC != RC_OK) return;
            RDATA2(itag);
        }
        if (open) FILECL(unit, 0, itag);
        if (!renamed) break;
        MAKEFDAT(itag);
        if (IRETC != RC_OK) return;
    }

    checkHeaderFields();
    checkDatedOutput();

    for (int i = 1; i <= SER.NOB; ++i) SER.WRKVEC(static_cast<std::size_t>(i)) = SER.XVAL(i, SER.NSERIE);
}

// RDATA2: the commit reader on unit 91.
void RDATA2(int itag) {
    Routine r(taggedName("RDATA2", itag));
    SESAME(kCommitUnit, "FAST.DAT");
    if (IRETC == RC_SESAME) return;
    readPlain(kCommitUnit, true, itag);
}

// RDATA4: the plain reader on a pool unit, ISERNO untouched.
void RDATA4(int itag) {
    Routine r(taggedName("RDATA4", itag));
    int unit = 0;
    if (!openOnPoolUnit("FAST.DAT", unit)) return;
    readPlain(unit, false, itag);
}

}  // namespace tamberly
