// FIOGTU, FILECL, SESAME, ZMTOPEN, ZMTCLOSE, CHKFIL, IRIDA, COPY, COPYL, GET,
// REW, STREND, STRBEG, NOW1, DOSGD, DOSGT, TELLTIME, R, NOPERF, NOPERF2, FENOBD.
#include "engine/control/file_services.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace tamberly {

FileServiceArea FSV;

namespace {

std::string trimmedName(std::string_view name) {
    return std::string(name.substr(0, static_cast<std::size_t>(std::max(0, STREND(name, static_cast<int>(name.size()))))));
}

bool inPool(int unit) { return unit >= POOL_FIRST && unit <= POOL_LAST; }

// Units the engine opens under fixed numbers are kept out of the pool, so a
// fixed-number open never meets a unit the pool handed out.
bool reservedUnit(int unit) {
    return unit == LU_DELETE || unit == LU_LISTING || unit == LU_COPY_IN || unit == LU_COPY_OUT ||
           unit == LU_SESAME;
}

void logRunLog(std::string_view line) {
    if (TRC.LUTRC != 0 && io::isConnected(TRC.LUTRC)) io::writeLine(TRC.LUTRC, line);
}

// The per-position shift of the recovery aid.
int recoveryShift(int position) { return (position * 7 + 3) % 23 + 1; }

std::string recoveryLine(std::string line, int direction) {
    line = text::fixed(line, 80);
    for (int i = 0; i < 80; ++i) {
        int code = static_cast<unsigned char>(line[static_cast<std::size_t>(i)]);
        code = (code + direction * recoveryShift(i + 1) + 256) % 256;
        line[static_cast<std::size_t>(i)] = static_cast<char>(code);
    }
    return line;
}

}  // namespace

void FIOGTU(int& iunit) {
    iunit = 0;
    for (int slot = 1; slot <= 40; ++slot) {
        const int unit = POOL_FIRST + slot - 1;
        if (reservedUnit(unit) || FSV.IUNUSE(static_cast<std::size_t>(slot)) == 1) continue;
        FSV.IUNUSE(static_cast<std::size_t>(slot)) = 1;
        if (io::isConnected(unit)) continue;  // opened under its fixed number: stays marked
        iunit = unit;
        return;
    }
    // Pool spent: say so rather than let callers open on a stale number.
    logRunLog("PROBLEMS IN FIOGTU");
    logRunLog(" NO FREE UNIT IN THE POOL 60-99");
    IRETC = RC_FIOGTU;
}

int openPoolFile(std::string_view name) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return 0;
    SESAME(unit, name);
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 0);
        return 0;
    }
    return unit;
}

void FILECL(int iunit, int idelete, int /*icode*/) {
    ZMTCLOSE(iunit, idelete);
    if (inPool(iunit)) FSV.IUNUSE(static_cast<std::size_t>(iunit - POOL_FIRST + 1)) = 0;
}

void SESAME(int iunit, std::string_view name) {
    const std::string file = trimmedName(name);
    if (file.empty() || !io::open(iunit, file)) {
        logRunLog(" PROBLEMS TRYING TO OPEN UP A FILE IN SESAME");
        logRunLog(file);
        IRETC = RC_SESAME;
        return;
    }
    std::string record(84, ' ');
    text::putAt(record, 1, fmt::write("(I4)", {iunit}));
    text::putAt(record, 6, fmt::write("(I4)", {TRC.NSTKDP}));
    text::putAt(record, 12, file, 12);
    for (int level = 0; level < 5; ++level) {
        const int depth = TRC.NSTKDP - level;
        if (depth < 2 || depth > 20) continue;
        text::putAt(record, static_cast<std::size_t>(25 + 12 * level), TRC.NAMSTK(static_cast<std::size_t>(depth)), 12);
    }
    record.resize(84, ' ');
    // The log grows by one record an open: it is added to the file kept open
    // while that is the log as this run left it, else without reading the
    // file again, unless the file is not as this run left it.
    if (io::appendRecordToLast("SESAME.TXT", 84, FSV.sesameCount + 1, record) != io::Appended::NotNext) {
        ++FSV.sesameCount;
        IRETC = RC_OK;
        return;
    }
    if (!files::exists("SESAME.TXT")) FSV.sesameCount = 0;
    ZMTCLOSE(LU_SESAME, 0);
    const io::Appended added = io::appendRecord("SESAME.TXT", 84, FSV.sesameCount + 1, record);
    if (added != io::Appended::NotNext) {
        ++FSV.sesameCount;
    } else if (io::open(LU_SESAME, "SESAME.TXT", io::Access::Direct, 84)) {
        ++FSV.sesameCount;
        io::writeRecord(LU_SESAME, FSV.sesameCount, record);
        ZMTCLOSE(LU_SESAME, 0);
    }
    IRETC = RC_OK;
}

