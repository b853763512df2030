// GOLOG.
#include "engine/model/golog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/detection_fit.h"

namespace tamberly {

namespace {

constexpr double kFloor = 1.0e-6;
constexpr double kPowers[] = {1.0, 0.5, 0.0, -0.5, -1.0};
constexpr int kPowerCount = 5;
constexpr int kSite = 81;

struct Verdict {
    double power;
    const char* line;
};

constexpr Verdict kVerdicts[] = {
    {1.0, "NO POWER TRANSFORM APPEARS TO BE NEEDED VIA BOX-COX TEST."},
    {0.5, "SQUARE ROOT TRANSFORMATION IS NEEDED VIA BOX-COX TEST."},
    {0.0, "LOGARITHM TRANSFORMATION IS NEEDED VIA BOX-COX TEST."},
    {-0.5, "RECIPROCAL SQUARE ROOT TRANSFORMATION IS NEEDED VIA BOX-COX TEST."},
    {-1.0, "RECIPROCAL TRANSFORMATION IS NEEDED VIA BOX-COX TEST."},
};

void report(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, line);
}
void separator() {
    if (FSV.LUOUT != 0) io::writef(FSV.LUOUT, "(/)", {});
}
double& lambda(int k) { return OPT.OPTREAL(static_cast<std::size_t>(opt::LAMBDA_FIRST + k - 1)); }

}  // namespace

// The test is an estimation with several candidate powers in the options: this routine fills in
// the candidates, loopFit estimates, and the resulting power is read back from the output's entry
// in MODTAB.XLAM.
void GOLOG() {
    if (OPT.OPTINT(opt::VARIANCE_TEST) == 0) return;
    Routine routine("GOLOG");
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    // Logarithms and negative powers need positive values, so a 0 or -3 in the output becomes
    // 1e-6. The series is changed in place and is not put back after the test.
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(static_cast<std::size_t>(t), out) = std::max(SER.XVAL(static_cast<std::size_t>(t), out), kFloor);
    report("           DIAGNOSTIC CHECK #6: THE BOX-COX POWER TRANSFORMATION TEST");
    separator();
    // No series is refused for a large mean: the estimation compares the
    // powers on the normalised transform, which keeps the data's scale.
    lambda(1) = 1.0;
    lambda(2) = 0.0;
    int count = 2;
    if (TRG.ITRIGGER(TRIG_BOX_COX) == 1) {
        int k = 0;
        readTriggerValue("BOX-COX.ZMT", k);
        // A 2 keeps the pair 1 and 0 set above, whereas the table's first two entries are 1 and
        // 0.5. A 4 offers 1, 0.5, 0 and -0.5, a 9 is cut to 5 candidates, and 1 or less tests 1
        // and 0.5.
        if (k != 2) {
            // A count beyond the table would use entries nobody set.
            for (int j = 1; j <= kPowerCount; ++j) lambda(j) = kPowers[j - 1];
            count = k > 1 ? std::min(k, kPowerCount) : 2;
        }
    }
    OPT.OPTINT(opt::LAMBDA_COUNT) = count;
    OPT.OPTREAL(opt::PARAM_CHANGE) = 0.0010000000474974513;
    if (EST.NPASSE >= 1 && EST.NPASSE <= PASS_TABLE) EST.signature(static_cast<std::size_t>(EST.NPASSE)) = 0;
    {
        // The stage's test decides once; later estimations only hold its choice.
        const SinglePowerTest once;
        // The enclosing block ends the life of once right after this call, before the verdict is
        // read.
        loopFit(kSite, kSite);
    }
    separator();
    const double power = MODTAB.XLAM(out);
    for (const Verdict& v : kVerdicts) {
        // The five powers lie 0.5 apart, so at most one line matches; a power outside the table
        // prints no verdict.
        if (std::fabs(power - v.power) >= 0.0001) continue;
        report(v.line);
        // When no transform is needed the candidate count drops to 0; after another verdict it
        // stays as set above.
        if (v.power == 1.0) OPT.OPTINT(opt::LAMBDA_COUNT) = 0;
    }
    separator();
}

}  // namespace tamberly
