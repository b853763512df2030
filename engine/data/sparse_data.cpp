/*
 * Decides whether the output series has enough zero periods to be modelled as demand events, and
 * rebuilds or restores the series table to match. PRESPAR copies FAST.DAT to FAST.SPA, runs SPARSE
 * and acts on two shared results: IRETC, and the INTERMITTENT option, where 1 means an interval
 * model, 0 not sparse and -1 that the saved data go back. SPARSE turns the series into demand
 * records, then commits them as a two-series set or forecasts from them directly. The copy must be
 * made before SPARSE runs, because both of these paths replace FAST.DAT.
 */
#include "engine/data/sparse_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"
#include "engine/forecast/wrfore.h"
#include "engine/identify/moments.h"
#include "engine/model/model_file.h"

namespace tamberly {

namespace {

constexpr int MIN_OBSERVATIONS = 6;
constexpr double ZERO = 1e-6;
constexpr double DEFAULT_FRACTION = 0.25;
constexpr int LU_DETAILS = 14;
constexpr int LU_SNOOP_COUNTS = 98;
constexpr int LU_FUTURE = 93;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool varies(const std::vector<DemandRecord>& r, bool sizes) {
    for (std::size_t i = 1; i < r.size(); ++i) {
        const double a = sizes ? r[i - 1].size : r[i - 1].interval, b = sizes ? r[i].size : r[i].interval;
        if (std::fabs(std::fabs(b) - std::fabs(a)) >= ZERO) return true;
    }
    return false;
}

double meanInterval(const std::vector<DemandRecord>& r) {
    double sum = 0.0;
    for (const DemandRecord& d : r) sum += d.interval;
    return r.empty() ? 0.0 : sum / static_cast<double>(r.size());
}

// The interval data set: the intervals as a supplied input, the spread
// demands as the output; the mean interval as the input's future values.
void writeIntervalDataSet(const std::vector<DemandRecord>& r) {
    // The output's name is taken first, since NSERIE and the first two names are overwritten
    // below; the inputs the table held are dropped.
    const std::string output = SER.SERNAM(at(SER.NSERIE));
    const int n = static_cast<int>(r.size());
    SER.NOB = n;
    SER.NSERIE = 2;
    SER.NINP = 1;
    SER.NPER = 1;
    SER.IYEAR0 = 1;
    SER.IPER0 = 1;
    SER.ITYP(1) = TYPE_SUPPLIED;
    SER.ITYP(2) = TYPE_PROJECTED;
    SER.SERNAM(1) = text::fixed("INTERVAL", NAME_LENGTH);
    SER.SERNAM(2) = output;
    for (int t = 1; t <= n; ++t) {
        SER.XVAL(at(t), 1) = r[at(t - 1)].interval;
        SER.XVAL(at(t), 2) = r[at(t - 1)].size;
    }
    copyValuesToRaw();
    MAKEFDAT(2105);
    if (IRETC != RC_OK) return;
    // Intervals 3, 2 and 2 average 2.33, so each forecast period gets the future interval 2.
    const int future = static_cast<int>(std::lround(meanInterval(r)));
    if (!io::open(LU_FUTURE, "DATAYOU.123")) return;
    io::writeLine(LU_FUTURE, text::fixed("INTERVAL", NAME_LENGTH));
    for (int h = 1; h <= ENT.NF; ++h) io::writeList(LU_FUTURE, {future});
    io::close(LU_FUTURE);
}

void directForecast(const std::vector<DemandRecord>& r) {
    double mean = 0.0;
    SSMEAN(SER.XVAL.column(at(SER.NSERIE)), SER.NOB, mean);
    std::vector<double> path;
    if (!directForecastPath(meanInterval(r), mean, ENT.NF, path)) {
        IRETC = RC_SPARSE_INTERVAL;
        return;
    }
    IRIDA("FAST.DAT");
    if (!fileExists("FAST.SPA")) {
        IRETC = RC_SPARSE_RESTORE;
        return;
    }
    COPY("FAST.SPA", "FAST.DAT");
    RDATA2(2106);
    if (IRETC != RC_OK) return;
    double* column = SER.XVAL.column(at(SER.NSERIE));
    std::copy(path.begin(), path.end(), column + SER.NOB);
    const std::vector<double> limits(at(std::max(ENT.NF, 1)), 0.0);
    if (!io::open(LU_MODEL_OUT, "VX50PRO.123")) return;
    WRFORE(SPARSE_FORECASTS, limits.data(), limits.data(), LU_MODEL_OUT, ENT.NF, 0, SER.SERNAM(at(SER.NSERIE)), 2105);
    io::close(LU_MODEL_OUT);
    if (IRETC != RC_OK) return;
    if (io::open(LU_DETAILS, "DETAILS.HTM")) {
        io::writeLine(LU_DETAILS, " SPARSE SELECTED AND ACCOMPLISHED ");
        io::close(LU_DETAILS);
    }
    // Success is reported as a code other than RC_OK; PRESPAR turns it back into RC_OK.
    IRETC = RC_SPARSE_FORECAST;
}

}  // namespace

// Values 0, 0, 6, 5, 0, 4 give the records {3, 2.0} and {2, 2.0}: the count covers the zeros and
// the demand itself, so no interval is below 2. The 5 follows a demand and is skipped, and zeros
// after the last demand are dropped.
std::vector<DemandRecord> demandRecords(const double* values, int n) {
    std::vector<DemandRecord> records;
    bool inRun = false;
    int c = 0;
    for (int t = 0; t < n; ++t) {
        const double v = values[t];
        if (std::fabs(v) <= ZERO) {
            c = inRun ? c + 1 : 1;
            inRun = true;
        } else if (t > 0 && std::fabs(values[t - 1]) <= ZERO) {
            ++c;
            records.push_back({c, v / c});
            logLine(fmt::write("(4I6,1F10.2)", {t + 1, static_cast<int>(records.size()), t + 1, c, v}));
            inRun = false;
            c = 0;
        }
    }
    return records;
}

// With a mean interval of 2.5 and a mean of 1.4, w is 3 and d is round(4.2) = 4, so seven periods
// become 0, 0, 4, 0, 0, 4, 0.
bool directForecastPath(double meanInterval, double mean, int nf, std::vector<double>& path) {
    const long w = std::lround(meanInterval);
    // A w of 0 would keep the loop below from advancing.
    if (w < 1) return false;
    const double d = static_cast<double>(std::lround(static_cast<double>(w) * mean));
    path.assign(at(std::max(nf, 0)), 0.0);
    for (long h = w; h <= nf; h += w) path[static_cast<std::size_t>(h - 1)] = d;
    return true;
}

void SPARSE() {
    Routine routine("SPARSE");
    int& flag = OPT.OPTINT(opt::INTERMITTENT);
    flag = 0;
    NOBZ(2105);
    if (SER.NOB <= 2) return;
    const double* y = SER.XVAL.column(at(SER.NSERIE));
    const int positive = static_cast<int>(std::count_if(y, y + SER.NOB, [](double v) { return v > 0.0; }));
    if (positive == 0) {
        flag = -1;
        return;
    }
    const int zeros = SER.NOB - positive;
    double fraction = DEFAULT_FRACTION;
    if (TRG.ITRIGGER(TRIG_SPARSE) == 1) readTriggerValue("SPARSE.ZMT", fraction);
    // Truncated: 30 observations at 0.25 give 7, so 7 zeros already count as sparse although their
    // share is 0.233.
    const int threshold = static_cast<int>(SER.NOB * fraction);
    const double share = static_cast<double>(zeros) / SER.NOB;
    if (TRG.ISNOOP == 1 && io::open(LU_SNOOP_COUNTS, "SPARSE.TXT")) {
        io::writeList(LU_SNOOP_COUNTS, {SER.NOB, positive, zeros, threshold, fraction, share});
        io::close(LU_SNOOP_COUNTS);
    }
    if (zeros < threshold) {
        IRIDA("FAST.SPA");
        // True only when SPARSE.ZMT has raised the fraction: at 0.5, 12 zeros in 40 observations
        // stay below the threshold of 20, yet their share of 0.3 exceeds the default.
        if (share > DEFAULT_FRACTION) {
            OPT.OPTINT(opt::CONSTANCY) = 0;
            OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        }
        return;
    }
    const std::vector<DemandRecord> records = demandRecords(y, SER.NOB);
    const int n = static_cast<int>(records.size());
    if (n <= 1) {
        IRIDA("FAST.SPA");
        RDATA2(2105);
        return;
    }
    if (varies(records, true)) {
        // Two differing records are too few for a model, so flag stays 0.
        if (n > 2) {
            writeIntervalDataSet(records);
            // An interval that does not vary tells nothing as an input, so -1 makes PRESPAR copy
            // FAST.SPA back over the set just committed.
            flag = varies(records, false) ? 1 : -1;
        }
        return;
    }
    directForecast(records);
}

void PRESPAR(int& iflag) {
    Routine routine("PRESPAR");
    iflag = SPARSE_PREPARED;
    // Taken before SPARSE can change them; the branch for 0 puts them back ahead of the reload.
    const int nob = SER.NOB, nserie = SER.NSERIE, nper = SER.NPER, iyear0 = SER.IYEAR0, iper0 = SER.IPER0;
    if (SER.NOB < MIN_OBSERVATIONS) {
        OPT.OPTINT(opt::INTERMITTENT) = 0;
    } else {
        COPY("FAST.DAT", "FAST.SPA");
        SPARSE();
        // Tested before the general IRETC check, which would otherwise take the finished forecast
        // for a failure.
        if (IRETC == RC_SPARSE_FORECAST) {
            IRETC = RC_OK;
            iflag = SPARSE_FORECAST;
            return;
        }
        if (IRETC != RC_OK) {
            IRIDA("FAST.SPA");
            iflag = SPARSE_FAILED;
            return;
        }
        if (OPT.OPTINT(opt::INTERMITTENT) == -1) {
            if (fileExists("FAST.SPA")) {
                COPY("FAST.SPA", "FAST.DAT");
                IRIDA("FAST.SPA");
            }
            RDATA2(2107);
            OPT.OPTINT(opt::INTERMITTENT) = 0;
            return;
        }
        if (OPT.OPTINT(opt::INTERMITTENT) == 0) {
            IRIDA("FAST.SPA");
            SER.NOB = nob;
            SER.NSERIE = nserie;
            SER.NINP = nserie - 1;
            SER.NPER = nper;
            SER.IYEAR0 = iyear0;
            SER.IPER0 = iper0;
        }
    }
    // Reached by short series, by data found not sparse and by a new interval set; the -1 case has
    // done its own reload.
    RDATA2(2108);
    if (IRETC != RC_OK) {
        iflag = SPARSE_FAILED;
        return;
    }
    if (OPT.OPTINT(opt::INTERMITTENT) == 1) {
        OPT.OPTINT(opt::IDENTIFICATION) = 0;
        OPT.OPTINT(opt::VARIANCE_TEST) = 0;
        OPT.IPRSW(44) = 0;
    }
}

}  // namespace tamberly