void ZMTOPEN(int iunit, std::string_view name) {
    const std::string file = text::trimRight(name);
    if (io::open(iunit, file)) return;
    if (TRC.LUTRC == 0) return;
    const std::string connected = text::fixed(io::connectedName(iunit), 64);
    logRunLog("PROBLEMS IN ZMTOPEN");
    logRunLog(" CANT OPEN ");
    logRunLog(file);
    logRunLog(connected);
    logRunLog(fmt::listWrite({iunit, TRC.NSTKDP, TRC.LUTRC}));
    std::string stack;
    for (int d = 1; d <= std::min(TRC.NSTKDP, 20); ++d) stack += TRC.NAMSTK(static_cast<std::size_t>(d));
    logRunLog(stack);
    logRunLog(text::fixed(" IS OPEN ALREADY " + connected, 81));
    io::rewind(iunit);
}

void ZMTCLOSE(int iunit, int idelete) {
    if (iunit == 0) return;
    io::close(iunit, idelete != 0);
}

void CHKFIL(std::string_view name, int& iexist) {
    iexist = 0;
    const std::string file = trimmedName(name);
    if (file.empty()) return;
    iexist = files::exists(file) ? 1 : 0;
}

bool fileExists(std::string_view name) {
    int iexist = 0;
    CHKFIL(name, iexist);
    return iexist == 1;
}

void IRIDA(std::string_view name) {
    const std::string file = trimmedName(name);
    if (file.empty() || text::equalsNoCase(file, "LIMITVAL.XXX")) return;
    if (const int unit = io::unitOf(file); unit != 0) io::close(unit, true);
    files::remove(file);
}

void IRIDA(const std::vector<std::string>& names) {
    std::vector<std::string> trimmed;
    for (std::string_view name : names) {
        std::string file = trimmedName(name);
        if (file.empty() || text::equalsNoCase(file, "LIMITVAL.XXX")) continue;
        if (const int unit = io::unitOf(file); unit != 0) io::close(unit, true);
        trimmed.push_back(std::move(file));
    }
    for (const std::string& file : files::mayBePresent(trimmed)) files::remove(file);
}

void COPY(std::string_view source, std::string_view target) {
    if (!fileExists(source)) return;
    int in = 0, out = 0;
    FIOGTU(in);
    SESAME(in, source);
    FIOGTU(out);
    // The target is replaced: a sequential write from its first record on.
    SESAME(out, target);
    std::string line;
    while (io::readLine(in, line)) {
        if (line.size() > 600) line.resize(600);
        io::writeLine(out, line.substr(0, static_cast<std::size_t>(std::max(0, STREND(line, static_cast<int>(line.size()))))));
    }
    FILECL(in, 0, 99999);
    FILECL(out, 0, 99999);
}

void COPYL(std::string_view source, int nsource, std::string_view target, int ntarget) {
    const std::string src(source.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(nsource, static_cast<int>(source.size()))))));
    const std::string dst(target.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(ntarget, static_cast<int>(target.size()))))));
    if (!files::exists(text::trimRight(src))) return;
    ZMTOPEN(LU_COPY_IN, src);
    // The target is replaced, even by an empty source: the old file goes
    // first, without opening it. A target that cannot be opened is still
    // tried twice, as an open and delete before the open did.
    ZMTCLOSE(LU_COPY_OUT, 0);
    files::remove(text::trimRight(dst));
    ZMTOPEN(LU_COPY_OUT, dst);
    if (!io::isConnected(LU_COPY_OUT)) ZMTOPEN(LU_COPY_OUT, dst);
    std::string line;
    bool copied = false;
    while (io::readLine(LU_COPY_IN, line)) {
        if (line.size() > 251) line.resize(251);
        const int end = STREND(line, static_cast<int>(line.size()));
        io::writeLine(LU_COPY_OUT, std::string_view(line).substr(0, static_cast<std::size_t>(std::max(0, end))));
        copied = true;
    }
    // The line buffer is left holding the last line, as a copy line by line leaves it.
    if (copied) FSV.TXTBUF = text::fixed(line, 251);
    ZMTCLOSE(LU_COPY_IN, 0);
    ZMTCLOSE(LU_COPY_OUT, 0);
}

