/*
 * Writes a safety stock table, one row per cycle length, to the .SAF file of the output stem. The
 * variance and autocorrelation of each lead are read from CANWE.TXT, which therefore has to exist
 * before SAFETY is called. A cycle's deviation is accumulated over its leads, and its stock is
 * that deviation times the forecast critical value.
 */
#include "engine/forecast/safety_stock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr int MIN_OBSERVATIONS = 30;  // at or below, no safety stock

struct Lead {
    double variance = 0, acf = 0;
};

// Up to k leads of CANWE.TXT; reading stops at its end or a bad record.
std::vector<Lead> readLeads(int k) {
    // The leads start at zero and k entries are returned even after a short read, so the caller
    // can index up to k.
    std::vector<Lead> leads(static_cast<std::size_t>(k));
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, "CANWE.TXT");
    if (IRETC != 0) return leads;
    std::string record;
    for (Lead& l : leads) {
        int lead = 0;
        double fc = 0, v = 0, r = 0;
        if (!io::readLine(unit, record) ||
            fmt::read("(I4,3F25.10)", record, {&lead, &fc, &v, &r}) != fmt::ReadStatus::Ok)
            break;
        l = {v, r};
    }
    FILECL(unit, 0, 0);
    return leads;
}

std::string dataRecord(int cycle, int deviation, int stock) {
    std::string line(82, ' ');
    line[0] = '"';
    text::putAt(line, 6, fmt::write("(BN,I4)", {cycle}));
    text::putAt(line, 10, "\",\"");
    text::putAt(line, 13, fmt::write("(I12)", {deviation}));
    text::putAt(line, 26, "\",\"");
    text::putAt(line, 30, fmt::write("(I12)", {stock}));
    line[44] = '"';
    return line;
}

}  // namespace

// sdout ends as the unrounded deviation of the last cycle written; a return ahead of the table
// leaves it as it was.
void SAFETY(int iser, int& nacf, double& sdout) {
    Routine r("SAF");
    if (OPT.OPTINT(opt::SIMULATED_LIMITS) == 1 || SER.NOB <= MIN_OBSERVATIONS || TRG.ITRIGGER(TRIG_ROLLING) == 1 ||
        TRG.ITRIGGER(TRIG_NOAUX) == 1)
        return;
    const double confidence = OPT.OPTREAL(opt::LEVEL_FORECAST);
    // Half of the remainder is added to the confidence level: 95 gives 97.5, printed as 97 because
    // the cast below drops the fraction.
    const double level = confidence + (100.0 - confidence) * 0.5;
    const std::string stem = outputStem();
    if (!fileExists(stem + ".AC3") || !fileExists("CANWE.TXT")) {
        io::writeLine(FSV.LUOUT, " NO SAFETY STOCK ANALYIS WAS PERFORMED");
        return;
    }
    const int k = std::min(nacf, ENT.NF);
    nacf = k;
    if (TRG.ITRIGGER(TRIG_SNOOP) == 1) {
        std::string line(70, ' ');
        text::putAt(line, 1, " WE READ");
        text::putAt(line, 9, fmt::write("(BN,I4)", {k}));
        text::putAt(line, 13, "   AUTOCORRELATIONS FROM CANWE.TXT");
        for (const std::string& l : {std::string(), std::string(), line, std::string(), std::string()})
            io::writeLine(FSV.LUOUT, l);
    }
    const std::vector<Lead> leads = readLeads(k);
    // A failed open also yields zero leads, so this test keeps a table of zeros from being
    // written.
    if (IRETC != 0) return;

    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, stem + ".SAF");
    if (IRETC != 0) return;
    const std::string sep = ",  ";
    io::writeLine(unit, sep.substr(0, 1) + std::string(7, ' ') + SER.SERNAM(static_cast<std::size_t>(iser)) +
                            sep.substr(0, 1));
    std::string service = sep.substr(0, 1) + "     SERVICE LEVEL     :     %" + sep.substr(0, 1);
    text::putAt(service, 27, fmt::write("(BN,I4)", {static_cast<int>(level)}));
    service.resize(80, ' ');
    io::writeLine(unit, service);
    io::writeLine(unit, " ");
    io::writeLine(unit, " CYCLE  " + sep + "SUM STD DEV  " + sep + "  SAFETY STOCK  " + sep.substr(0, 1));

    const double zcrit = OPT.OPTREAL(opt::CRIT_FORECAST);
    for (int i = 1; i <= k; ++i) {
        double vs = 0;
        for (int h = 1; h <= i; ++h) vs += leads[static_cast<std::size_t>(h - 1)].variance;
        // Lead i - t enters with weight 2t. With variances 4 and 5 and a first correlation of 0.5,
        // cycle 2 gives 4 + 5 + 2 * 1 * 0.5 * 4 = 13.
        for (int t = 1; t < i; ++t) {
            const Lead& l = leads[static_cast<std::size_t>(i - t - 1)];
            vs += 2.0 * t * l.acf * l.variance;
        }
        // Negative correlations can push the sum below zero, which has no real root; the table
        // ends there.
        if (vs < 0) break;
        const double sd = std::sqrt(vs);
        sdout = sd;
        const int sdi = static_cast<int>(sd + 0.5);
        // The stock uses the rounded deviation: a sum of 13 gives 3.61, rounded to 4, and a
        // critical value of 1.96 makes 7.84, rounded to 8.
        const int ssi = static_cast<int>(sdi * zcrit + 0.5);
        io::writeLine(unit, dataRecord(i, sdi, ssi));
    }
    FILECL(unit, 0, 0);
}

}  // namespace tamberly
