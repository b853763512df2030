// EST, BJESET.
#include "engine/identify/estimation_stage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/identify/series_removal.h"
#include "engine/identify/stop_request.h"
#include "engine/model/model_building_services.h"

namespace tamberly {

EstimationStageArea EST;

namespace {

constexpr double kNoDegreesOfFreedom = 1.0E30;
constexpr double kNoFit = 0.001;              // weekly R-squared at or below this: no fit
constexpr int kWeekly = 52;
constexpr double kNonZero = 1.0E-6;
constexpr double kTinyError = 1.0E-6;
constexpr double kHugeT = 100000.0;
constexpr double kTinyT = 0.01;
constexpr double kHugeError = 1.0E10;
constexpr double kSameCoefficient = 1.0E-6;
constexpr double kSameRsquared = 1.0E-4;
constexpr int kRepeatWindow = 5;              // passes looked back over for a repeat
constexpr int kFirstRepeatTest = 4;           // the repeat test starts when NPASSE passes this
constexpr int kTagCount = 501;
constexpr int kTagNotEstimable = 12;
constexpr int kTagLogical = 6;
constexpr int kTagLogical1 = 7;
constexpr int kEstimationStage = 2;
constexpr int kLogicalRead = 31;              // characters of a LOGICAL.ZMT record that are read
constexpr int kLogical1Read = 50;
constexpr int kSignColumn = 31;
constexpr int kBoundColumn = 41, kBoundWidth = 10;

void report(std::string_view line) { io::writeLine(FSV.LUOUT, line); }

int output() { return SER.NSERIE; }

// Coefficients of series e over all its factors.
int coefficientCount(int e) {
    int n = 0;
    for (int k = 1; k <= MODTAB.NFAC(1, e) + MODTAB.NFAC(2, e) && k <= MAXFAC; ++k) n += MODTAB.NCOF(k, e);
    return n;
}

// A number that is equal for equal models and R-squared values, folded
// into 32 bits.
int passSignature(double rsq) {
    std::uint64_t total = static_cast<std::uint64_t>(MODTAB.ICONST);
    for (int e = 1; e <= SER.NSERIE; ++e) {
        const int nleft = MODTAB.NFAC(1, e);
        const int nfac = std::min(nleft + MODTAB.NFAC(2, e), MAXFAC);
        total += static_cast<std::uint64_t>(nfac);
        for (int k = 1; k <= nfac; ++k) {
            const auto ncoef = static_cast<std::uint64_t>(MODTAB.NCOF(k, e));
            total += ncoef;
            if (k <= nleft) total = ncoef * total * static_cast<std::uint64_t>(k);
        }
        for (int j = 1; j <= coefficientCount(e); ++j)
            total += static_cast<std::uint64_t>(MODTAB.LAGS(j, e) * j + 1) * static_cast<std::uint64_t>(e);
    }
    const double scaled = std::clamp(rsq * 100000.0, -1.0E15, 1.0E15);
    const auto rsqPart = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::trunc(scaled)));
    const std::uint64_t sig = rsqPart + static_cast<std::uint64_t>(OPT.OPTINT(7) + OPT.OPTINT(9)) +
                              static_cast<std::uint64_t>(SER.NSERIE) * total;
    return static_cast<int>(static_cast<std::uint32_t>(sig ^ (sig >> 32)));
}

// The stage heading: "MODEL STAGE:          EST" with the step code, the
// stage count and the pass count in their columns.
std::string stageLine(int stepCode) {
    std::string line = "MODEL STAGE:          EST      ";
    text::putAt(line, 13, fmt::write("(I4)", {stepCode}));
    text::putAt(line, 18, fmt::write("(I5)", {EST.NESTCT}));
    text::putAt(line, 27, fmt::write("(I4)", {EST.NPASSE}));
    return line.substr(0, 30);
}

bool cannotBeEstimated(int i) {
    const double c = MODTAB.COEF(1, i), s = MODTAB.COEFSE(1, i);
    if (std::fabs(s) < kTinyError || std::fabs(s) > kHugeError) return true;
    const double t = std::fabs(c / s);
    return t > kHugeT || t < kTinyT;
}

// Whether the first coefficients of all inputs agree with input i's.
bool allFirstCoefficientsEqual(int i) {
    for (int j = 1; j <= SER.NINP; ++j)
        if (std::fabs(MODTAB.COEF(1, j) - MODTAB.COEF(1, i)) > kSameCoefficient) return false;
    return true;
}

