// WRFORE: the forecast table (VX50PRO.123) and the forecast CSV file.
#include "engine/forecast/wrfore.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/observation_dates.h"
#include "engine/core/number_field.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr std::size_t kHeaderWidth = 200;
constexpr double kNegligible = 1e-6;

// Seasonality, first year and first period of CURRENT.ASC (its values 5 to
// 7); false when the file is missing or they do not make a calendar.
bool currentExportCalendar(int& nper, int& iyear, int& iper) {
    if (!fileExists("CURRENT.ASC")) return false;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return false;
    SESAME(unit, "CURRENT.ASC");
    // a wide set's file runs to tens of thousands of lines: its head will do
    io::readAsNeeded(unit);
    int values[7] = {};
    bool ok = IRETC == RC_OK;
    for (int& v : values) ok = ok && io::readList(unit, {&v}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, 0);
    if (!ok || values[4] < 1 || values[4] > 200 || values[6] < 0 || values[6] > values[4]) return false;
    nper = values[4];
    iyear = values[5];
    iper = values[6];
    return true;
}

// The critical value, line 2 of CARRIER.TXT; false when there is none.
bool carrierCriticalValue(double& critical) {
    if (!fileExists("CARRIER.TXT")) return false;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return false;
    SESAME(unit, "CARRIER.TXT");
    int unused = 0;
    const bool ok = IRETC == RC_OK && io::readList(unit, {&unused}) == fmt::ReadStatus::Ok &&
                    io::readList(unit, {&critical}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, 0);
    return ok;
}

// Label of forecast period h after the last observation in use, P.
std::string dateLabel(int p, int h) {
    if (DSN.IDAY0 >= 0) {
        int month = 0, day = 0, year = 0;
        FINDDATE(dayOfObservationInUse(p + h), month, day, year);
        return fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {month, "/", day, "/", year - 2000});
    }
    int year = 0, period = 0;
    dateOfObservationInUse(p + h, year, period);
    if (period == 0) return fmt::write("(I4)", {year}) + " ";
    return fmt::write("(I4,A1,I3)", {year, "/", period});
}

std::string csvField(std::string_view value) {
    std::string field = "\"";
    for (char c : text::trim(value)) field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + "\"";
}

std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "" : ",") + csvField(f);
    return line;
}

// Percent confidence that the forecast x exceeds the critical value c, from
// the F tail of ((c - x) / sd)^2 with 1 and NDFRES degrees of freedom;
// -1 when the model leaves no residual degrees of freedom.
int exceedanceConfidence(double x, double c, double sd) {
    if (FIN.residualDF < 1) return -1;
    const double z = (c - x) / sd;
    const double p = FPROB(z * z, 1.0, FIN.residualDF);
    return static_cast<int>(x < c ? 50.0 * p : 100.0 - 50.0 * p);
}

// The forecast's standard deviation in the output's units from its
// variance v on the model's scale z = y**power (log y for power 0): by the
// delta method, sqrt(v) times dy/dz at the forecast y.
double outputStandardDeviation(double v, double y, double power) {
    const double sd = std::sqrt(std::max(v, 0.0));
    if (std::fabs(power - 1.0) <= 1e-6) return sd;
    if (std::fabs(power) < 1e-4) return sd * std::fabs(y);
    return sd * std::pow(std::fabs(y), 1.0 - power) / std::fabs(power);
}

bool batchRun() { return ENT.IMODE == 4 && (fileExists("VELXB.EXE") || fileExists("VELXB")); }

}  // namespace