void GET(int imode, int iunit, std::string_view name, int& nlines) {
    nlines = 0;
    if (!fileExists(name)) return;
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, name);
    std::string line;
    while (nlines <= 100 && io::readLine(unit, line)) {
        if (line.size() > 120) line.resize(120);
        FSV.TXTBUF = text::fixed(line, 251);
        ++nlines;
        if (imode == 1) io::writeLine(iunit, text::trimRight(line));
    }
    if (fileExists("MAXCOMBO.ZMT")) {
        if (fileExists("NOARIMA.ZMT")) io::writeLine(FSV.LUOUT, " NOARIMA WAS ASSUMED ");
        if (fileExists("STEPUPDE.ZMT")) io::writeLine(FSV.LUOUT, " STEPUPDE.ZMT WAS ASSUMED ");
        if (fileExists("NODIF.ZMT")) io::writeLine(FSV.LUOUT, " NODIF.ZMT WAS ASSUMED ");
    }
    FILECL(unit, 0, 99999);
}

void REW(int iunit, int /*icode*/) { io::rewind(iunit); }

void STREND(std::string_view text, int n, int& last) { last = STREND(text, n); }

int STREND(std::string_view text, int n) {
    if (n <= 0) return n;
    int last = n;
    for (int i = n; i >= 1; --i) {
        const char c = static_cast<std::size_t>(i) <= text.size() ? text[static_cast<std::size_t>(i - 1)] : ' ';
        if (c == '\r') return i - 1;
        if (c == ' ' || c == '\0') {
            --last;
            continue;
        }
        break;
    }
    return last;
}

void STRBEG(std::string_view text, int n, int& ifirst) {
    if (n <= 0) {
        ifirst = 1;
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const char c = static_cast<std::size_t>(i) <= text.size() ? text[static_cast<std::size_t>(i - 1)] : ' ';
        if (c != ' ') {
            ifirst = i;
            return;
        }
    }
    ifirst = n + 1;
}

void DOSGD(int& iyear, int& imonth, int& iday) {
    const clock::LocalTime t = clock::now();
    iyear = t.year;
    imonth = t.month;
    iday = t.day;
}

void DOSGT(int& ihour, int& iminute, int& isecond) {
    const clock::LocalTime t = clock::now();
    ihour = t.hour;
    iminute = t.minute;
    isecond = t.second;
}

namespace {
std::string two(int v) { return fmt::write("(I2.2)", {v}); }
}  // namespace

void NOW1(int& imode) {
    if (imode > 10) imode -= 10;
    std::string stamp(26, ' ');
    if (imode == 1) {
        int h, m, s;
        DOSGT(h, m, s);
        text::putAt(stamp, 11, "Time=" + two(h) + ":" + two(m) + ":" + two(s));
    } else {
        int y, mo, d;
        DOSGD(y, mo, d);
        text::putAt(stamp, 11, "Date=" + two(mo) + "/" + two(d) + "/" + fmt::write("(I4.4)", {y}));
    }
    stamp.resize(26, ' ');
    FSV.TSTAMP = stamp;
}

void TELLTIME(int itag) {
    std::string name = "TELL   " + std::to_string(itag % 10);
    Routine routine(name);
    std::string first(80, ' ');
    text::putAt(first, 1, " THE WORK WAS STARTED AT:");
    text::putAt(first, 51, FSV.TSTART, 26);
    first.resize(80, ' ');
    io::writeLine(FSV.LUOUT, first);

    auto secondsOf = [](const std::string& stamp, int& hour) {
        int m = 0, s = 0;
        hour = 0;
        fmt::read("(15X,I2,1X,I2,1X,I2)", stamp, {&hour, &m, &s});
        return 60 * m + s;
    };
    int startHour = 0, nowHour = 0;
    const int startRest = secondsOf(text::fixed(FSV.TSTART, 26), startHour);
    int mode = 1;
    NOW1(mode);
    const int nowRest = secondsOf(FSV.TSTAMP, nowHour);
    if (nowHour < startHour) nowHour += 24;  // the run passed midnight
    FSV.IELAPS = (3600 * nowHour + nowRest) - (3600 * startHour + startRest);

    std::string second(80, ' ');
    text::putAt(second, 1, " IT IS TIME TO STOP AND ADMIRE THE WORK ! ");
    text::putAt(second, 51, FSV.TSTAMP, 26);
    second.resize(80, ' ');
    io::writeLine(FSV.LUOUT, second);
}

