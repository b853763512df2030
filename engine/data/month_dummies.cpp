#include "engine/data/month_dummies.h"

#include <algorithm>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/data/day_serial.h"
#include "engine/data/generated_series.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

bool isOn(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }

int monthOf(int serial) {
    int m = 0, d = 0, y = 0;
    FINDDATE(serial, m, d, y);
    return m;
}

// The first day serial of a dated output's data, 0 when it carries no date.
int firstDayOfData() {
    NameDate date;
    if (!nameDate(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), date)) return 0;
    int serial = 0;
    FINDSEQ(serial, date.month, date.day, nameYear(date.year2));
    return serial;
}

}  // namespace

std::vector<double> monthDummy(int calendarMonth, int firstSerial, int nrows) {
    std::vector<double> v(static_cast<std::size_t>(nrows), 0.0);
    for (int t = 1; t <= nrows; ++t)
        if (monthOf(firstSerial + t - 1) == calendarMonth) v[static_cast<std::size_t>(t - 1)] = 1.0;
    return v;
}

void GENMON() {
    Routine r("GENMON");
    if (SER.NPER != 7 || isOn(TRIG_NOMONDUM) || SER.NSERIE + 11 >= 144 || SER.NOB <= 36) return;
    if (!isOn(TRIG_STARTMOD) && MODTAB.NDIF(static_cast<std::size_t>(SER.NSERIE)) == 0) {
        MODTAB.ICONST = 1;
        MODTAB.CONST = 10.0;
    }
    if (isOn(TRIG_2SEASON) || SER.NOB / 30 <= 1) return;
    const int first = firstDayOfData();
    if (first == 0 || OPT.OPTINT(opt::ESTIMATION) != 1 || OPT.OPTINT(opt::AUTOMATIC) != 1) {
        logLine(" DIS CONTINUING ");
        return;
    }
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.SERNAM(static_cast<std::size_t>(k)).compare(0, 15, "G_MONTHLYEFFECT") == 0) return;
    if (inputNamed("MONTH_EFF") != 0) return;
    if (isOn(TRIG_STARTMOD)) {
        logLine(" DELETING STARTMOD.123 AS INCONSISTENT ");
        TRG.ITRIGGER(TRIG_STARTMOD) = 0;
        IRIDA("STARTMOD.123");
    }
    logLine(" GENMON 4");
    if (SER.NSERIE + 11 > MAX_SERIES) return;
    logLine(" CONTINUING ");
    TRG.ITRIGGER(TRIG_NOWEEKLY) = 1;

    const int rows = generatedRows();
    const int startMonth = monthOf(first);
    std::vector<GeneratedSeries> dummies;
    for (int b = 1; b <= 11; ++b) {
        const int month = (startMonth + b - 2) % 12 + 1;
        dummies.push_back({fmt::write("(A9,I2.2)", {"MONTH_EFF", month}), 1, monthDummy(month, first, rows), 0.1});
    }
    if (WDS.ISNU > 0 && fileExists("DATARET.123")) OPT.OPTINT(22) = WDS.ISNU;
    addGeneratedSeries(dummies, 2800);
    if (IRETC != RC_OK) return;
    commitSeriesTable(2801, 49);
}

std::vector<double> GENMON1(int m) {
    Routine r("GENMON1");
    const int rows = std::min(SER.NOB + ENT.NF, XVAL_ROWS);
    const int first = firstDayOfData();
    // month position 12 is the base month: no dummy
    if (first == 0 || m < 1 || m > 11) return std::vector<double>(static_cast<std::size_t>(std::max(rows, 0)), 0.0);
    return monthDummy((monthOf(first) + m - 2) % 12 + 1, first, rows);
}

void rebuildMonthDummy(int k) {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    int m = 0;
    if (name.size() < 11 || fmt::read("(I2)", name.substr(9, 2), {&m}) != fmt::ReadStatus::Ok) return;
    const std::vector<double> v = GENMON1(m);
    for (std::size_t t = 1; t <= v.size(); ++t) SER.XVAL(t, static_cast<std::size_t>(k)) = v[t - 1];
}

}  // namespace tamberly
