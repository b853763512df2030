// HIST: the histograms BEGHIST.TXT, ENDHIST.TXT and SIMHIST.TXT.
#include "engine/forecast/histogram.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

namespace {

// Values are counted in 33 narrow bins, which are then merged in threes into the 11 that are
// shown.
constexpr int kFineBins = 33;
constexpr int kBins = 11;
constexpr int kBarLength = 46;
// Shown added to the lower bound of every bin after the first, so that it
// reads as just above the bound of the bin before; left out when the bins
// are too narrow for it.
constexpr double kLowerBoundStep = 0.001;

const char* fileOf(int ikind) {
    switch (ikind) {
    case HIST_DEPENDENT: return "BEGHIST.TXT";
    case HIST_RESIDUALS: return "ENDHIST.TXT";
    default: return "SIMHIST.TXT";
    }
}

std::string titleOf(int ikind) {
    switch (ikind) {
    case HIST_DEPENDENT:
        // The length is clamped before the cast, since a negative one would become a huge unsigned
        // count and take the whole name field.
        return "                     A HISTOGRAM OF THE DEPENDENT : " +
               SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH)));
    case HIST_RESIDUALS: return "                     A HISTOGRAM OF THE MODEL RESIDUALS";
    default: return "                     A HISTOGRAM OF THE SIMULATED VALUES";
    }
}

// Lines to the report unit first, then to the histogram file.
class TwoUnits {
public:
    TwoUnits(int report, int file) : report_(report), file_(file) {}
    void line(const std::string& text) { line(text, text); }
    void line(const std::string& reportText, const std::string& fileText) {
        io::writeLine(report_, reportText);
        io::writeLine(file_, fileText);
    }
    void gap() {
        line("");
        line("");
    }

private:
    int report_;
    int file_;
};

}  // namespace

// HIST: in the values, OUTSTM, ROLLING.ZMT; out the histogram file of
// ikind, the same lines on the report unit, xmean.
void HIST(int ikind, const double* x, int nval, int iunit, int /*iflag*/, double& xmean) {
    Routine routine("HIST");
    // This return and the ones below leave xmean as the caller set it; it is assigned only once
    // the statistics are computed.
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1 || nval < 1) return;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, fileOf(ikind));
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 0);
        return;
    }
    const double smallest = *std::min_element(x, x + nval);
    const double largest = *std::max_element(x, x + nval);
    // Must come before the bin width is used: equal values would make w 0 and the division by it
    // undefined.
    if (largest - smallest <= 1e-6) {
        FILECL(unit, 0, 0);
        return;
    }
    TwoUnits out(iunit == 1 ? TRC.LUTRC : iunit, unit);

    const double w = (largest - smallest) / kFineBins;
    int fine[kFineBins + 1] = {};
    for (int i = 0; i < nval; ++i) {
        // For values from 0 to 66, w is 2: the value 6 gives bin 4, so a value on an inner bound
        // counts in the bin above. The largest value gives 34 and is capped to 33, which keeps it
        // inside the array. Entry 0 stays unused.
        const int bin = std::min(static_cast<int>((x[i] - smallest) / w + 1), kFineBins);
        ++fine[bin];
    }
    int count[kBins + 1] = {};
    // Bin g takes the fine bins 3g-2 to 3g, so bin 2 sums 4, 5 and 6.
    for (int g = 1; g <= kBins; ++g) count[g] = fine[3 * g - 2] + fine[3 * g - 1] + fine[3 * g];
    const int cmin = *std::min_element(count + 1, count + kBins + 1);
    const int cmax = *std::max_element(count + 1, count + kBins + 1);

    out.gap();
    out.line(titleOf(ikind));
    out.gap();
    const std::string heading = "    LOWER          UPPER    CUM-PCT  COUNT ";
    // The file's heading lacks the trailing blank that the report's heading keeps; the other lines
    // are the same on both units.
    out.line(heading, heading.substr(0, heading.size() - 1));
    out.gap();
    const double w3 = 3 * w;
    const double step = kLowerBoundStep < w3 ? kLowerBoundStep : 0.0;
    int cumulative = 0;
    for (int g = 1; g <= kBins; ++g) {
        cumulative += count[g];
        // Bars are scaled from the smallest count, not from 0, so the bin with the fewest values
        // shows no bar. With counts from 2 to 10, a count of 6 gives 4 / 8 * 46 = 23 marks. Equal
        // counts would divide by 0 and get no bars.
        const int bar = cmax > cmin ? static_cast<int>(double(count[g] - cmin) / (cmax - cmin) * kBarLength + 0.5) : 0;
        std::vector<fmt::Value> items{smallest + (g - 1) * w3 + (g > 1 ? step : 0.0), smallest + g * w3,
                                      double(cumulative) / nval, double(count[g])};
        // The format takes one item for each bar column, so the unused columns are filled with
        // blanks.
        for (int c = 1; c <= kBarLength; ++c) items.emplace_back(c <= bar ? "I" : " ");
        out.line(fmt::write("(G13.4,2X,G13.4,F6.2,F7.0,1X,46A1)", items));
    }
    out.gap();

    double mean = 0, ss = 0, var = 0;
    SSVAR(x, 1, nval, nval - 1, mean, ss, var);
    xmean = mean;
    // A variance of 1e-11 or less is shown as a deviation of 0.
    const double sd = var > 1e-11 ? std::sqrt(var) : 0.0;
    // An even count does not average the two middle values: 10 values ask for rank 5.
    const double median = rankedValue(x, nval, (nval + 1) / 2);
    out.line(" THE AVERAGE IS = " + numberField(mean, 20, 4));
    out.line(" THE MEDIAN  IS = " + numberField(median, 20, 4));
    out.line(" THE STD DEV IS = " + numberField(sd, 20, 4));
    out.line(" THE MINIMUM IS = " + numberField(smallest, 20, 4));
    out.line(" THE MAXIMUM IS = " + numberField(largest, 20, 4));
    out.line(fmt::write("(' THE # OF VALUES=  ',I15)", {nval}));
    out.gap();
    FILECL(unit, 0, 0);
}

}  // namespace tamberly
