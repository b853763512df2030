// MAKEASK: the series export files CURRENT.ASC, SIM.ASC, HOLIDAY.ASC and
// NOPULSE.ASC.
#include "engine/forecast/makeask.h"

#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/free_number.h"
#include "engine/core/number_field.h"

namespace tamberly {

namespace {

constexpr int LU_EXPORT = 91;
constexpr int OPT_FORECAST_ORIGIN = 22;       // option word: offset of the forecast origin after the last observation
constexpr std::size_t kWorkingValueWidth = 30; // columns of a value in the working data files

// Problem-set lines end with CR LF.
void put(const std::string& line) { io::writeLine(LU_EXPORT, line + "\r"); }

bool isTypedInput(int k) { return k < SER.NSERIE && SER.ITYP(static_cast<std::size_t>(k)) != 0; }

bool anyTypedInput() {
    for (int k = 1; k < SER.NSERIE; ++k)
        if (isTypedInput(k)) return true;
    return false;
}

// The name line of series k; the pulse-free export drops the prefixes of
// fixed effects ("FIXED_EFF") and detected interventions ("I~").
std::string nameLine(int kind, int k) {
    const std::string name = text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), NAME_LENGTH);
    if (kind == EXPORT_NO_PULSE) {
        if (name.starts_with("FIXED_EFF")) return name.substr(9);
        if (name.starts_with("I~")) return name.substr(2);
    }
    return name;
}

// A value of a working data file: the number its first 30 columns hold, as
// written there (a whole number may stand without a decimal point); blank
// columns read as 0.
bool workingValue(const std::string& record, double& value) {
    const std::string field = record.substr(0, std::min(record.size(), kWorkingValueWidth));
    value = 0;
    if (text::trim(field).empty()) return true;
    return fmt::listRead(field, {&value}) == fmt::ReadStatus::Ok;
}

// Kinds 1-3: each typed input's WDS.IWNU supplied values, after its heading
// record. IRETC 2177 when the file ends or a value fails to read.
void copySuppliedFutureValues() {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "DATAYOU.123");
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 0);
        return;
    }
    std::string record;
    for (int k = 1; k < SER.NSERIE && IRETC == RC_OK; ++k) {
        if (!isTypedInput(k)) continue;
        if (!io::readLine(unit, record)) {
            IRETC = RC_DATAYOU_SHORT;
            break;
        }
        for (int j = 1; j <= WDS.IWNU; ++j) {
            double value = 0;
            if (!io::readLine(unit, record) || !workingValue(record, value)) {
                IRETC = RC_DATAYOU_SHORT;
                break;
            }
            put(numberField(value, 30, 10));
        }
    }
    FILECL(unit, 0, 0);
}

void copyRetainedValues() {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "DATARET.123");
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 0);
        return;
    }
    std::string record;
    while (io::readLine(unit, record)) put(record.substr(0, std::min(record.size(), kWorkingValueWidth)));
    FILECL(unit, 0, 0);
}

// Kind 10: the typed inputs' values of the forecast periods in the series table.
void writeTableFutureValues() {
    for (int k = 1; k < SER.NSERIE; ++k) {
        if (!isTypedInput(k)) continue;
        for (int t = SER.NOB + 1; t <= SER.NOB + ENT.NF && t <= XVAL_ROWS; ++t)
            put(freeReal(SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k))));
    }
}

}  // namespace

std::string_view exportFileName(int kind) {
    switch (kind) {
    case EXPORT_CURRENT: return "CURRENT.ASC";
    case EXPORT_SIMULATED: return "SIM.ASC";
    case EXPORT_HOLIDAY: return "HOLIDAY.ASC";
    case EXPORT_NO_PULSE: return "NOPULSE.ASC";
    default: return "";
    }
}

// MAKEASK: in the series table (NSERIE, NPER, IYEAR0, IPER0, NOB, SERNAM,
// ITYP, ZRAW, XVAL), OBJ1, NF, WDS.IWNU and the working data files; out the
// export file, OUTSTM, iobj(3), iprop(6), option word 22, and for CURRENT.ASC
// the start as handed in (ENT.NPER0, IYEARB, IPERB).
void MAKEASK(int kinda, std::span<std::int16_t, 3> iobj, std::span<std::int16_t, 8> iprop, int itaga) {
    std::string traceName = text::fixed("MAS", 12);
    text::putAt(traceName, 4, fmt::write("(I1)", {itaga}), 1);
    text::putAt(traceName, 6, fmt::write("(I3)", {kinda}), 3);
    Routine routine(traceName);

    const int keptLength = SER.LOUTST;
    setOutputStem(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)));
    SER.LOUTST = keptLength;
    const std::string_view file = exportFileName(kinda);
    if (file.empty() || SER.NSERIE < 1 || SER.NSERIE > MAX_SERIES || SER.NOB > MAX_OBS) return;

    ZMTOPEN(LU_EXPORT, file);
    // The problem set's start is the one the forecast writers date from.
    if (kinda == EXPORT_CURRENT) {
        ENT.NPER0 = SER.NPER;
        ENT.IYEARB = SER.IYEAR0;
        ENT.IPERB = SER.IPER0;
    }
    if (iobj[1] == 0) iobj[2] = 0;
    put(freeInteger(OPT.OBJ1));
    for (int value : {static_cast<int>(iobj[1]), static_cast<int>(iobj[2]), SER.NSERIE, SER.NPER, SER.IYEAR0, SER.IPER0})
        put(fmt::write("(BN,I4)", {value}));
    put(fmt::write(SER.NOB > 9999 ? "(I8)" : "(BN,I4)", {SER.NOB}));

    const bool supplied = fileExists("DATAYOU.123");
    const bool retained = fileExists("DATARET.123");
    if (!retained) OPT.OPTINT(OPT_FORECAST_ORIGIN) = 0;
    const bool typed = anyTypedInput();
    if (typed && ENT.NF > 0) iprop[5] = static_cast<std::int16_t>(ENT.NF);
    // Future values per typed input as the file will hold them.
    int futureCount = iprop[5];
    if (typed) futureCount = kinda == EXPORT_NO_PULSE ? ENT.NF : (supplied ? WDS.IWNU : 0);
    put(freeInteger(futureCount));
    put(freeInteger(kinda == EXPORT_NO_PULSE ? 0 : iprop[6]));
    put(freeInteger(iprop[7]));

    for (int k = 1; k <= SER.NSERIE; ++k) put(nameLine(kinda, k));
    for (int k = 1; k <= SER.NSERIE; ++k) put("          " + fmt::write("(I4)", {SER.ITYP(static_cast<std::size_t>(k))}));
    const std::size_t values = static_cast<std::size_t>(SER.NSERIE) * static_cast<std::size_t>(SER.NOB);
    for (std::size_t i = 1; i <= values; ++i) put(numberField(SER.ZRAW(i), 20, 6));

    if (kinda == EXPORT_NO_PULSE) {
        writeTableFutureValues();
    } else {
        if (supplied && SER.NSERIE > 1) copySuppliedFutureValues();
        if (IRETC == RC_OK && retained) copyRetainedValues();
    }
    ZMTCLOSE(LU_EXPORT, 0);
}

}  // namespace tamberly
