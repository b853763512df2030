// ECM: the final model as a PMML 4.1 regression model in PMMLMOD.TXT, the
// output at time t on lagged values of the inputs and of the output, with
// the matching data in PMMLDAT.TXT.
//
// Blocks 1..nblk-1 are the inputs, block nblk the output; block k has
// NLAGS(k) lagged copies, lag 0 onward. Fields: "constant", "xKKt-LL" for
// input KK at lag LL, "yt-LL" for the output. REGB(1) is the intercept,
// then one coefficient per field in block and lag order, the output's lags
// last with yt-00 among them. yt-00 is the predicted field: it is not a
// predictor of its own regression.
#pragma once

#include <string>
#include <vector>

namespace tamberly {

struct PmmlModel {
    std::vector<int> NLAGS;    // lagged copies of each block, the output last
    std::vector<double> REGB;  // intercept, then the fields' coefficients
};

extern PmmlModel PMM;

// Field name of block k (1-based) at lag l of a model of nblk blocks.
std::string pmmlFieldName(int k, int l, int nblk);

// Writes PMMLMOD.TXT from PMM; nfield is written as the dictionary's count.
void ECM(int nblk, int nfield, int iaux);

// The regression form of the current equation: the mixed form without its
// error terms (y on the output's own lags and the inputs' weights) into
// PMM, PMMLDAT.TXT with a row per period that has every lag, then ECM.
// Pulse interventions ("I~P") are no blocks of it: they get no lags.
// PMMLDAT.TXT heads its columns "Xkkt-ll" and "Yt-ll", values in F25.10.
void pmmlExport();

}  // namespace tamberly
