// Day-of-month dummies of dated daily data: GENDAY tries a 0/1 input for
// each day of the month from 1 to 30 in the current model and keeps those
// whose coefficient has a |t| above 1.5; GENDAY1 fills such a series over
// the observations and the forecast periods (GENDAY2 for the forecasting
// stage's stored model). The search reports to
// TESTDAY.HTM, kept only with SNOOP.ZMT.
#pragma once

namespace tamberly {

// The search. Nothing with ROLLING.ZMT, NOFIXDAY.ZMT or 2SEASON.ZMT, for
// data other than daily, for an output without a date or with a two-digit
// year above 50. Failed trials count as not significant; IRETC is 0 after.
// The kept series FIXED_DAYdd stand before the output; DATARET.123 gets
// their retained rows.
void GENDAY();

// Rows 1..NOB+NF of series k (named FIXED_DAYdd): 1 on day dd of a month,
// else 0, the rows dated from the output name's date and the leading rows
// the model stage dropped. First every series' observations come back from
// ZRAW. Nothing unless the data are daily and dated.
void GENDAY1(int k);

// GENDAY1 for the forecasting stage, which works from a stored model: the
// other series stay as they are.
void GENDAY2(int k);

}  // namespace tamberly
