// GETWU2, GETWU4, GETWU5, GETWU9.
#include "engine/data/getwu.h"

#include <string>
#include <string_view>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr std::size_t kArrayModeNameChars = 12;
constexpr int OPT_RETAINED_COUNT = 22;  // option word: retained values taken into the forecast

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool isIntervention(const std::string& name) { return name.rfind("I~", 0) == 0; }

// Values read from the block of series k: skip + NF.
int blockValueCount(int k, bool interventionsUnskipped) {
    int skip = WDS.ISNU;
    if (WDS.ISNU == WDS.IWNU || WDS.ISNU == 0) skip = 0;
    if (interventionsUnskipped && WDS.IWNUSV == 0 && isIntervention(SER.SERNAM(at(k)))) skip = 0;
    return skip + ENT.NF;
}

// Reads records from where the unit stands until one holds `name`: compared
// over `width` characters, or trimmed when width is 0. False at the end.
bool findBlock(int unit, const std::string& name, std::size_t width) {
    const std::string wanted = width == 0 ? text::trimRight(name) : text::fixed(name, width);
    std::string record;
    while (io::readLine(unit, record))
        if ((width == 0 ? text::trimRight(record) : text::fixed(record, width)) == wanted) return true;
    return false;
}

bool readValue(int unit, double& v) { return io::readList(unit, {&v}) == fmt::ReadStatus::Ok; }

// Reads `count` values of input k into XVAL (and the work copy) rows NOB+1
// onward; a failed read clears the retained-values option and ends the block.
void readSuppliedBlock(int unit, int k, int count) {
    for (int j = 1; j <= count && SER.NOB + j <= XVAL_ROWS; ++j) {
        const int row = SER.NOB + j;
        double v = 0.0;
        if (!readValue(unit, v)) {
            OPT.OPTINT(OPT_RETAINED_COUNT) = 0;
            return;
        }
        SER.XVAL(at(row), at(k)) = v;
        if (row <= MAX_OBS) SCN.DETWRK(at(row), at(k)) = v;
    }
}

}  // namespace

// GETWU2: supplied values of the typed inputs from an open unit.
//   in:  the unit; the series table, OPTINT(22), ISNU, IWNU, IWNUSV, NF
//   out: XVAL and work-copy rows NOB+1 onward; OPTINT(22) on a failed read
void GETWU2(int unit) {
    Routine r("GETWU2");
    if (WDS.IWNU == 0) return;
    SER.NINP = SER.NSERIE - 1;
    if (SER.NSERIN <= 1 || SER.NINP < 1 || SER.NOB < 0) return;
    bool interventions = false;
    for (int k = 1; k < SER.NSERIE; ++k) interventions = interventions || isIntervention(SER.SERNAM(at(k)));
    int skip = OPT.OPTINT(OPT_RETAINED_COUNT);
    if (WDS.ISNU == WDS.IWNU || WDS.ISNU == 0 || (WDS.IWNUSV == 0 && interventions)) skip = 0;
    const int count = skip + ENT.NF;
    for (int k = 1; k < SER.NSERIE; ++k) {
        if (SER.ISERNO(at(k)) == 0 || SER.ITYP(at(k)) == TYPE_PROJECTED) continue;
        io::rewind(unit);
        if (!findBlock(unit, SER.SERNAM(at(k)), 0)) {
            OPT.OPTINT(OPT_RETAINED_COUNT) = 0;
            continue;
        }
        readSuppliedBlock(unit, k, count);
    }
}

// GETWU4: supplied values of the typed inputs from DATAYOU.123.
//   in:  DATAYOU.123; the series table, ISNU, IWNU, IWNUSV, NF, IMODE
//   out: XVAL rows NOB+1 onward of every typed input
void GETWU4() {
    Routine r("GETWU4");
    if (!fileExists("DATAYOU.123") || SER.NSERIN == 1 || SER.NSERIE <= 1 || SER.NOB < 0) return;
    int unit = 0;
    if (!openOnPoolUnit("DATAYOU.123", unit)) return;
    io::rewind(unit);
    const std::size_t width = ENT.IMODE == 0 ? kArrayModeNameChars : NAME_LENGTH;
    for (int k = 1; k < SER.NSERIE; ++k) {
        if (SER.ISERNO(at(k)) == 0 || SER.ITYP(at(k)) == TYPE_PROJECTED) continue;
        const std::string& name = SER.SERNAM(at(k));
        // A series without a block must not cost the series after it theirs.
        if (!findBlock(unit, name, width)) {
            io::rewind(unit);
            if (!findBlock(unit, name, width)) continue;
        }
        const int count = blockValueCount(k, true);
        for (int j = 1; j <= count && SER.NOB + j <= XVAL_ROWS; ++j) {
            double v = 0.0;
            if (!readValue(unit, v)) break;
            SER.XVAL(at(SER.NOB + j), at(k)) = v;
        }
    }
    FILECL(unit, 0, 4);
}

// GETWU5: one series' block into WRKVEC.
//   in:  iser, the open unit, nret
//   out: WRKVEC; LUOUT = 14
void GETWU5(int iser, int unit, int nret) {
    Routine r("GETWU5");
    FSV.LUOUT = 14;
    if (iser < 1 || iser > SER.NSERIE) return;
    io::rewind(unit);
    if (!findBlock(unit, SER.SERNAM(at(iser)), 0)) return;
    const int count = blockValueCount(iser, false);
    const int room = static_cast<int>(SER.WRKVEC.size());
    for (int i = 1; i <= count && i <= room; ++i) {
        double v = 0.0;
        if (!readValue(unit, v)) return;
        SER.WRKVEC(at(i)) = v;
        if (i > nret && i - nret >= 1) SER.WRKVEC(at(i - nret)) = v;
    }
}

// GETWU9: supplied values for the forecasting stage.
//   in:  the open unit; the series table, IWNU, ISNU, IWNUSV, NF,
//        STARTMOD.123 and USEMOD.ZMT
//   out: XVAL and work-copy rows NOB+1 onward; OPTINT(22) on a failed read
void GETWU9(int unit) {
    Routine r("GETWU9");
    if (WDS.IWNU == 0 || SER.NSERIN == 1 || SER.NSERIE == 1 || SER.NOB < 0) return;
    const bool interventionsServed =
        TRG.ITRIGGER(TRIG_STARTMOD) == 1 || TRG.ITRIGGER(TRIG_USEMOD) == 1;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(at(k));
        const bool typed = SER.ISERNO(at(k)) != 0 && SER.ITYP(at(k)) != TYPE_PROJECTED;
        if (!typed && !(interventionsServed && isIntervention(name))) continue;
        if (!findBlock(unit, name, 0)) return;
        const int count = blockValueCount(k, true);
        readSuppliedBlock(unit, k, count);
    }
}

}  // namespace tamberly
