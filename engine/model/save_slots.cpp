// STOEQUA, STOEQUB, SAFE1.
#include "engine/model/save_slots.h"

#include <algorithm>

#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/data/data_units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

// Holds three independent copies of the current equation and moves them to and from the shared
// tables. The public routines differ only in the slot and the SlotContents mask they pass; save
// and restore do the work through copyOut and copyIn, one series at a time. A slot must be
// restored with the mask it was saved with, because fields left out of a save hold only defaults.
SaveSlotArea SVS;

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Which entries beyond the equation's structure a slot keeps.
struct SlotContents {
    bool names;       // SERNAM
    bool transforms;  // ITYP, XLAM, XLAMC
    bool data;        // the observations, NOB, NPMOD, CONSTSE and the fitted span
};

constexpr SlotContents kSlotA{true, true, false};
// Restoring slot B leaves SERNAM as it stands at that moment, even when NSERIE changes.
constexpr SlotContents kSlotB{false, true, false};
constexpr SlotContents kSafe{true, false, true};

// Factors lie packed one after another, so the sum of their orders is the last used position:
// orders 2 and 1 use positions 1 to 3. Negative orders count as zero, and MAXCOEF caps the result
// to stay inside the table.
int usedCoefficients(const SeriesEntryCopy& s) {
    int np = 0;
    for (int n : s.ncoef) np += std::max(n, 0);
    return std::min(np, MAXCOEF);
}

SeriesEntryCopy copyOut(int k, const SlotContents& what) {
    const ModelTable& m = MODTAB;
    const std::size_t c = at(k);
    SeriesEntryCopy s;
    if (what.names) s.name = SER.SERNAM(c);
    if (what.transforms) {
        s.type = SER.ITYP(c);
        s.power = m.XLAM(c);
        s.powerz = m.XLAMC(c);
    }
    s.lead = FIN.ISHIFT(c);
    s.nfac[0] = m.NFAC(1, c);
    s.nfac[1] = m.NFAC(2, c);
    s.ndif = m.NDIF(c);
    // The clamp bounds only the reading; the count itself is stored as found.
    for (int j = 1; j <= std::clamp(s.ndif, 0, MAXDIF); ++j) s.ldif.push_back(m.LDIF(at(j), c));
    for (int f = 1; f <= std::clamp(s.nfac[0] + s.nfac[1], 0, MAXFAC); ++f) s.ncoef.push_back(m.NCOF(at(f), c));
    // Relies on s.ncoef having been filled by the loop above.
    for (int p = 1; p <= usedCoefficients(s); ++p) {
        s.lags.push_back(m.LAGS(at(p), c));
        s.coef.push_back(m.COEF(at(p), c));
        s.secoef.push_back(m.COEFSE(at(p), c));
    }
    if (what.data) {
        // ZRAW holds the series end to end in blocks of NOB: for series 3 with NOB 100 the base is
        // 200 and the values are elements 201 to 300.
        const std::size_t base = at((k - 1) * SER.NOB);
        for (int t = 1; t <= SER.NOB; ++t) s.values.push_back(SER.ZRAW(base + at(t)));
    }
    return s;
}

// Writes back just the entries the slot holds. Table cells beyond the restored counts keep their
// old contents, so readers must go by the counts.
void copyIn(int k, const SeriesEntryCopy& s, const SlotContents& what, int nob) {
    ModelTable& m = MODTAB;
    const std::size_t c = at(k);
    if (what.names) SER.SERNAM(c) = s.name;
    if (what.transforms) {
        SER.ITYP(c) = s.type;
        m.XLAM(c) = s.power;
        m.XLAMC(c) = s.powerz;
    }
    FIN.ISHIFT(c) = s.lead;
    m.NFAC(1, c) = s.nfac[0];
    m.NFAC(2, c) = s.nfac[1];
    m.NDIF(c) = s.ndif;
    for (std::size_t j = 0; j < s.ldif.size(); ++j) m.LDIF(j + 1, c) = s.ldif[j];
    for (std::size_t f = 0; f < s.ncoef.size(); ++f) m.NCOF(f + 1, c) = s.ncoef[f];
    for (std::size_t p = 0; p < s.lags.size(); ++p) {
        m.LAGS(p + 1, c) = s.lags[p];
        m.COEF(p + 1, c) = s.coef[p];
        m.COEFSE(p + 1, c) = s.secoef[p];
    }
    if (what.data) {
        // Uses the slot's NOB, which fixed the block length when the values were copied out.
        const std::size_t base = at((k - 1) * nob);
        for (int t = 1; t <= nob && at(t) <= s.values.size(); ++t) {
            SER.ZRAW(base + at(t)) = s.values[at(t - 1)];
            SER.XVAL(at(t), c) = s.values[at(t - 1)];
        }
    }
}

