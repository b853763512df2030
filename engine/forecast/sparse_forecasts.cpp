/*
 * Turns interval and size forecasts into forecasts by period. writeMeanInterval condenses the
 * observed intervals into one rounded mean and writes it once per lead. placeSparseForecasts
 * restores the given data, then fills the rows after NOB in the output column, with zeros at the
 * leads where no demand is placed. Both work on the shared series table, so the order of reading
 * and re-reading matters.
 */
#include "engine/forecast/sparse_forecasts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/bjmainf.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

// "+0.5, truncated", as the sparse-data rules round.
int rounded(double v) {
    // The cast truncates toward zero, so 2.5 gives 3 but -2.5 gives -2.
    return static_cast<int>(v + 0.5);
}

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// The data as given, from FAST.SPA; false (IRETC 2162) when it is missing.
bool rereadGivenData() {
    if (!fileExists("FAST.SPA")) {
        IRETC = RC_SPARSE_PROBLEM;
        return false;
    }
    COPY("FAST.SPA", "FAST.DAT");
    RDATA2(1);
    return IRETC == RC_OK;
}

// The mean of the first NOB values as read (series 1).
double rawMean() {
    double sum = 0;
    for (int t = 1; t <= SER.NOB; ++t) sum += SER.ZRAW(static_cast<std::size_t>(t));
    return SER.NOB > 0 ? sum / SER.NOB : 0.0;
}

double& output(int t) {
    return SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(SER.NSERIE));
}

}  // namespace

void writeMeanInterval(int iupro) {
    SER.NINP = SER.NSERIE - 1;
    long sum = 0;
    int count = 0;
    for (int t = 1; t <= SER.NOB; ++t) {
        bool exception = false;
        for (int k = 1; k <= SER.NINP && !exception; ++k) {
            const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
            int at = 0;
            // The period is read from the five characters after the third: a name such as
            // "I~P00012" leaves out period 12. The length test makes sure all five are there.
            exception = startsWith(name, "I~") && name.size() >= 8 &&
                        fmt::read("(I5)", name.substr(3, 5), {&at}) == fmt::ReadStatus::Ok && at == t;
        }
        if (exception) continue;
        sum += rounded(SER.XVAL(static_cast<std::size_t>(t), 1));
        ++count;
    }
    // Intervals of 2, 3 and 3 average 2.67 and give 3; when every period is left out the mean is
    // 0.
    const int mean = count > 0 ? rounded(static_cast<double>(sum) / count) : 0;
    io::rewind(iupro);
    io::writeLine(iupro, "INTERVAL");
    for (int h = 1; h <= ENT.NF; ++h) io::writeList(iupro, {mean});
    io::rewind(iupro);
}

void placeSparseForecasts(double* flow, double* fupp) {
    const int nf = ENT.NF;
    int& intfor = OPT.OPTINT(opt::INTEGER_FORECASTS);
    if (!startsWith(SER.SERNAM(1), "INTERVAL")) {
        if (!rereadGivenData()) return;
        double sum = 0;
        for (int t = 1; t <= SER.NOB; ++t) sum += output(t);
        const double mean = SER.NOB > 0 ? sum / SER.NOB : 0.0;
        MODTAB.CONST = mean;
        for (int h = 1; h <= nf; ++h) output(SER.NOB + h) = mean;
        return;
    }
    // A placement needs a positive interval: one that rounds below 1 places every lead.
    const int interval = std::max(rounded(SER.XVAL(static_cast<std::size_t>(SER.NOB + 1), 1)), 1);
    // The interval had to be taken before this call, because the re-read replaces the series table
    // it came from.
    if (!rereadGivenData()) return;
    // A negative first coefficient drops the model's forecasts for the raw mean plus 0.5, limits
    // included, and switches on the rounding in the placement loop. Otherwise flow and fupp stay
    // as passed.
    if (MODTAB.COEF(1, 1) < 0) {
        const double m = rawMean() + 0.5;
        intfor = 1;
        std::fill(flow, flow + nf, m);
        std::fill(fupp, fupp + nf, m);
        std::fill(FDR.FCSTSV.begin(), FDR.FCSTSV.begin() + nf, m);
    }
    if (!rereadGivenData()) return;
    const int nob = SER.NOB;
    for (int h = 1; h <= nf; ++h) output(nob + h) = FDR.FCSTSV[static_cast<std::size_t>(h - 1)];

    // Periods since the last demand; from the start of the series when there was none.
    int last = 0, positives = 0;
    double size = 0;
    bool constantSize = true;
    for (int t = 1; t <= nob; ++t) {
        const double v = output(t);
        // The last demand is judged against the threshold SPTHR, while the constant size below
        // looks at every value above zero.
        if (std::fabs(v) > FDR.SPTHR) last = t;
        if (v > 0) {
            if (positives++ == 0) size = v;
            else constantSize = constantSize && v == size;
        }
    }
    // Sizes 5, 0, 5 count as constant, 5, 0, 6 do not, and a series without positive values never
    // does.
    constantSize = constantSize && positives > 0;
    const int since = nob - last;
    for (int h = 1; h <= nf; ++h) {
        double x = output(nob + h) * interval;
        if (intfor == 1) x = rounded(x);
        // A constant size replaces the scaled forecast, rounded or not.
        if (constantSize) x = size;
        // Leads are counted on from the last demand: with 20 observations, the last demand at 18
        // and an interval of 4, since is 2 and leads 2, 6 and 10 keep their value.
        if ((since + h) % interval != 0) x = 0;
        output(nob + h) = x;
    }
}

}  // namespace tamberly
