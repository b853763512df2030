// BJMAIN22: the autocorrelation file <stem>.AC3 of the output series
// (declared in later_stages.h), read back by the front ends' ACF graph.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/identification_statistics.h"
#include "engine/model/bjmain.h"
#include "engine/model/later_stages.h"

namespace tamberly {

namespace {
constexpr int LU_AC3 = 95;
constexpr int kMaxLags = 400;
}  // namespace

// The number of lags of the file: two seasons, at least 12, within the
// data, and at least the forecast horizon (or NOB less four seasons).
int autocorrelationLags(int nob, int nper, int nserie, int nf) {
    int m = std::max(2 * nper, 12);
    m = std::min({m, kMaxLags, nob - 8, nob - nserie - 3});
    if (m < 0) m = 2;
    const int d = nf != 0 ? nf : nob - 4 * nper;
    return std::max(m, d);
}

// In: the output's raw values, NOB, NPER, NSERIE, NF, the stem; out: MLP.NRES, <stem>.AC3.
void BJMAIN22() {
    if (scratchMode() || subRun()) return;
    Routine routine("BJMMM");
    const int nob = SER.NOB;
    MLP.NRES = nob;
    const int m = autocorrelationLags(nob, SER.NPER, SER.NSERIE, ENT.NF);
    if (nob - 1 < m) return;
    const double* raw = SER.ZRAW.data() + static_cast<std::ptrdiff_t>(SER.NSERIE - 1) * nob;
    std::vector<double> acf(static_cast<std::size_t>(m)), se(acf.size()), pacf(acf.size()), acov(acf.size() + 1),
        work(2 * acf.size());
    double mean = 0, ss = 0, var = 0;
    IDUS(raw, nob, m, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
    if (IRETC != RC_OK) return;
    const std::string stem = SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH)));
    if (!io::open(LU_AC3, text::trimRight(stem) + ".AC3")) return;
    io::writeLine(LU_AC3, fmt::write("(2I12,1F10.4)", {m, 95, 1.96}));
    for (int i = 1; i <= m; ++i)
        io::writeLine(LU_AC3, fmt::write("(I5,2F25.10)", {i, acf[static_cast<std::size_t>(i - 1)], pacf[static_cast<std::size_t>(i - 1)]}));
    io::close(LU_AC3);
}

}  // namespace tamberly
