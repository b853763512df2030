// OutputAlone, ModelColumn.
#include "engine/model/output_alone.h"

#include <algorithm>

#include "engine/data/series_table.h"

namespace tamberly {

// Makes the output the only series of the data set for as long as an OutputAlone object lives. The
// constructor saves series 1, then copies the output's model and values over it; the destructor
// moves the model then standing in column 1 to the output's own column and puts series 1 back.
// ModelColumn is the carrier for one series' entries in MODTAB, and take and put must cover the
// same fields.
void ModelColumn::take(int c) {
    const auto k = static_cast<std::size_t>(c);
    for (std::size_t j = 1; j <= MAXCOEF; ++j) {
        coef(j) = MODTAB.COEF(j, k);
        secoef(j) = MODTAB.COEFSE(j, k);
        lags(j) = MODTAB.LAGS(j, k);
    }
    for (std::size_t j = 1; j <= MAXFAC; ++j) ncoef(j) = MODTAB.NCOF(j, k);
    for (std::size_t j = 1; j <= MAXDIF; ++j) ldif(j) = MODTAB.LDIF(j, k);
    nfac1 = MODTAB.NFAC(1, k);
    nfac2 = MODTAB.NFAC(2, k);
    ndif = MODTAB.NDIF(k);
    power = MODTAB.XLAM(k);
    powerz = MODTAB.XLAMC(k);
}

void ModelColumn::put(int c) const {
    const auto k = static_cast<std::size_t>(c);
    for (std::size_t j = 1; j <= MAXCOEF; ++j) {
        MODTAB.COEF(j, k) = coef(j);
        MODTAB.COEFSE(j, k) = secoef(j);
        MODTAB.LAGS(j, k) = lags(j);
    }
    for (std::size_t j = 1; j <= MAXFAC; ++j) MODTAB.NCOF(j, k) = ncoef(j);
    for (std::size_t j = 1; j <= MAXDIF; ++j) MODTAB.LDIF(j, k) = ldif(j);
    MODTAB.NFAC(1, k) = nfac1;
    MODTAB.NFAC(2, k) = nfac2;
    MODTAB.NDIF(k) = ndif;
    MODTAB.XLAM(k) = power;
    MODTAB.XLAMC(k) = powerz;
}

OutputAlone::OutputAlone() : nser_(SER.NSERIE) {
    // A lone series is already in place; the destructor makes the same test, so nothing is
    // restored that was not saved.
    if (nser_ < 2) return;
    const int nob = SER.NOB;
    first_.take(1);
    ModelColumn out;
    out.take(nser_);
    out.put(1);
    // Saved before the copies below overwrite these values.
    xval_.assign(SER.XVAL.column(1), SER.XVAL.column(1) + nob);
    zraw_.assign(SER.ZRAW.data(), SER.ZRAW.data() + nob);
    std::copy(SER.XVAL.column(nser_), SER.XVAL.column(nser_) + nob, SER.XVAL.column(1));
    std::copy(SER.ZRAW.data() + (nser_ - 1) * nob, SER.ZRAW.data() + nser_ * nob, SER.ZRAW.data());
    SER.NSERIE = 1;
    SER.NINP = 0;
}

OutputAlone::~OutputAlone() {
    if (nser_ < 2) return;
    ModelColumn identified;
    // Must be read before first_.put(1) overwrites column 1, or the model identified meanwhile
    // would be lost.
    identified.take(1);
    identified.put(nser_);
    first_.put(1);
    std::copy(xval_.begin(), xval_.end(), SER.XVAL.column(1));
    std::copy(zraw_.begin(), zraw_.end(), SER.ZRAW.data());
    SER.NSERIE = nser_;
    SER.NINP = nser_ - 1;
}

}  // namespace tamberly
