// Reading one input's univariate model from an open model file.
//
// Routine: GETAPW. Record layout of one model, 25 values a line and a new
// line for each group, integers in "(25I6)" and reals in "(25D12.4)":
//   1. one character (not used);
//   2. IPWCON;  3. when IPWCON is 1: PWCON;  4. PWLAM, PWLAMC;
//   5. NPWFAC(1), NPWDIF, NPWFAC(2);  6. when NPWDIF > 0: the differencing lags;
//   7. when NPWFAC(1) + NPWFAC(2) > 0: the coefficient counts of those
//      factors, then, when their sum is positive, that many lags and that
//      many coefficient values.
#pragma once

namespace tamberly {

// Loads input iser's model into INPMOD from the open sequential unit. A
// model without factors gets the counts of factors 1-3 and its first two
// lags set to 0. flag: 0 when the record was read whole, 1 when the file
// ended, a field did not read, or a count lies beyond the table's limits
// (the fields read so far keep their new values).
void GETAPW(int unit, int iser, int& flag);

}  // namespace tamberly
