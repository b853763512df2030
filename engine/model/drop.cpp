// DROP: the leading observations of the data set removed before modelling.
#include "engine/model/drop.h"

#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/data/makefdat.h"
#include "engine/data/period_step.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/model/bjmain.h"

namespace tamberly {

TrimArea TRIM;

namespace {

constexpr int DAILY_KEPT = 5;     // daily data: a first non-zero value this early drops nothing
constexpr int TAG_REWRITE = 2700;  // call-site tags of the data routines
constexpr int TAG_READ = 2;

bool spanKept() {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(SER.NSERIE));
    return TRG.ITRIGGER(TRIG_NODROP) == 1 || name.rfind("__", 0) == 0 || fileExists("AGGPARAMS.RWF") ||
           fileExists("POOLPARAMS.RWF");
}

// The first observation to keep; 0 when the output is zero throughout.
int firstKept(int nlead) {
    if (nlead > 0) return nlead + 1;
    const double* y = SER.ZRAW.data() + static_cast<std::size_t>(SER.NSERIE - 1) * static_cast<std::size_t>(SER.NOB);
    const double* nonZero = std::find_if(y, y + SER.NOB, [](double v) { return v != 0.0; });
    if (nonZero == y + SER.NOB) return 0;
    const int f = static_cast<int>(nonZero - y) + 1;
    if ((SER.NPER == 5 || SER.NPER == 7) && f <= DAILY_KEPT) return 1;
    return f;
}

// Every series keeps its observations f..NOB, in ZRAW's series-after-series order.
void keepFrom(int f) {
    const std::size_t nob = static_cast<std::size_t>(SER.NOB);
    const std::size_t lost = static_cast<std::size_t>(f - 1);
    const std::size_t kept = nob - lost;
    double* z = SER.ZRAW.data();
    for (std::size_t k = 0; k < static_cast<std::size_t>(SER.NSERIE); ++k)
        std::copy(z + k * nob + lost, z + (k + 1) * nob, z + k * kept);
}

}  // namespace

void DROP(int nlead) {
    Routine routine("DROP");
    TRIM.NOBIN = SER.NOB;
    TRIM.IYEARR = SER.IYEAR0;
    TRIM.IPERR = SER.IPER0;
    if (spanKept()) return;
    const int f = firstKept(nlead);
    if (f == 0) {
        SER.NOB = 0;
        return;
    }
    if (f <= 1 || SER.NOB < f) return;

    int year = 0, period = 0;
    PERSTEP(SER.IYEAR0, SER.IPER0, SER.NPER, f, year, period);
    keepFrom(f);
    SER.NOB -= f - 1;
    SER.IYEAR0 = year;
    SER.IPER0 = period;
    MLP.NPERRN = SER.NPER;
    TRIM.IYEARR = year;
    TRIM.IPERR = period;
    FIN.NDROP += f - 1;
    IRIDA("FAST.DAT");
    MAKEFDAT(TAG_REWRITE);
    if (IRETC == RC_OK) RDATA2(TAG_READ);
}

}  // namespace tamberly
