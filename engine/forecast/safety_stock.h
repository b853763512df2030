// SAFETY: the safety stock of the output series for every cycle length,
// from the lead variances and autocorrelations of CANWE.TXT, into
// <stem>.SAF.
//
// For cycle length i, with V(h) the error variance of lead h and
// C(h) = r(h) V(h) its cross term:
//   VS(i) = V(1) + .. + V(i) + 2 (1 C(i-1) + 2 C(i-2) + .. + (i-1) C(1))
//   safety stock = round(round(sqrt(VS(i))) * ZCRIT)
// The service level shown is C + (100 - C) / 2 for the confidence option C.
#pragma once

namespace tamberly {

// iser the output's series number (its name heads the file); nacf the
// autocorrelations available, lowered to min(nacf, NF); sdout the
// cycle-sum deviation of the last cycle written. Writes nothing with
// simulated limits, NOB <= 30, ROLLING.ZMT or NOAUX.ZMT; a missing
// <stem>.AC3 or CANWE.TXT gives a one-line notice on the report unit. The
// table stops at the first negative cycle variance.
void SAFETY(int iser, int& nacf, double& sdout);

}  // namespace tamberly
