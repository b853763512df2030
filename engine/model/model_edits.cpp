// MSADDM, ACON1.
#include "engine/model/model_edits.h"

#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr int CHECKING_REPORT = 27;  // IPRSW word of the model-checking stage

// The call and what it left, as list lines of the report: the arguments,
// the new lags and values, then the refusal, the factor counts, the
// parameter count and the coefficient counts of the factors.
void reportAddition(int imode, int igroup, int ifac, int nadd, const int* lagnew, const double* valnew, const int* nfac,
                    const int* ncof, int maxpar, int irefus, int itag) {
    if (OPT.IPRSW(CHECKING_REPORT) == 0 || FSV.LUOUT == 0) return;
    std::vector<fmt::Value> lags, values, counts;
    for (int k = 0; k < nadd; ++k) {
        lags.emplace_back(lagnew[k]);
        values.emplace_back(valnew[k]);
    }
    for (int f = 0; f < nfac[0] + nfac[1]; ++f) counts.emplace_back(ncof[f]);
    io::writeList(FSV.LUOUT, {imode, igroup, ifac, nadd, maxpar, itag});
    io::writeList(FSV.LUOUT, lags);
    io::writeList(FSV.LUOUT, values);
    io::writeList(FSV.LUOUT, {irefus, nfac[0], nfac[1], MODTAB.NPMOD});
    io::writeList(FSV.LUOUT, counts);
}

}  // namespace

// MSADDM: new terms in one series' factors.
//   in:  imode, igroup, ifac (imode not 1), nadd, lagnew, valnew, maxpar, itag
//   out: nfac, ncof, lagarr, coefarr, NPMOD, ifac (imode 1), irefus
void MSADDM(int imode, int igroup, int& ifac, int nadd, const int* lagnew, const double* valnew, int* nfac,
            int* ncof, int* lagarr, double* coefarr, int maxpar, int& irefus, int itag) {
    Routine r(taggedName("MSADDM", itag));
    const bool newFactor = imode == 1;
    const int factors = nfac[0] + nfac[1];
    int stored = 0;
    for (int f = 0; f < factors; ++f) stored += ncof[f];

    irefus = 1;
    const auto refused = [&] {
        reportAddition(imode, igroup, ifac, nadd, lagnew, valnew, nfac, ncof, maxpar, irefus, itag);
    };
    if (nadd < 1 || MODTAB.NPMOD + nadd > maxpar || stored + nadd > MAXCOEF) return refused();
    if (newFactor && (factors >= MAXFAC || (igroup != 1 && igroup != 2))) return refused();
    if (!newFactor && (ifac < 1 || ifac > factors)) return refused();
    irefus = 0;
    MODTAB.NPMOD += nadd;

    if (newFactor) ifac = igroup == 1 ? nfac[0] + 1 : factors + 1;
    // 0-based storage position of the new terms: the factor's first coefficient.
    int pos = 0;
    for (int f = 0; f < ifac - 1; ++f) pos += ncof[f];
    if (newFactor) {
        for (int f = factors; f >= ifac; --f) ncof[f] = ncof[f - 1];
    } else {
        const int end = pos + ncof[ifac - 1];
        while (pos < end && lagarr[pos] <= lagnew[0]) ++pos;
    }

    for (int p = stored - 1; p >= pos; --p) {
        lagarr[p + nadd] = lagarr[p];
        coefarr[p + nadd] = coefarr[p];
    }
    for (int k = 0; k < nadd; ++k) {
        lagarr[pos + k] = lagnew[k];
        coefarr[pos + k] = valnew[k];
    }
    if (newFactor) {
        ncof[ifac - 1] = nadd;
        ++nfac[igroup - 1];
    } else {
        ncof[ifac - 1] += nadd;
    }
    reportAddition(imode, igroup, ifac, nadd, lagnew, valnew, nfac, ncof, maxpar, irefus, itag);
}

// ACON1: the constant-only model of series 1.
//   in: cval; out: series 1's entries, ICONST, CONST
void ACON1(double cval) {
    Routine r("ACON1");
    MODTAB.XLAM(1) = 1.0;
    MODTAB.XLAMC(1) = 0.0;
    MODTAB.NFAC(1, 1) = 0;
    MODTAB.NFAC(2, 1) = 0;
    MODTAB.NCOF(1, 1) = 0;
    MODTAB.NDIF(1) = 0;
    MODTAB.LDIF(1, 1) = 0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = cval;
}

}  // namespace tamberly
