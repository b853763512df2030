#include "engine/forecast/retained_actuals.h"

#include <string>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// Reads up to n values, one a record, after skipping `skip` records of the
// rewound unit; a short file leaves the rest as they were.
void readRecords(int unit, int skip, int n, double* out) {
    if (!io::isConnected(unit)) return;
    io::rewind(unit);
    std::string record;
    for (int s = 0; s < skip; ++s)
        if (!io::readLine(unit, record)) return;
    for (int i = 0; i < n; ++i)
        if (io::readList(unit, {&out[i]}) != fmt::ReadStatus::Ok) return;
}

// Records before the first value ahead of the origin, within a block.
int aheadOffset(int nrem) {
    return WDS.ISNU - nrem;
}

int sequence(int k) {
    return SER.ISERNO(static_cast<std::size_t>(k));
}

int recordCount(const char* name) {
    const int unit = openPoolFile(name);
    if (unit == 0) return 0;
    int count = 0;
    for (std::string record; io::readLine(unit, record);) ++count;
    FILECL(unit, 0, 0);
    return count;
}

}  // namespace

// The block of series k is found by its sequence number and the values by
// what is left ahead of the origin, so later origins read later values.
void inputActuals(int luret, int k, int nrem, int nact, double* act) {
    if (sequence(k) == 0) return;
    readRecords(luret, (sequence(k) - 1) * WDS.ISNU + aheadOffset(nrem), nact, act);
}

void stageActuals(int luret, int nrem, int nact, double* ract, int nf) {
    const int n = SER.NSERIE;
    if (fileExists("TEMP.ZMT")) {
        const int unit = openPoolFile("TEMP.ZMT");
        if (unit == 0) return;
        int block = 0;
        for (int k = 1; k <= n; ++k) {
            if (sequence(k) == 0) continue;
            readRecords(unit, block++ * WDS.ISNU + aheadOffset(nrem), nact,
                        ract + static_cast<std::ptrdiff_t>(k - 1) * nf);
        }
        FILECL(unit, 0, 0);
    }
    if (!fileExists("DATARET.601")) return;
    // The output's block is the last of the file.
    const int records = recordCount("DATARET.601");
    if (IRETC != RC_OK) return;
    readRecords(luret, records - nrem, nact, ract + static_cast<std::ptrdiff_t>(n - 1) * nf);
}

void replacementActuals(int nf, double* act) {
    if (!fileExists("TEMP.PKZ")) return;
    const int unit = openPoolFile("TEMP.PKZ");
    if (unit == 0) return;
    readRecords(unit, 0, nf, act);
    FILECL(unit, 1, 0);
}

}  // namespace tamberly