// Removes the flagged inputs when all inputs' first coefficients agree
// (their estimation has not moved them); true when one was removed.
bool removeNotEstimable() {
    bool removed = false;
    for (int i = SER.NINP; i >= 1; --i) {
        if (EST.notEstimable(i) != 1 || !allFirstCoefficientsEqual(i)) continue;
        report("");
        report(" (X2>DELETING " + text::fixed(SER.SERNAM(i), NAME_LENGTH) + "   NOT-ESTIMABLE");
        report("");
        const int before = SER.NSERIE;
        DELSE(i, nullptr, NAME_LENGTH, kTagNotEstimable);
        removed = removed || SER.NSERIE < before;
    }
    return removed;
}

// Records the pass and tells whether the model has come back with the same
// fit more than once in the last five passes.
bool repeated(int sig, double rsq, int weighted) {
    const int pass = EST.NPASSE;
    EST.signature(pass) = sig;
    EST.rsquared(pass) = rsq;
    if (pass <= kFirstRepeatTest || weighted == 1) return false;
    int same = 0;
    for (int j = pass - kRepeatWindow + 1; j <= pass; ++j)
        if (EST.signature(j) == sig && std::fabs(EST.rsquared(j) - rsq) <= kSameRsquared) ++same;
    return same > 1;
}

// Sum of input i's numerator coefficients (its first right-side factor).
double numeratorSum(int i) {
    const int nleft = MODTAB.NFAC(1, i);
    if (MODTAB.NFAC(2, i) < 1 || nleft + 1 > MAXFAC) return 0.0;
    int start = 0;
    for (int k = 1; k <= nleft; ++k) start += MODTAB.NCOF(k, i);
    double sum = 0.0;
    for (int j = 1; j <= MODTAB.NCOF(nleft + 1, i); ++j) sum += MODTAB.COEF(start + j, i);
    return sum;
}

// A sign rule for one input: its sign and, for LOGICAL1.ZMT, its bound.
struct SignRule {
    bool found = false;
    char sign = ' ';
    double bound = 0.0;
};

// The first record of the file for the input's whole name (trailing
// blanks aside). With bounds, every record read is echoed to the report and
// the bound is read; a bound that does not read as a number gives no rule.
SignRule findRule(std::string_view file, int i, bool bounds) {
    SignRule rule;
    const int unit = openPoolFile(file);
    if (unit == 0) return rule;
    const std::string name = text::trimRight(SER.SERNAM(i));
    std::string record;
    while (io::readLine(unit, record)) {
        const std::string used = text::fixed(record, bounds ? kLogical1Read : kLogicalRead);
        const std::string recordName = used.substr(0, NAME_LENGTH);
        if (bounds) report(text::fixed(SER.SERNAM(i), NAME_LENGTH) + " " + recordName);
        if (text::trimRight(recordName) != name) continue;
        rule.sign = used[kSignColumn - 1];
        rule.found = true;
        if (bounds) {
            const std::string field = used.substr(kBoundColumn - 1, kBoundWidth);
            if (fmt::read("(G20.10)", field, {&rule.bound}) != fmt::ReadStatus::Ok) rule.found = false;
        }
        break;
    }
    FILECL(unit, 0, 99999);
    return rule;
}

// The first input whose numerator sum breaks its rule is removed; true when
// one was.
bool removeIllogical(std::string_view file, bool bounds) {
    for (int i = 1; i <= SER.NINP; ++i) {
        const SignRule rule = findRule(file, i, bounds);
        if (!rule.found || (rule.sign != '+' && rule.sign != '-')) continue;
        const double sum = numeratorSum(i);
        const double limit = bounds ? rule.bound : 0.0;
        const bool illogical = rule.sign == '+' ? (bounds ? sum > limit : sum < 0.0) : (bounds ? sum < limit : sum > 0.0);
        if (!illogical) continue;
        const std::string line = (bounds ? " (A4)DELETING " : " (A3)DELETING ") +
                                 text::fixed(SER.SERNAM(i), NAME_LENGTH) + " ILLOGICAL ";
        if (!bounds) report("");
        report(line);
        if (!bounds) report("");
        DEZ(i, nullptr, NAME_LENGTH, bounds ? kTagLogical1 : kTagLogical);
        if (EST.NPASSE >= 1 && EST.NPASSE <= PASS_TABLE) EST.signature(EST.NPASSE) = 0;
        return true;
    }
    return false;
}

