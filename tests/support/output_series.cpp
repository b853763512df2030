/*
 * Puts a single output series without inputs straight into the engine's shared areas, with no data
 * file involved, and generates AR(1) series that can be loaded this way. Loading overwrites the
 * model table, triggers and options, so a test's own settings belong after it.
 */
#include "tests/support/output_series.h"

#include <cmath>
#include <random>

#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace vxtest {

using namespace tamberly;

void loadOutputSeries(const std::vector<double>& y, int nper, const std::string& name, int year0) {
    const int nob = static_cast<int>(y.size());
    MODTAB = ModelTable{};
    MODTAB.XLAM.fill(1.0);
    SER.NSERIE = 1;
    SER.NINP = 0;
    SER.NSERIN = 1;
    SER.NOB = nob;
    SER.NPER = nper;
    SER.IYEAR0 = year0;
    SER.IPER0 = 1;
    SER.NLZERO = 0;
    SER.ITYP(1) = 0;
    SER.SERNAM.fill(std::string(NAME_LENGTH, ' '));
    SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
    SER.OUTSTM = text::fixed(name, NAME_LENGTH);
    SER.LOUTST = static_cast<int>(name.size());
    // The engine's arrays count from 1 and y from 0, so y[0] goes to ZRAW(1) and XVAL(1, 1).
    for (int t = 1; t <= nob; ++t) {
        SER.ZRAW(static_cast<std::size_t>(t)) = y[static_cast<std::size_t>(t - 1)];
        SER.XVAL(static_cast<std::size_t>(t), 1) = y[static_cast<std::size_t>(t - 1)];
    }
    TRG = TriggerArea{};
    OPT.OPTINT.fill(0);
    OPT.OPTREAL.fill(0.0);
    OPT.IPRSW.fill(0);
    GETCONM(1, 1);
    // This and the estimation option are set after the options are cleared and GETCONM has run, so
    // neither step can undo them.
    OPT.NGROUP = 1;
    OPT.OPTINT(opt::ESTIMATION) = 1;
}

std::vector<double> simulatedAr1(unsigned seed, int nob, double phi, double mean) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> y;
    double n = 0.0;
    // The first 100 steps are discarded so that the start at 0 fades: with phi = 0.9 its weight is
    // down to about 0.00003.
    for (int t = -100; t < nob; ++t) {
        // The draw can be 0 but not 1, so u1 stays above 0 and its logarithm finite.
        const double u1 = 1.0 - u(gen);
        const double u2 = u(gen);
        n = phi * n + std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
        if (t >= 0) y.push_back(mean + n);
    }
    return y;
}

}  // namespace vxtest