// WRFORE: in XVAL, NOB, NSERIE, the date basis (CURRENT.ASC, ENT.NPER0,
// IYEARB, IPERB, NPER, IYEAR0, IPER0, IDAY0, the observations before the
// first in use), the confidence
// level and critical value of the forecast limits, NDFRES, IMODE, the
// trigger flags of ROLLING.ZMT and NOAUX.ZMT, CARRIER.TXT; out the table on
// iupro, the CSV file, NPER/IYEAR0/IPER0 at the date basis.
void WRFORE(int mode, const double* flow, const double* fup, int iupro, int nf, int nshift, std::string_view name,
            int itag, const double* fvar) {
    if (const int open = io::unitOf("CURRENT.ASC"); open != 0) FILECL(open, 0, itag);
    std::string traceName = text::fixed("WRF", 12);
    text::putAt(traceName, 5, fmt::write("(I2)", {itag}), 2);
    text::putAt(traceName, 8, fmt::write("(I1)", {mode}), 1);
    Routine routine(traceName);

    int nper = 0, iyear = 0, iper = 0;
    if (currentExportCalendar(nper, iyear, iper)) {
        SER.NPER = nper;
        ENT.NPER0 = nper;
        SER.IYEAR0 = iyear;
        SER.IPER0 = iper;
    }
    // The start as handed in, once the export has stored it.
    startAsHandedIn(SER.NPER, SER.IYEAR0, SER.IPER0);

    const std::string seriesName = text::trimRight(name.substr(0, std::min<std::size_t>(name.size(), NAME_LENGTH)));
    ZMTOPEN(LU_FORECAST_CSV, files::plainStem(seriesName) + ".CSV");
    const int p = SER.NOB + nshift;
    REW(iupro, itag);

    const std::string level = fmt::write("(I2)", {std::lround(OPT.OPTREAL(opt::LEVEL_FORECAST))});
    std::string header(kHeaderWidth, ' ');
    text::putAt(header, 1, "   DATE");
    text::putAt(header, 23, " FORECAST");
    text::putAt(header, 45, " LOWER " + level + "% LIMIT");
    text::putAt(header, 70, " UPPER " + level + "% LIMIT");
    text::putAt(header, 99, "     FORE STAND DEV   NAME                     CRITICAL VALUE    CONF OF EXCEEDING    PERIOD");
    io::writeLine(iupro, header);
    io::writeLine(LU_FORECAST_CSV, csvLine({"DATE", "FORECAST", "LOWER " + level + "% LIMIT", "UPPER " + level + "% LIMIT",
                                            "FORE STAND DEV", "NAME", "CRITICAL VALUE", "CONF OF EXCEEDING", "PERIOD"}));

    const double zcrit = OPT.OPTREAL(opt::CRIT_FORECAST);
    // The limits go out whenever the caller gives them; their spread needs a
    // critical value, which a run ended before its rules were read (a
    // constant model, whose limits are its forecasts) does not have yet.
    const bool limits = mode == FORECASTS_WITH_LIMITS;
    const bool spread = limits && std::fabs(zcrit) > kNegligible;
    const std::string shortName = seriesName.substr(0, std::min<std::size_t>(seriesName.size(), 14));
    // Limits moved by the positive-value rule, rounded or simulated ones say
    // nothing of the spread; the model's variances do.
    const double power = MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE));
    for (int h = 1; h <= nf && p + h <= XVAL_ROWS; ++h) {
        const double x = SER.XVAL(static_cast<std::size_t>(p + h), static_cast<std::size_t>(SER.NSERIE));
        std::vector<std::string> field(9);
        field[0] = dateLabel(p, h);
        field[1] = numberField(x, 25, 10);
        double sd = 0;
        if (limits) {
            field[2] = numberField(flow[h - 1], 25, 10);
            field[3] = numberField(fup[h - 1], 25, 10);
        }
        if (spread) {
            sd = fvar != nullptr ? outputStandardDeviation(fvar[h - 1], x, power) : (x - flow[h - 1]) / zcrit;
            field[4] = numberField(sd, 25, 10);
        }
        field[5] = shortName;
        double critical = 0;
        int confidence = -1;
        if (mode == FORECASTS_WITH_LIMITS && carrierCriticalValue(critical) && std::fabs(sd) > kNegligible) {
            field[6] = numberField(critical, 25, 10);
            confidence = exceedanceConfidence(x, critical, sd);
            if (confidence >= 0) field[7] = fmt::write("(I4)", {confidence}) + "%";
        }
        field[8] = fmt::write("(I5)", {h});

        std::string line(kHeaderWidth, ' ');
        text::putAt(line, 2, field[0], 8);
        text::putAt(line, 10, field[1]);
        text::putAt(line, 35, field[2]);
        text::putAt(line, 60, field[3]);
        text::putAt(line, 93, field[4]);
        text::putAt(line, 121, field[5]);
        text::putAt(line, 134, field[6]);
        text::putAt(line, 165, field[7]);
        text::putAt(line, 184, field[8]);
        io::writeLine(iupro, text::trimRight(line));
        io::writeLine(LU_FORECAST_CSV, csvLine(field));
    }
    const bool dropCsv = batchRun() || TRG.ITRIGGER(TRIG_ROLLING) == 1 || TRG.ITRIGGER(TRIG_NOAUX) == 1;
    ZMTCLOSE(LU_FORECAST_CSV, dropCsv ? 1 : 0);
}

}  // namespace tamberly
