// BJDCN: the necessity stage.
#include "engine/model/bjdcn.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "engine/model/acan.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/gambit.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/scale_deletions.h"
#include "engine/model/simplfy.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

// Drops weak terms from the current equation, one decision per call, so that the caller can
// re-estimate before the next one. BJDCN builds a NecessityStage; run applies the gates, tries a
// cancellation that needs no candidate, then lets onePass ask ACAN for a candidate and route it to
// a removal. The equation, series and options are global tables (MODTAB, SER, OPT) edited in
// place. After::CLOSE leads on to closing, which compares the parameter count with the one taken
// before the pass; After::RETURN skips that.
constexpr double PERFECT_FIT = 0.999999;
constexpr double TD_START = 1.1111111111111112;  // the first pass tests at tcrit itself
constexpr double NEAR_ONE = 0.9;         // an input's denominator that cancels its first difference
constexpr double TINY_ERROR = 1.0e-10;   // an error this small gives no t-ratio
constexpr int NOTE_INPUT_DELETED = 7;
constexpr int NOTE_SIMPLIFIED = 43;      // two lines

// Series and positions are one-based ints, with the output at SER.NSERIE, so a loop with i <
// SER.NSERIE visits just the inputs.
std::size_t at(int i) { return static_cast<std::size_t>(i); }
int& optint(int k) { return OPT.OPTINT(at(k)); }
bool trig(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
const std::string& nameOf(int i) { return SER.SERNAM(at(i)); }
bool begins(int i, std::string_view prefix) { return nameOf(i).rfind(prefix, 0) == 0; }
bool reporting() { return FSV.LUOUT != 0 && !scratchMode() && !subRun(); }

int parameterCount(int itag) {
    int np = 0;
    NPAZ(np, itag);
    // The count also goes into the model table, so a call made only for the number still refreshes
    // MODTAB.NPMOD.
    MODTAB.NPMOD = np;
    return np;
}

// An input that the option CONSTRAIN CAUSAL COEFFICIENTS IN MODEL keeps.
bool constrained(int i) { return optint(opt::CONSTRAIN_CAUSAL) == 1 && SER.ISERNO(at(i)) != 0 && !begins(i, "I~"); }

// A local trend leaving the model hands its level back to the constant.
void trendToConstant(int i) {
    if (!begins(i, "I~T")) return;
    // The constant gets 0.1 as a nonzero start for the next estimation; it is not an estimate.
    MODTAB.ICONST = 1;
    MODTAB.CONST = 0.1;
}

void blankPair() {
    io::writef(FSV.LUOUT, "(/)", {});
}

// The report line naming what the stage removes, with its |t| when t >= 0.
void reportDeletion(const std::string& what, double t) {
    if (!reporting()) return;
    // With t = 1.234 the text added is " (T-RATIO    1.234)"; a negative t means that no ratio
    // applies.
    const std::string ratio = t < 0.0 ? "" : fmt::write("(A,F9.3,A)", {" (T-RATIO", t, ")"});
    io::writeLine(FSV.LUOUT, " NECESSITY TEST DELETES " + what + ratio);
}


// The output alone is left and the data came from FAST.SPA: that file is the data set again.
void sparseDataBack(int tag) {
    if (SER.NSERIE != 1 || subRun() || !fileExists("FAST.SPA")) return;
    COPY("FAST.SPA", "FAST.DAT");
    // A failed copy or re-read stops here, so INTERMITTENT keeps its value and IRIDA is not
    // reached.
    if (IRETC != RC_OK) return;
    RDATA2(tag);
    if (IRETC != RC_OK) return;
    optint(opt::INTERMITTENT) = 0;
    IRIDA("FAST.SPA");
}

void deleteSeries(int i, int tag) {
    // The report comes first because it looks the name up by index, and index i no longer stands
    // for this series once DELSE has removed it.
    reportDeletion("THE INPUT SERIES " + text::trimRight(nameOf(i)), -1.0);
    DELSE(i, nullptr, 0, tag);
}

enum class After { CLOSE, RETURN };  // CLOSE: the closing steps run, RETURN: the call ends

class NecessityStage {
public:
    NecessityStage(double tcrit, int& ichk, int iprdc, int itag)
        : tcrit_(tcrit), td_(tcrit * TD_START), ichk_(ichk), iprdc_(iprdc), itag_(itag) {}
    void run();

private:
    bool cancelDenominator();
    After onePass();
    bool inputWithDenominator(const DeletionCandidate& c);
    After deleteCoefficient(const DeletionCandidate& c);
    void closing(int npmod);
    void header(int npmod);

    double tcrit_, td_;
    int& ichk_;
    int iprdc_, itag_;
    // This is a reference into the option table: setting it to 0 switches the stage off for later
    // calls too, not just for this object.
    int& inecs_ = OPT.OPTINT(opt::NECESSITY);
};

// An input whose one-coefficient denominator cancels against its numerators.
bool NecessityStage::cancelDenominator() {
    // Only the first input that qualifies is changed, since the other coefficients need a new
    // estimation before they can be judged.
    for (int i = 1; i < SER.NSERIE; ++i) {
        const auto c = at(i);
        if (MODTAB.NFAC(1, c) != 1 || MODTAB.NFAC(2, c) < 2 || MODTAB.NCOF(1, c) != 1) continue;
        // Position 1 is the denominator coefficient and position 3 lies among the numerators. With
        // 0.90 and -0.85 the sum is 0.05, below 0.1, so the denominator goes; with 0.90 and -0.70
        // it stays.
        if (std::fabs(MODTAB.COEF(1, c) + MODTAB.COEF(3, c)) >= 0.1) continue;
        stepdownSeries(STEPDOWN_TOTAL, i, 1, 1, 60);
        ichk_ = 2;
        return true;
    }
    return false;
}

void NecessityStage::header(int npmod) {
    if (!trig(TRIG_SNOOP) || scratchMode() || subRun() || FSV.LUOUT == 0) return;
    const double sos = stage::residualSquares();
    blankPair();
    io::writeLine(FSV.LUOUT, fmt::write("(A,I2.2,A,I1,A,I2,A,I4,A,I5,A,I4,A,F6.4,A,G12.5)",
                                        {" IDCN=", itag_, " NC=", inecs_, " MAXDEL=", 2, " NPMOD=", npmod,
                                         " NSERIE=", SER.NSERIE, " NOBR=", MST.NDOF, " R=", MLP.RSQ, " ASOS=", sos}));
    blankPair();
}

// Removals in an input with one denominator factor; true when one was made.
bool NecessityStage::inputWithDenominator(const DeletionCandidate& cand) {
    // The caller has checked that the input has exactly one denominator factor. With one
    // coefficient in it, position 1 is the denominator and the numerators start at position 2.
    const int i = cand.iser;
    const auto c = at(i);
    if (MODTAB.NCOF(1, c) != 1 || MODTAB.NFAC(2, c) < 1) return false;
    // This case needs a two-coefficient first numerator factor whose leading value is within 0.01
    // of one, such as 1.005.
    if (MODTAB.NCOF(2, c) == 2 && std::fabs(MODTAB.COEF(2, c) - 1.0) <= 0.01 &&
        std::fabs(MODTAB.COEF(1, c) + MODTAB.COEF(3, c)) <= 1.0) {
        reportDeletion(coefficientName(i, 1, 1), cand.t);
        stepdownSeries(STEPDOWN_TOTAL, i, 1, 1, 62);
        // Factor 1, position 1 is a different coefficient now: the call above took the denominator
        // out, so the numerator's leading coefficient has moved up from position 2. Swapping the
        // two calls would remove the wrong terms.
        stepdownSeries(STEPDOWN_PARTIAL, i, 1, 1, 63);
        return true;
    }
    if (MODTAB.NFAC(2, c) != 1 || MODTAB.NCOF(2, c) != 1) return false;
    // A standard error of 1.0e-10 or less gives a ratio of 0, so a coefficient without a usable
    // error counts as insignificant. Otherwise 0.5 with an error of 0.25 gives 2.0.
    const double tw = std::fabs(MODTAB.COEFSE(2, c)) > TINY_ERROR ? std::fabs(MODTAB.COEF(2, c) / MODTAB.COEFSE(2, c)) : 0.0;
    const double tdel = std::fabs(MODTAB.COEFSE(1, c)) > TINY_ERROR ? std::fabs(MODTAB.COEF(1, c) / MODTAB.COEFSE(1, c)) : 0.0;
    if (td_ > tw) {
        // A kept input is not removed whole; false hands the candidate on to the later steps of
        // onePass.
        if (constrained(i)) return false;
        // The numerator goes before the denominator, so the denominator is still factor 1 at
        // position 1 for the second call.
        stepdownSeries(STEPDOWN_TOTAL, i, 2, 2, 64);
        stepdownSeries(STEPDOWN_TOTAL, i, 1, 1, 65);
        // This must precede the deletion, as it recognises a local trend by the name stored at
        // index i.
        trendToConstant(i);
        deleteSeries(i, 1);
        if (IRETC == RC_OK) sparseDataBack(31);
        return true;
    }
    if (td_ > tdel) {
        reportDeletion(coefficientName(i, 1, 1), tdel);
        stepdownSeries(STEPDOWN_TOTAL, i, 1, 1, 66);
        return true;
    }
    return false;
}

// The candidate coefficient leaves its factor (and the factor, when it was its last).
After NecessityStage::deleteCoefficient(const DeletionCandidate& cand) {
    const int i = cand.iser;
    const auto c = at(i);
    const bool output = i == SER.NSERIE;
    if (trig(TRIG_RETFIXED) && begins(i, "FIXED_EFF")) {
        inecs_ = 0;
        return After::RETURN;
    }
    // A candidate that points to no existing factor removes nothing.
    if (cand.ifac < 1 || cand.ifac > factorsOf(i)) return After::CLOSE;
    const bool whole = MODTAB.NCOF(at(cand.ifac), c) == 1;
    // The threshold is applied here to the output's terms only; an input's candidate goes on
    // whatever its ratio.
    if (output && cand.t > td_) return After::CLOSE;
    // ACAN counts ipar within the factor, while the table counts through the whole series: a
    // factor starting at position 4 with ipar 2 gives position 5.
    const int position = firstPositionOf(i, cand.ifac) + cand.ipar - 1;
    reportDeletion(coefficientName(i, cand.ifac, position), cand.t);
    // The note has to be made while the factor is still in the table, before the stepdown below.
    if (output && whole) noteScaleDeletion(cand.ifac);
    stepdownSeries(whole ? STEPDOWN_TOTAL : STEPDOWN_PARTIAL, i, cand.ifac, position, 68);
    // An output without factors has nothing more to check, so closing is skipped; ichk_ is already
    // 2.
    if (output) return factorsOf(i) == 0 ? After::RETURN : After::CLOSE;

    if (factorsOf(i) == 0) {
        // Nothing is left of the input: the series goes, and its place may hold a detected one.
        if (!constrained(i)) {
            if (iprdc_ == 1 && PAS.IQUIET == 0) PRTMSG(NOTE_INPUT_DELETED, 1, 1);
            // The limit MLP.NVMAX grows by one for the place set free, but not beyond the option
            // MAX_OUTLIERS.
            if (MLP.NVMAX < optint(opt::MAX_OUTLIERS)) ++MLP.NVMAX;
            trendToConstant(i);
            deleteSeries(i, 2);
            if (IRETC == RC_OK) sparseDataBack(32);
        }
        return After::CLOSE;
    }
    // A denominator without a numerator is no transfer function.
    if (whole && MODTAB.NFAC(2, c) == 0) {
        // An "INTERVAL" input stays in the equation, and both the necessity and the sufficiency
        // options are switched off instead.
        if (begins(i, "INTERVAL")) {
            inecs_ = 0;
            optint(opt::SUFF_STOCHASTIC) = 0;
        } else if (!constrained(i) && !begins(i, "I~T")) {
            if (FSV.LUOUT != 0) {
                blankPair();
                io::writeLine(FSV.LUOUT, " (M3>DELETING " + text::fixed(nameOf(i), NAME_LENGTH));
                blankPair();
            }
            DELSE(i, nullptr, 0, 1);
        }
    }
    return After::CLOSE;
}

After NecessityStage::onePass() {
    // The constructor set td_ to tcrit * 1.111..., so with tcrit 1.96 it falls here from 2.178 to
    // 1.96. After a perfect fit this pass is skipped, and closing then uses the larger value.
    td_ *= 0.9;
    const int np = parameterCount(402);
    const auto out = at(SER.NSERIE);
    // A single parameter of an undifferenced output is kept, so the equation is not emptied.
    if (MODTAB.NDIF(out) == 0 && np == 1) return After::CLOSE;
    // This prevents a division by zero below. The 0.1 is stored in the table, so closing sees it
    // too: a constant of 0.05 then has a ratio of 0.5.
    if (std::fabs(MODTAB.CONSTSE) <= 1.0e-31) MODTAB.CONSTSE = 0.1;
    if (!scratchMode() && MODTAB.ICONST == 1 && MODTAB.NDIF(out) > 0 &&
        std::fabs(MODTAB.CONST / MODTAB.CONSTSE) <= tcrit_) {
        reportDeletion("THE CONSTANT", std::fabs(MODTAB.CONST / MODTAB.CONSTSE));
        MODTAB.ICONST = 0;
        ichk_ = 2;
        return After::CLOSE;
    }
    if (np == 0) return After::CLOSE;

    DeletionCandidate cand;
    // ACAN works on a copy, so its verdict does not reach the caller's ichk.
    int acanVerdict = ichk_;
    ACAN(itag_, tcrit_, acanVerdict, optint(opt::CONSTRAIN_CAUSAL), cand);
    if (cand.iser == 1 && trig(TRIG_CONSTRAN) && listedInConstran(text::trimRight(nameOf(1)))) {
        if (FSV.LUOUT != 0) {
            blankPair();
            io::writeLine(FSV.LUOUT, " BYPASSING THE DELETION OF " + text::fixed(nameOf(1), NAME_LENGTH));
            blankPair();
        }
        inecs_ = 0;
        optint(opt::SUFF_STOCHASTIC) = 0;
        return After::RETURN;
    }
    // Here ichk_ is left alone; closing sets it to 2 if the parameter count has changed.
    if (cand.icdel == 1) {
        reportDeletion("THE CONSTANT", cand.t);
        return After::CLOSE;
    }
    // A series index of -1 means that ACAN found nothing to delete, which ends the stage until the
    // option is set again.
    if (cand.iser == -1) {
        inecs_ = 0;
        ichk_ = 0;
        return After::CLOSE;
    }

    const int i = cand.iser;
    const auto c = at(i);
    const bool input = i < SER.NSERIE;
    // With a coefficient of 0.95 the input carries (1 - B) / (1 - 0.95B), which is close to 1, so
    // dropping both parts barely changes the model. Dropping one alone would change it greatly.
    if (input && MODTAB.NFAC(1, c) == 1 && MODTAB.NDIF(c) == 1 && MODTAB.LDIF(1, c) == 1 &&
        MODTAB.COEF(1, c) > NEAR_ONE) {
        // A first difference and a denominator near one cancel.
        reportDeletion(coefficientName(i, 1, 1) + " WITH ITS DIFFERENCING", -1.0);
        MODTAB.NDIF(c) = 0;
        stepdownSeries(STEPDOWN_TOTAL, i, 1, 1, 61);
        optint(opt::SUFF_STOCHASTIC) = 1;
        ichk_ = 2;
        return After::RETURN;
    }
    // Set before the branches below, so each later exit asks for a new estimation.
    ichk_ = 2;
    if (input && MODTAB.NFAC(1, c) == 1 && inputWithDenominator(cand)) return After::CLOSE;
    if (IRETC != RC_OK) return After::RETURN;
    if (input) {
        int ipoly = 0, ipar = 0, ichg = 0, tag = 0;
        // This runs after the denominator cases and before the single-coefficient deletion, so a
        // numerator that can be simplified is not first broken up.
        SIMPLFY(SIMPLIFY_NUMERATOR, i, MODTAB.NFAC(2, c), ipoly, ipar, ichg, tag);
        if (IRETC != RC_OK) return After::RETURN;
        if (ichg == 1) {
            if (MODTAB.ICONST == 0) {
                MODTAB.ICONST = 1;
                MODTAB.CONST = 0.1;
            }
            if (iprdc_ == 1) PRTMSG(NOTE_SIMPLIFIED, 2, 1);
            return After::CLOSE;
        }
    }
    return deleteCoefficient(cand);
}

// The pass's closing steps: a changed parameter count asks for re-estimation,
// and the constant of a differenced output is tested once more.
void NecessityStage::closing(int npmod) {
    // npmod was taken before the pass, so this also catches removals that did not set ichk_
    // themselves.
    if (parameterCount(404) != npmod) ichk_ = 2;
    const auto out = at(SER.NSERIE);
    if (ichk_ == 0 && MODTAB.NDIF(out) > 0 && std::fabs(MODTAB.CONSTSE) > 1.0e-6 * outputUnit()) {
        if (std::fabs(MODTAB.CONST / MODTAB.CONSTSE) < td_) MODTAB.ICONST = 0;
        ichk_ = 2;
    }
}

void NecessityStage::run() {
    // These exits leave the caller's ichk as it came in, because it is cleared only further down.
    if ((trig(TRIG_OSPRINAL) && TRG.ICTLFL == 0) || trig(TRIG_NOSTEPDN)) return;
    // This runs ahead of the test of NECESSITY, so the cancellation is made even when that option
    // is off.
    if (cancelDenominator()) return;
    ichk_ = 0;
    if ((begins(1, "INTERVAL") && SER.NSERIE == 2) || inecs_ == 0) return;
    const bool perfect = MLP.RSQ > PERFECT_FIT;
    // A perfect fit skips the pass but still goes through closing.
    if (perfect) inecs_ = 0;
    const int npmod = parameterCount(401);
    if (!perfect) {
        header(npmod);
        if (onePass() == After::RETURN) return;
        if (IRETC != RC_OK) return;
    }
    closing(npmod);
}

}  // namespace

std::string coefficientName(int i, int ifac, int ipar) {
    const auto c = at(i);
    // The denominator or AR factors are stored first. With NFAC(1) = 1, factor 1 is on the left
    // and factor 2 is an MA factor of the output or a numerator of an input.
    const bool left = ifac <= MODTAB.NFAC(1, c);
    const bool output = i == SER.NSERIE;
    const std::string kind = output ? (left ? "AR" : "MA") : (left ? "DENOMINATOR" : "NUMERATOR");
    return "THE " + kind + " COEFFICIENT AT LAG" + fmt::write("(I4)", {MODTAB.LAGS(at(ipar), c)}) + " OF " +
           text::trimRight(nameOf(i));
}

// BJDCN: one step of the necessity stage.
//   in:  tcrit, iprdc, itag; the current equation, the data set, MLP.RSQ
//   out: ichk; the equation and data set less what was removed; the option
//        NECESSITY; IRETC
void BJDCN(double tcrit, int& ichk, int iprdc, int itag) {
    Routine r("BJDCN-" + fmt::write("(I2.2)", {itag % 100}));
    NecessityStage(tcrit, ichk, iprdc, itag).run();
}

}  // namespace tamberly
