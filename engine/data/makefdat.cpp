// MAKEFDAT: FAST.DAT from the series table; the commit of a changed table.
#include "engine/data/makefdat.h"

#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr std::size_t kOutputNameInFile = 14;

}  // namespace

void MAKEFDAT(int itag) {
    Routine r(taggedName("MAKEFDAT", itag));
    IRIDA("FAST.DAT");

    const int nob = SER.NOB;
    const int nserie = SER.NSERIE;
    if (nob <= 0 || nserie <= 0) {
        IRETC = RC_FAST_ZERO_OBS;
        return;
    }
    if (nserie > MAX_SERIES) {
        IRETC = RC_TOO_MANY_SERIES;
        return;
    }
    if (nob > MAX_OBS) {
        IRETC = RC_TOO_MANY_OBS;
        return;
    }

    int unit = 0;
    if (!openOnPoolUnit("FAST.DAT", unit)) return;
    if (nserie == 1) SER.ITYP(1) = TYPE_PROJECTED;

    io::writef(unit, "(5I10)", {nob, nserie, SER.NPER, SER.IYEAR0, SER.IPER0});
    std::vector<fmt::Value> types;
    for (int k = 1; k <= nserie; ++k) types.emplace_back(SER.ITYP(k));
    io::writef(unit, "(200I1)", types);
    for (int k = 1; k <= nserie; ++k) {
        std::string name = text::trimRight(SER.SERNAM(k));
        if (k == nserie) name = text::trimRight(name.substr(0, std::min(name.size(), kOutputNameInFile)));
        io::writef(unit, "(200A)", {name});
    }
    // Free form keeps every value exactly: the reader gets the same 64-bit value back.
    io::writeReals(unit, SER.ZRAW.data(), nob * nserie);
    FILECL(unit, 0, itag);
}

void commitSeriesTable(int writeTag, int readTag) {
    copyValuesToRaw();
    MAKEFDAT(writeTag);
    if (IRETC != RC_OK) return;
    RDATA2(readTag);
}

}  // namespace tamberly
