// ACAN: the deletion candidate of the necessity stage.
#include "engine/model/acan.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/data/data_units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "engine/model/aid.h"

namespace tamberly {

namespace {

constexpr double NOT_ESTIMATED = 9999.99;  // a coefficient without a standard error
constexpr double EXEMPT = 99.99;           // a coefficient the stage must keep
constexpr double NEAR_UNIT = 0.95;         // an input's denominator this close to 1 goes first

std::size_t at(int i) { return static_cast<std::size_t>(i); }
bool begins(int i, std::string_view prefix) { return SER.SERNAM(at(i)).rfind(prefix, 0) == 0; }

// True for the time trend i of an undifferenced output beside a detected
// level shift that moves the same way: the two share one movement, the
// shift's date was searched for it, and the trend is measured as searched.
bool trendSharesShift(int i) {
    const int output = SER.NSERIE;
    if (!begins(i, "TIME") || MODTAB.NDIF(at(output)) != 0) return false;
    for (int j = 1; j < output; ++j)
        if (begins(j, "I~L") && MODTAB.COEF(1, at(j)) * MODTAB.COEF(1, at(i)) > 0.0) return true;
    return false;
}

// The smallest |t| of the coefficients of series first..last, ties to the
// first; local trends are passed over. An intervention series was found as the largest of a search over
// every position, so its |t| is measured against the search's critical
// value: scaled by tcrit / interventionCritical() when that is the larger.
DeletionCandidate smallest(int first, int last, int icstr, double tcrit) {
    DeletionCandidate best;
    const double searched = std::max(interventionCritical(), tcrit);
    for (int i = first; i <= last; ++i) {
        if (begins(i, "I~T")) continue;  // a local trend is never deleted here
        const auto c = at(i);
        const bool measuredAsSearched = begins(i, "I~") || trendSharesShift(i);
        const double scale = measuredAsSearched && searched > 0.0 ? tcrit / searched : 1.0;
        const bool exempt = begins(i, "INTERVAL") || (icstr == 1 && i < SER.NSERIE && SER.ISERNO(c) != 0);
        const int factors = MODTAB.NFAC(1, c) + MODTAB.NFAC(2, c);
        int k = 0;
        for (int f = 1; f <= factors && f <= MAXFAC; ++f) {
            for (int j = 1; j <= MODTAB.NCOF(at(f), c) && k < MAXCOEF; ++j) {
                ++k;
                const double t = exempt ? EXEMPT : scale * tRatio(MODTAB.COEF(at(k), c), MODTAB.COEFSE(at(k), c));
                if (best.iser == -1 || t < best.t) best = DeletionCandidate{i, f, j, 0, t};
            }
        }
    }
    return best;
}

}  // namespace

double tRatio(double coef, double se) { return std::fabs(se) > 1.0e-6 ? std::fabs(coef / se) : NOT_ESTIMATED; }

double constantT() {
    const double unit = outputUnit();
    return tRatio(MODTAB.CONST / unit, MODTAB.CONSTSE / unit);
}

// ACAN: the next deletion of the necessity stage.
//   in:  itag, tcrit, icstr; the current equation, the series names and ISERNO
//   out: candidate, ichk; ICONST 0 when the constant was dropped
void ACAN(int itag, double tcrit, int& ichk, int icstr, DeletionCandidate& candidate) {
    Routine r(taggedName("ACAN", itag));
    candidate = DeletionCandidate{};
    const int output = SER.NSERIE;
    if (output < 1) return;
    const auto out = at(output);

    if (MODTAB.ICONST == 1 && MODTAB.NDIF(out) > 0) {
        const double t = constantT();
        if (tcrit >= t) {
            MODTAB.ICONST = 0;
            candidate.icdel = 1;
            candidate.t = t;
            return;
        }
    }

    for (int i = 1; i < output; ++i) {
        const auto c = at(i);
        const bool nearUnit = MODTAB.NFAC(1, c) == 1 && MODTAB.NCOF(1, c) == 1 &&
                              std::fabs(MODTAB.COEF(1, c)) > NEAR_UNIT;
        double minStep = 0.0;
        const bool smallStep = TRG.ITRIGGER(TRIG_MINSTEP) == 1 && begins(i, "I~L") &&
                               readTriggerValue("MINSTEP.ZMT", minStep) && std::fabs(MODTAB.COEF(1, c)) < minStep;
        if (nearUnit || smallStep) {
            candidate = DeletionCandidate{i, 1, 1, 0, tRatio(MODTAB.COEF(1, c), MODTAB.COEFSE(1, c))};
            ichk = 1;
            return;
        }
    }

    // The noise model's coefficients come before the inputs'.
    const DeletionCandidate noise = smallest(output, output, icstr, tcrit);
    const DeletionCandidate input = smallest(1, output - 1, icstr, tcrit);
    if (noise.iser == -1 && input.iser == -1) {
        ichk = 0;
        return;
    }
    if (noise.iser != -1 && tcrit > noise.t) {
        candidate = noise;
    } else if (input.iser != -1 && tcrit > input.t) {
        candidate = input;
    }
}

}  // namespace tamberly
