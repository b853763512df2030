/*
 * Gives the library its text trimming, file checks, clock stamps, period arithmetic, line copying
 * and unit pool. CHKFIL and COPY use STREND to find where a name ends. FIOGTU and releaseUnit
 * share the slot marks in SVC, where NOW1 also leaves its stamp, so state carries over from call
 * to call.
 */
#include "lite/services.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace vxlite {

LiteServiceArea SVC;

namespace {
std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}
}  // namespace

void STREND(std::string_view text, int n, int& last) {
    // An n beyond the text is cut to its size, and one of 0 or below gives an empty range and last
    // = 0.
    std::size_t limit = std::min(text.size(), n > 0 ? static_cast<std::size_t>(n) : 0);
    last = static_cast<int>(tamberly::text::trimRight(text.substr(0, limit)).size());
}

void CHKFIL(std::string_view name, int& iexist) {
    int last = 0;
    STREND(name, static_cast<int>(name.size()), last);
    iexist = last > 0 && tamberly::files::exists(name.substr(0, static_cast<std::size_t>(last))) ? 1 : 0;
}

void NOW1(int& imode) {
    // The caller's variable is changed too: 11 comes back as 1 and 12 as 2. Any mode other than 1
    // then gives the date.
    if (imode == 11) imode = 1;
    if (imode == 12) imode = 2;
    std::string stamp(26, ' ');
    if (imode == 1) {
        int h = 0, m = 0, s = 0;
        DOSGT(h, m, s);
        tamberly::text::putAt(stamp, 11, "Time=" + twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s));
    } else {
        int y = 0, mo = 0, d = 0;
        DOSGD(y, mo, d);
        char year[8];
        std::snprintf(year, sizeof year, "%04d", y % 10000);
        tamberly::text::putAt(stamp, 11, "Date=" + twoDigits(mo) + "/" + twoDigits(d) + "/" + year);
    }
    SVC.TSTAMP = stamp;
}

void DOSGD(int& iyear, int& imonth, int& iday) {
    auto t = tamberly::clock::now();
    iyear = t.year;
    imonth = t.month;
    iday = t.day;
}

void DOSGT(int& ihour, int& iminute, int& isecond) {
    auto t = tamberly::clock::now();
    ihour = t.hour;
    iminute = t.minute;
    isecond = t.second;
}

void PRTS22(int iobs, int& year, int& period, int nper, int year0, int period0) {
    if (nper <= 1) {
        year = year0 + iobs - 1;
        period = 0;
        return;
    }
    // Periods counted from period 1 of year0, so the wrap is one division.
    long long index = static_cast<long long>(period0 - 1) + (iobs - 1);
    // With nper 12, year0 2020, period0 11 and iobs 4, index is 10 + 3 = 13, which gives year 2021
    // and period 2. The split needs an index of 0 or more, because integer division rounds toward
    // 0.
    year = year0 + static_cast<int>(index / nper);
    period = static_cast<int>(index % nper) + 1;
}

void IRIDA(std::string_view name) {
    if (tamberly::text::trimRight(name).empty()) return;
    tamberly::files::remove(name);
}

void COPY(std::string_view source, std::string_view target) {
    // Unit 91 is also LU_RUNLOG, and COPY closes it at the end, so a copy belongs outside the time
    // the run log is open.
    constexpr int kSource = 91, kOldTarget = 92, kTarget = 93;
    constexpr std::size_t kLongestLine = 256;
    constexpr long kMostLines = 2'000'000;
    int exists = 0;
    CHKFIL(source, exists);
    if (exists == 0) return;
    int last = 0;
    STREND(target, static_cast<int>(target.size()), last);
    // The target is cut here because the next STREND call overwrites last.
    const std::string_view to = target.substr(0, static_cast<std::size_t>(last));
    STREND(source, static_cast<int>(source.size()), last);
    const std::string_view from = source.substr(0, static_cast<std::size_t>(last));
    if (to.empty()) return;
    namespace io = tamberly::io;
    // The old target is removed first, so nothing of a longer one remains behind the new lines.
    io::open(kOldTarget, to);
    io::close(kOldTarget, true);
    io::open(kSource, from);
    io::open(kTarget, to);
    std::string line;
    // The count is tested before the read, so the loop stops at the limit without reading a
    // further line.
    for (long n = 0; n < kMostLines && io::readLine(kSource, line); ++n) {
        STREND(line, static_cast<int>(std::min(line.size(), kLongestLine)), last);
        io::writeLine(kTarget, std::string_view(line).substr(0, static_cast<std::size_t>(last)));
    }
    io::close(kSource);
    io::close(kTarget);
}

void FIOGTU(int& iunit) {
    // The lowest free slot wins: with slots 1 and 2 in use, slot 3 gives unit 62.
    for (std::size_t k = 1; k <= SVC.IUNUSE.size(); ++k) {
        if (SVC.IUNUSE(k) == 0) {
            SVC.IUNUSE(k) = 1;
            iunit = static_cast<int>(k) + POOL_FIRST - 1;
            return;
        }
    }
}

void releaseUnit(int iunit) {
    int k = iunit - POOL_FIRST + 1;
    // Units outside 60 to 99 are ignored, so the fixed units cannot disturb the pool. Only the
    // mark is cleared; closing the file is left to the caller, as LITEDAF does first.
    if (k >= 1 && k <= static_cast<int>(SVC.IUNUSE.size())) SVC.IUNUSE(static_cast<std::size_t>(k)) = 0;
}

}  // namespace vxlite
