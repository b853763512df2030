/*
 * Writes the shared series and model tables directly, with series, factors and coefficients
 * counted from 1. resetTables comes first in any set-up, as it wipes what setModel and setSeries
 * store; those two can then run in either order.
 */
#include "tests/identify/model_fixture.h"

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;

namespace vxmodel {

void resetTables(int nser, int nob) {
    MODTAB = ModelTable{};
    INPMOD = InputModelTable{};
    SER.NSERIE = nser;
    // The last series is the output, so a single series has no inputs.
    SER.NINP = nser - 1;
    SER.NOB = nob;
    // Covers the whole table and not just nser, so no name or type from an earlier, larger set-up
    // remains.
    for (int i = 1; i <= MAX_SERIES; ++i) {
        SER.SERNAM(i) = text::fixed("S" + std::to_string(i), NAME_LENGTH);
        SER.ITYP(i) = 0;
        SER.ISERNO(i) = i;
    }
    SER.XVAL.fill(0.0);
    IRETC = 0;
    OPT.NGROUP = 1;
    OPT.OPTINT(30) = 0;
    OPT.OPTINT(143) = 0;
}

void setModel(int i, const std::vector<Factor>& left, const std::vector<Factor>& right,
              const std::vector<int>& differencing) {
    MODTAB.NFAC(1, i) = static_cast<int>(left.size());
    MODTAB.NFAC(2, i) = static_cast<int>(right.size());
    int k = 0, f = 0;
    // Left factors are stored before right ones, with f and k running on across both sides: left
    // lags {1,2} and right lag {12} give NCOF 2, 1 and LAGS 1, 2, 12. The length of lags sets the
    // count, so coefs must be at least as long.
    for (const auto* side : {&left, &right})
        for (const Factor& factor : *side) {
            MODTAB.NCOF(++f, i) = static_cast<int>(factor.lags.size());
            for (std::size_t q = 0; q < factor.lags.size(); ++q) {
                ++k;
                MODTAB.LAGS(k, i) = factor.lags[q];
                MODTAB.COEF(k, i) = factor.coefs[q];
            }
        }
    MODTAB.NDIF(i) = static_cast<int>(differencing.size());
    for (std::size_t d = 0; d < differencing.size(); ++d) MODTAB.LDIF(d + 1, i) = differencing[d];
}

void setSeries(int i, const std::vector<double>& values) {
    for (std::size_t t = 0; t < values.size(); ++t) SER.XVAL(t + 1, i) = values[t];
}

std::vector<double> modtabColumn(const std::string& file, const std::string& column) {
    return vxstats::ReferenceTable("../modtab/" + file).column(column);
}

}  // namespace vxmodel
