// The output series shown alone in place 1 of the data set, for the
// stages that know only the univariate layout.
#pragma once

#include <vector>

#include "engine/core/array1.h"
#include "engine/identify/model_table.h"

namespace tamberly {

// One column of the model table.
struct ModelColumn {
    Array1<double, MAXCOEF> coef, secoef;
    Array1<int, MAXCOEF> lags;
    Array1<int, MAXFAC> ncoef;
    Array1<int, MAXDIF> ldif;
    int nfac1 = 0, nfac2 = 0, ndif = 0;
    double power = 1, powerz = 1;

    void take(int c);       // copies column c of MODTAB
    void put(int c) const;  // writes it into column c
};

// For the length of a scope the data set shows the output series alone in
// place 1 (univariate identification knows only that layout); on leaving,
// the identified model goes to the output's own column and every input is
// back as it was. With the output alone already, nothing changes.
class OutputAlone {
public:
    OutputAlone();
    ~OutputAlone();
    OutputAlone(const OutputAlone&) = delete;
    OutputAlone& operator=(const OutputAlone&) = delete;

private:
    int nser_;
    ModelColumn first_;
    std::vector<double> xval_, zraw_;
};

}  // namespace tamberly