// The estimation passes of one stage call, until no input is removed.
// Out: nres, np. False when the stage call is over.
bool estimationLoop(int weighted, int& nres, int& np, int stepCode) {
    for (;;) {
        if (SER.NOB - MODTAB.NPMOD - EST.NFIRST + 1 <= 0) {
            FIN.RSQEQ = kNoDegreesOfFreedom;
            return false;
        }
        if (TRG.ITRIGGER(TRIG_NOARIMA) == 1 && TRG.ITRIGGER(TRIG_POOL) != 1 && OPT.OPTINT(opt::AUTOMATIC) == 1) {
            MODTAB.NFAC(1, output()) = 0;
            MODTAB.NFAC(2, output()) = 0;
            MODTAB.NCOF(1, output()) = 0;
            MODTAB.NDIF(output()) = 0;
        }
        if (stopRequested()) return false;
        if (OPT.OPTINT(opt::ITERATIONS) < 1) return true;

        STAGE(kEstimationStage);
        NPAZ(np, kTagCount);
        BJEST(OPT.OPTINT(opt::ESTIMATION), 1, OPT.OPTREAL(opt::SSQ_CHANGE), OPT.OPTREAL(opt::PARAM_CHANGE),
              OPT.OPTINT(opt::ITERATIONS), OPT.OPTINT(opt::LAMBDA_COUNT), &OPT.OPTREAL(opt::LAMBDA_FIRST), nres, np,
              stagePartitions(), weighted, OPT.OPTINT(opt::AUTOMATIC));
        if (IRETC != RC_OK && IRETC != RC_BJEST_STOP) return false;
        if (IRETC == RC_OK && SER.NPER == kWeekly && std::fabs(FIN.RSQEQ) <= kNoFit) {
            IRETC = RC_WEEKLY_NO_FIT;
            return false;
        }
        if (SER.NINP == 0) {
            // Zero is read against the output's largest magnitude, so that it
            // means the same in any units.
            double largest = 0.0;
            for (int t = 1; t <= SER.NOB; ++t) largest = std::max(largest, std::fabs(SER.XVAL(t, output())));
            int count = 0;
            for (int t = 1; t <= SER.NOB; ++t)
                if (std::fabs(SER.XVAL(t, output())) > kNonZero * largest) ++count;
            if (count <= MODTAB.NPMOD) {
                OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;
                OPT.OPTINT(opt::ESTIMATION) = 0;
            }
        }
        if (IRETC == RC_BJEST_STOP) {
            OPT.OPTINT(opt::LAMBDA_COUNT) = 1;
            IRETC = RC_OK;
            MODTAB.XLAM(output()) = 1.0;
            return false;
        }

        EST.notEstimable.fill(0);
        EST.notEstimable(output()) = 1;
        for (int i = 1; i <= SER.NINP; ++i)
            if (cannotBeEstimated(i)) EST.notEstimable(i) = 1;
        const int sig = passSignature(FIN.RSQEQ);

        if (++EST.NPASSE > EST.NPASSX) return false;
        if (stepCode == step::REMOVE_NOT_ESTIMABLE && OPT.OPTINT(opt::NECESSITY) != 0 && removeNotEstimable())
            continue;
        if (repeated(sig, FIN.RSQEQ, weighted)) {
            EST.NPASSE = PASS_TABLE;
            return false;
        }
        return true;
    }
}

}  // namespace

// The estimation stage.
// In: weighted, stepCode, the series table, MODTAB, options and triggers,
// LOGICAL.ZMT, LOGICAL1.ZMT. Out: nres, np, flag (cleared), MODTAB, the
// series table after removals, NPASSE, NESTCT, the pass table.
void BJESET(int weighted, int& nres, int& np, int stepCode, int& flag) {
    flag = 0;
    if (stepCode == step::SKIP_A || stepCode == step::SKIP_B) return;
    Routine r("BJES" + fmt::write("(I4)", {stepCode}));
    EST.notEstimable.fill(0);
    if (stepCode == step::REMOVE_NOT_ESTIMABLE && SER.NSERIE >= 1 &&
        text::fixed(SER.SERNAM(1), 8) == "INTERVAL") {
        bool constant = true;
        for (int t = 2; t <= SER.NOB && constant; ++t)
            constant = std::fabs(SER.XVAL(t, 1) - SER.XVAL(1, 1)) <= kNonZero;
        if (constant) MODTAB.ICONST = 0;
    }
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(i).rfind("I~T", 0) == 0) TRG.ITRIGGER(TRIG_NODIF) = 1;

    ++EST.NESTCT;
    report("");
    report(stageLine(stepCode));
    report("");

    // Estimate, then apply the sign rules; every removal estimates again.
    for (;;) {
        if (!estimationLoop(weighted, nres, np, stepCode)) return;
        if (IRETC != RC_OK || OPT.OPTINT(143) != 0 || SER.NINP == 0) return;
        if (TRG.ITRIGGER(TRIG_LOGICAL) == 1 && removeIllogical("LOGICAL.ZMT", false)) continue;
        if (TRG.ITRIGGER(TRIG_LOGICAL1) == 1 && removeIllogical("LOGICAL1.ZMT", true)) continue;
        return;
    }
}

}  // namespace tamberly