void save(EquationSlot& slot, const SlotContents& what) {
    // Starting from an empty slot matters because the vectors are filled by push_back; otherwise a
    // second save would append to the first.
    slot = EquationSlot{};
    slot.filled = true;
    slot.nserie = std::clamp(SER.NSERIE, 0, MAX_SERIES);
    slot.kconst = MODTAB.ICONST;
    slot.constv = MODTAB.CONST;
    if (what.data) {
        slot.secons = MODTAB.CONSTSE;
        slot.npmod = MODTAB.NPMOD;
        slot.nob = SER.NOB;
        slot.nfirst = EST.NFIRST;
        for (int k = 1; k <= slot.nserie; ++k) slot.polynomialLengths.push_back(WEQ.NEQPOL(at(k)));
    }
    for (int k = 1; k <= slot.nserie; ++k) slot.series.push_back(copyOut(k, what));
}

void restore(const EquationSlot& slot, const SlotContents& what) {
    // Checked before anything is assigned, so an unfilled slot cannot overwrite the model with
    // defaults.
    if (!slot.filled) {
        logLine(" NO MODEL HAS BEEN SAVED IN THIS SLOT; THE MODEL IS LEFT AS IT IS");
        return;
    }
    SER.NSERIE = slot.nserie;
    MODTAB.ICONST = slot.kconst;
    MODTAB.CONST = slot.constv;
    if (what.data) {
        SER.NINP = slot.nserie - 1;
        // The observation count goes back together with the data, as the blocks of ZRAW are laid
        // out by it.
        SER.NOB = slot.nob;
        MODTAB.CONSTSE = slot.secons;
        MODTAB.NPMOD = slot.npmod;
        EST.NFIRST = slot.nfirst;
        for (std::size_t k = 0; k < slot.polynomialLengths.size(); ++k) WEQ.NEQPOL(k + 1) = slot.polynomialLengths[k];
    }
    for (int k = 1; k <= slot.nserie; ++k) copyIn(k, slot.series[at(k - 1)], what, slot.nob);
}

}  // namespace

// STOEQUA: slot A.
//   in: idir (1 save, else restore); out: slot A or the current equation
void STOEQUA(int idir) {
    Routine r("STOEQUA");
    if (idir == 1)
        save(SVS.slotA, kSlotA);
    else
        restore(SVS.slotA, kSlotA);
}

// STOEQUB: slot B.
//   in: idir (1 save, else restore), itag; out: slot B or the current equation
void STOEQUB(int idir, int itag) {
    // The tag is padded to four digits: a save with itag 501 is traced as EQ1-0501.
    Routine r((idir == 1 ? "EQ1-" : "EQ2-") + fmt::write("(I4.4)", {itag}));
    if (idir == 1)
        save(SVS.slotB, kSlotB);
    else
        restore(SVS.slotB, kSlotB);
}

// SAFE1: the safe slot with the data.
//   in: idir (1 save, else restore), itag; out: the safe slot or the
//       current equation, names and observations
void SAFE1(int idir, int itag) {
    Routine r(taggedName("SAFE1", itag));
    if (idir == 1)
        save(SVS.safe, kSafe);
    else
        restore(SVS.safe, kSafe);
}

}  // namespace tamberly
