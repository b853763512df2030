// Screening of many candidate input series before model building: each
// input's cross correlations with the output are ranked and the weakest
// inputs removed; the survivors get a starting model in STARTMOD.123.
//
// Routines: KITCHSNK (ranks by the largest absolute cross correlation of
// the first four lags), KITCH (short series: ranks the inputs by the sum of
// absolute cross correlations). Report KITCSNK2.TXT; each input's
// pre-whitening model is kept as <name>.ARI.
#pragma once

namespace tamberly {

// ictl is handed to the pre-whitening pass. Returns with the series table
// reduced to the kept inputs, FAST.DAT rewritten and read again, and the
// option store as it was. IRETC from the pre-whitening
// and identification steps passes through.
void KITCHSNK(int ictl);
void KITCH(int ictl);

}  // namespace tamberly
