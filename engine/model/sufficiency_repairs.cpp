// Noise-model repairs of the sufficiency stage.
#include "engine/model/sufficiency_repairs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/operator_roots.h"
#include "engine/identify/polynomials.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/interventions.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr double REGION_BOUND = 0.98;       // the region check's bound
constexpr double MA1_CANCEL_BOUND = 0.7;    // MA(1) of a differenced single series cancels with the difference
constexpr double CANCEL_MA_BOUND = 0.7;     // MA(1) after AR factors that signals ARMA redundancy
constexpr double UNIT_ROOT_LAG1 = 1.0;      // a flagged factor's first coefficient beyond this is a unit root
constexpr double UNIT_ROOT_OTHER = 0.95;
constexpr double EXPLOSIVE_BOUND = 1.0;     // a factor's coefficient (sum) beyond this lies outside the unit circle
constexpr double AR_CANCEL_FLOOR = 0.8;     // an AR(1) that cancels a near-unit MA at the same lag
constexpr double AR_CANCEL_T = 1.96;
constexpr int TAG_PULSE_DELETION = 643;
constexpr int TAG_REPAIR = 644;

std::size_t at(int k) { return static_cast<std::size_t>(k); }
int out() { return SER.NSERIE; }
int& optint(int k) { return OPT.OPTINT(at(k)); }
bool trig(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
void sufficiency(int on) { optint(opt::SUFF_STOCHASTIC) = on; }
int arFactors() { return MODTAB.NFAC(1, at(out())); }
int maFactors() { return MODTAB.NFAC(2, at(out())); }
int ncoef(int f) { return MODTAB.NCOF(at(f), at(out())); }
double coef(int pos) { return MODTAB.COEF(at(pos), at(out())); }
int lag(int pos) { return MODTAB.LAGS(at(pos), at(out())); }
int& flag(int f) { return DCS.slices.IFAC[f - 1]; }

bool someNameBegins(const std::string& prefix) {
    for (int i = 1; i <= SER.NSERIE; ++i)
        if (SER.SERNAM(at(i)).compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

void clearNoiseModel() {
    MODTAB.NFAC(1, at(out())) = 0;
    MODTAB.NFAC(2, at(out())) = 0;
    for (int f = 1; f <= MAXFAC; ++f) MODTAB.NCOF(at(f), at(out())) = 0;
}

void note(int first, int count) {
    OPT.IPRSW(27) = 1;
    PRTMSG(first, count, 2);
}

// The first factor of the noise model is a single MA(1) coefficient.
bool onlyMa1() {
    return arFactors() == 0 && maFactors() == 1 && ncoef(1) == 1 && lag(1) == 1;
}

// R2's region check of the noise factors; true when one is flagged.
bool regionFlags() {
    const int factors = factorsOf(out());
    for (int f = 1; f <= MAXFAC; ++f) flag(f) = 0;
    double poly[4] = {0, 0, 0, 0};
    MSCINV(factors, MODTAB.NCOF.column(at(out())), MODTAB.LAGS.column(at(out())), MODTAB.COEF.column(at(out())),
           DCS.slices.IFAC, poly, 4, REGION_BOUND, 1);
    for (int f = 1; f <= factors && f <= MAXFAC; ++f)
        if (flag(f) == 1) return true;
    return false;
}

bool anyFlagged() {
    for (int f = 1; f <= MAXFAC; ++f)
        if (flag(f) == 1) return true;
    return false;
}

// A regular difference not yet supported: the drift an AR factor may stand
// in for comes back and the model is estimated again (true: the call ends);
// false, with nothing changed, when the output has its drift.
bool drifting(int& ichk) {
    if (!driftRestored(0.1)) return false;
    ichk = 2;
    return true;
}

// The output's first factor is an AR factor without a real positive root
// where the region check flags one, |B| <= 1 / REGION_BOUND: its flag stands
// for no difference at lag 1. A negative root (values swinging about their
// trend) or a complex pair is no unit root at frequency zero; the difference
// would leave it and add one.
bool firstArFactorWithoutUnitRoot() {
    if (arFactors() < 1) return false;
    const FactorRoots r = factorRoots(ncoef(1), &MODTAB.LAGS(1, at(out())), &MODTAB.COEF(1, at(out())));
    return leastPositiveRoot(r, std::pow(1.0 / REGION_BOUND, r.step)) == r.roots.size();
}

// Differencing for a flagged factor of the region check. A first AR factor
// flagged for no root a difference at lag 1 stands for goes without one. On
// a short series whose differences show no unit root, the drift first
// (drifting), and beside the drift the noise model goes without the
// difference: the factor's root is the estimate's error on a few dozen
// differences, and a second difference would carry the last slope on.
// True: the call ends.
bool differenceFlagged(int& ichk) {
    const int lagNew = flag(1) == 1 ? 1 : lag(ncoef(1) + ncoef(2));
    if (lagNew == 1 && flag(1) == 1 && firstArFactorWithoutUnitRoot()) {
        clearNoiseModel();
        ichk = 2;
        return true;
    }
    if (lagNew == 1 && !rootDifferenceSupported()) {
        if (drifting(ichk)) return true;
        clearNoiseModel();
        ichk = 2;
        return true;
    }
    differenceAll(lagNew);
    if (someNameBegins("I~T")) {
        MODTAB.ICONST = 0;
    } else {
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.1;
    }
    const auto o = at(out());
    const int l1 = MODTAB.LDIF(1, o), l2 = MODTAB.LDIF(2, o);
    // The airline form belongs to a regular and a seasonal difference; on
    // annual data the test also matched two regular differences and gave
    // them two MA factors at lag 1 and no outliers.
    const bool regularAndSeasonal = SER.NPER > 1 && ((l1 == 1 && l2 == SER.NPER) || (l1 == SER.NPER && l2 == 1));
    if (MODTAB.NDIF(o) == 2 && regularAndSeasonal) {
        io::writeLine(FSV.LUOUT, " STRICT INVERTABILITY IN EFFECT AND DOUBLE DIFFERENCING HAS BEEN DETECTED.");
        clearNoiseModel();
        MODTAB.NFAC(2, o) = 2;
        MODTAB.NCOF(1, o) = 1;
        MODTAB.NCOF(2, o) = 1;
        MODTAB.LAGS(1, o) = 1;
        MODTAB.LAGS(2, o) = SER.NPER;
        MODTAB.COEF(1, o) = 0.1;
        MODTAB.COEF(2, o) = 0.1;
        optint(opt::MAX_OUTLIERS) = 0;
        MODTAB.ICONST = 0;
    } else {
        clearNoiseModel();
    }
    ichk = 2;
    return true;
}

// R3: a single series' MA(1) that cancels with its first difference (the
// series was differenced once too often): the white-noise model with a
// constant on the undifferenced series.
void cancelOverDifferencing(int& ichk) {
    const auto o = at(out());
    if (anyFlagged() || SER.NSERIE != 1 || !onlyMa1()) return;
    if (MODTAB.NDIF(o) != 1 || MODTAB.LDIF(1, o) != 1 || coef(1) <= MA1_CANCEL_BOUND) return;
    stepdownSeries(STEPDOWN_TOTAL, out(), 1, 0, TAG_REPAIR);
    if (subRun() || scratchMode()) return;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        MODTAB.NDIF(at(i)) = 0;
        MODTAB.LDIF(1, at(i)) = 0;
    }
    EST.NFIRST = 1;
    clearNoiseModel();
    MLP.NRES = SER.NOB;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.1;
    ichk = 2;
}

// The position of the first MA coefficient and the MA factor's number.
int maFirst() { return firstPositionOf(out(), arFactors() + 1); }

// R4-R6; true when the call ends.
bool invertibility(int& ichk) {
    if (arFactors() >= 4 || maFactors() != 1) return false;
    const int f = arFactors() + 1;
    const int p = maFirst();
    if (ncoef(f) == 2) {
        const double t1 = coef(p), t2 = coef(p + 1);
        if (t2 + t1 >= 1.0 || t2 - t1 >= 1.0 || std::fabs(t2) >= 1.0) {
            stepdownSeries(STEPDOWN_TOTAL, out(), f, 0, TAG_REPAIR);
            ichk = SER.NSERIE == 1 ? 1 : 2;
            sufficiency(1);
            note(50, 1);
            return true;
        }
        if (lag(p) == 1 && lag(p + 1) == 2) {
            if (std::fabs(t1 + t2) > DCS.THRUR) {
                MODTAB.NFAC(2, at(out())) = 0;
                note(54, 1);
                return true;
            }
            const bool edge2 = std::fabs(t2) > DCS.THRUR;
            if (edge2 || t2 - t1 > DCS.THRUR) {
                stepdownSeries(STEPDOWN_TOTAL, out(), f, 0, TAG_REPAIR);
                ichk = 2;
                note(edge2 ? 58 : 60, 2);
                return true;
            }
        }
        return false;
    }
    if (ncoef(f) == 1 && lag(p) == 1 && std::fabs(coef(p)) > 1.0) {
        stepdownSeries(STEPDOWN_TOTAL, out(), f, 0, TAG_REPAIR);
        ichk = 2;
        note(53, 1);
        return true;
    }
    return false;
}

// R7: the first factor near a unit root (0 when none); its first position in firstPos.
// A single series' THRUR spares factors near the unit circle, not those
// beyond it: an explosive factor is flagged whatever THRUR.
int nearUnitRoot(int& firstPos) {
    const double bound = std::min(DCS.THRUR, EXPLOSIVE_BOUND);
    int pos = 1;
    for (int f = 1; f <= factorsOf(out()) && f <= MAXFAC; ++f) {
        const int n = ncoef(f);
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += coef(pos + k);
        const bool near = (n == 1 && std::fabs(coef(pos)) > bound) || (n == 2 && sum > 1.0) ||
                          (n == 3 && sum > bound);
        if (near) {
            firstPos = pos;
            return f;
        }
        pos += n;
    }
    return 0;
}

// R7's ARMA cancellation; true when the call ends.
bool cancelArma(int& ichk) {
    if (arFactors() < 1 || maFactors() != 1 || ncoef(1) < 2) return false;
    const int p = maFirst();
    if (lag(p) != 1 || coef(p) <= CANCEL_MA_BOUND) return false;
    clearNoiseModel();
    if (MODTAB.ICONST == 0) {
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.1;
    }
    sufficiency(0);
    ichk = 2;
    note(51, 2);
    return true;
}

// Pulses at or before the observations lost at the start plus the lag go.
void deleteEarlyPulses(int lagFlagged) {
    const int bound = (EST.NFIRST - 1) + lagFlagged;
    for (int i = SER.NSERIE - 1; i >= 1 && IRETC == RC_OK; --i) {
        const std::string& name = SER.SERNAM(at(i));
        if (name.compare(0, 3, "I~P") != 0) continue;
        const int obs = interventionObservation(name);
        if (obs > 0 && obs <= bound) DELSE(i, nullptr, 0, TAG_PULSE_DELETION);
    }
}

// R8 for an AR factor: differencing at the flagged lag, when that is 1 or
// the period, else at lag 1 (a lag-2 difference of annual data adds a
// root at -1, a two-year swing in every forecast); true when the call ends.
bool differenceUnitRoot(int& ichk, int f, int lagFlagged) {
    if (lagFlagged != SER.NPER) lagFlagged = 1;
    int& once = lagFlagged == 1 ? DCS.IDIF1 : DCS.IDIFS;
    if (once == 1) return false;
    once = 1;
    if (trig(TRIG_NODIF)) return false;
    const auto o = at(out());
    if (MODTAB.NDIF(o) >= MAXDIF) return false;
    if (lagFlagged == 1 && !anotherRegularDifferenceSupported()) return drifting(ichk);
    addDifferencing(out(), lagFlagged);
    if (SER.NSERIE >= 2 && MODTAB.NDIF(o) < MAXDIF) {
        for (int i = 1; i < SER.NSERIE; ++i) addDifferencing(i, lagFlagged);
        MODTAB.ICONST = 1;
        MODTAB.CONST = 0.05;
        sufficiency(1);
        ichk = 2;
        stepdownSeries(STEPDOWN_TOTAL, out(), f, 0, TAG_REPAIR);
        return true;
    }
    stepdownSeries(STEPDOWN_TOTAL, out(), f, 0, TAG_REPAIR);
    sufficiency(1);
    ichk = 2;
    if (SER.NSERIE >= 2) deleteEarlyPulses(lagFlagged);
    return false;
}

// R8 otherwise: a near-unit factor cancels with an AR(1) at the same lag.
void cancelUnitRoot(int flaggedPos, int lagFlagged) {
    int& once = lagFlagged == 1 ? DCS.IURD1 : DCS.IURDS;
    if (once == 1) return;
    once = 1;
    const auto o = at(out());
    for (int k = 1; k <= MODTAB.NDIF(o); ++k)
        if (MODTAB.LDIF(at(k), o) == lagFlagged) {
            DCS.skipCancel = 1;
            return;
        }
    if (DCS.skipCancel == 1) return;
    int pos = 1;
    for (int f = 1; f <= arFactors(); ++f) {
        const double c = coef(pos);
        const double se = MODTAB.COEFSE(at(pos), o);
        if (ncoef(f) == 1 && pos != flaggedPos && lag(pos) == lagFlagged && se > 0 &&
            std::fabs(c - 1.0) / se < AR_CANCEL_T && c > AR_CANCEL_FLOOR) {
            // The AR coefficient lies before the flagged one when the
            // flagged factor is an MA factor; delete the later one first.
            const int later = std::max(pos, flaggedPos), earlier = std::min(pos, flaggedPos);
            stepdownSeries(STEPDOWN_PARTIAL, out(), factorHolding(out(), later), later, TAG_REPAIR);
            stepdownSeries(STEPDOWN_PARTIAL, out(), factorHolding(out(), earlier), earlier, TAG_REPAIR);
            return;
        }
        pos += ncoef(f);
    }
}

// R7-R9 once on the output; true when the call ends.
bool unitRootReview(int& ichk, bool& flaggedBefore) {
    int firstPos = 0;
    const int f = flaggedBefore ? 0 : nearUnitRoot(firstPos);
    if (f != 0) flaggedBefore = true;
    if (optint(opt::NECESSITY_DIFFERENCING) == 0) ichk = 0;
    if (cancelArma(ichk)) return true;
    if (f == 0) return false;
    const bool arFactor = f <= arFactors();
    const int lagFlagged = lag(firstPos);
    const double bound = lagFlagged == 1 ? UNIT_ROOT_LAG1 : UNIT_ROOT_OTHER;
    if (!someNameBegins("I~T") && !someNameBegins("FIXED_EFF_") && coef(firstPos) > bound) {
        if (arFactor && optint(opt::NECESSITY_DIFFERENCING) == 1) {
            if (differenceUnitRoot(ichk, f, lagFlagged)) return true;
        } else {
            cancelUnitRoot(firstPos, lagFlagged);
        }
        if (IRETC != RC_OK) return true;
    }
    if (!arFactor && DCS.IAUGAR == 0) {
        DCS.IAUGAR = 1;
        (lagFlagged == 1 ? DCS.IDIF1 : DCS.IDIFS) = 0;
    } else if (arFactor && DCS.IAUGMA == 0) {
        DCS.IAUGMA = 1;
    }
    return false;
}

}  // namespace

bool regionRepairs(int& ichk) {
    const auto o = at(out());
    if (lag(1) == 1 && arFactors() == 1 && maFactors() == 0 && ncoef(1) == 1 && coef(1) < -1.0) {
        MODTAB.NDIF(o) = 1;
        MODTAB.LDIF(1, o) = 1;
        MODTAB.ICONST = 0;
        MODTAB.XLAM(o) = 1.0;
        MODTAB.XLAMC(o) = 0.0;
        clearNoiseModel();
        sufficiency(0);
        return true;
    }
    const bool wanted = trig(TRIG_INVERT) || (MLP.cycles <= 2 && optint(opt::SUFF_STOCHASTIC) == 1 && SER.NSERIN > 1);
    if (lag(1) != 1 || factorsOf(out()) < 1 || !wanted) return false;
    if (!regionFlags()) return false;
    if (flag(factorsOf(out())) == 1 && maFactors() > 0) {
        MODTAB.NFAC(2, o) = 0;
        DCS.LOOPNP = 0;
        ichk = 2;
        return MODTAB.NDIF(o) == 0;
    }
    if (MODTAB.NDIF(o) < MAXDIF) return differenceFlagged(ichk);
    return false;
}

bool noiseRepairs(int& ichk) {
    cancelOverDifferencing(ichk);
    if (invertibility(ichk)) return true;
    bool flagged = false;
    for (int k = 1; k <= SER.NSERIE; ++k)
        if (unitRootReview(ichk, flagged)) return true;
    return false;
}

}  // namespace tamberly