// The exchange sort leaves equal values in the reverse of their places (the
// later one first), which callers meet; with numbers only, sorting on (value,
// later place first) gives the same order in n log n. A value that is not a
// number compares with nothing, and only the exchanges themselves say where
// it goes.
void R(double* x, int* index, int n) {
    for (int i = 0; i < n; ++i) index[i] = i + 1;
    if (std::any_of(x, x + n, [](double v) { return std::isnan(v); })) {
        for (int i = 0; i < n - 1; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (x[j] <= x[i]) {
                    std::swap(x[i], x[j]);
                    std::swap(index[i], index[j]);
                }
            }
        }
        return;
    }
    std::sort(index, index + n, [x](int a, int b) {
        const double u = x[a - 1], v = x[b - 1];
        return u < v || (u == v && a > b);
    });
    const std::vector<double> values(x, x + n);
    for (int k = 0; k < n; ++k) x[k] = values[static_cast<std::size_t>(index[k] - 1)];
}

double rankedValue(const double* x, int n, int rank) {
    std::vector<double> values(x, x + n);
    const auto at = values.begin() + (rank - 1);
    if (std::none_of(x, x + n, [](double v) { return std::isnan(v); })) {
        std::nth_element(values.begin(), at, values.end());
        if (*at != 0.0) return *at;
        values.assign(x, x + n);
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    R(values.data(), order.data(), n);
    return *at;
}

namespace {
void listUnits(int& ncount, std::string_view name, bool skipLogs) {
    ZMTOPEN(LU_LISTING, name);
    ncount = 0;
    for (int unit = 1; unit <= 99; ++unit) {
        if (unit == 5 || unit == 6 || unit == LU_LISTING) continue;
        if (skipLogs && (unit == LU_RUNLOG || unit == LU_SNOOP || unit == LU_SESAME)) continue;
        if (!io::isConnected(unit)) continue;
        ++ncount;
        std::string line(78, ' ');
        text::putAt(line, 1, fmt::write("(I3)", {unit}));
        text::putAt(line, 24, io::connectedName(unit), 55);
        line.resize(78, ' ');
        io::writeLine(LU_LISTING, line);
    }
    io::writeLine(LU_LISTING, " DONE ");
    ZMTCLOSE(LU_LISTING, 0);
}
}  // namespace

void NOPERF(int& ncount, std::string_view name) { listUnits(ncount, name, true); }
void NOPERF2(int& ncount, std::string_view name) { listUnits(ncount, name, false); }

bool checkFileWrites() {
    io::flushAll();
    if (!io::writeFailed()) return false;
    if (IRETC != RC_FILE_IO) {
        logRunLog(" ERROR IN FILE I/O: A WRITE OR CLOSE FAILED ON");
        logRunLog(io::failedFile());
        IRETC = RC_FILE_IO;
    }
    return true;
}

void FENOBD(int imode) {
    if (imode == 1) {
        logRunLog(" IN CRYPT  - 1 ");
        if (!fileExists("FAST.DAT")) return;
        int unit = 0;
        FIOGTU(unit);
        SESAME(unit, "FAST.DAT");
        std::string line;
        while (io::readLine(unit, line)) logRunLog(recoveryLine(line.substr(0, std::min<std::size_t>(80, line.size())), +1));
        FILECL(unit, 0, 99999);
        logRunLog(" BYE FROM HERE ");
        return;
    }
    if (!fileExists("RECOVERY.ZMT")) return;
    int in = 0, out = 0;
    FIOGTU(in);
    SESAME(in, "RECOVERY.ZMT");
    FIOGTU(out);
    SESAME(out, "RECOVERY.ASC");
    std::string line;
    while (io::readLine(in, line)) io::writeLine(out, recoveryLine(line.substr(0, std::min<std::size_t>(80, line.size())), -1));
    FILECL(in, 1, 99999);
    FILECL(out, 0, 99999);
}

}  // namespace tamberly
