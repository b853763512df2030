// BREAKIN.TXT and BREAKOUT.TXT: the fitted and the predicted values of the
// final equation, each split into its sources (the component table of the
// fit-and-forecast recursion, msfili.h).
//
// Each file: when leading zeros were dropped (LOST > 0), a blank record,
// " xxxx VALUES HAVE BEEN LOST DUE TO STARTING ZEROES" from column 21 (LOST
// "(BN,I4)" in 21-24) and " FIXED_EFF SERIES NAMES REFLECT ORIGINAL
// POSITION" from column 22, a blank record; then a blank record, the title
// after 30 blanks ("PARTITIONING THE FITTED VALUE", or "PARTITIONING THE
// PREDICTED VALUE" and "RESULTS PRESENTED HERE MAY DIFFER DUE TO SPECIAL
// RULES"), and "(PERIOD)" after 43 blanks. The periods follow two a block:
// two blank records; the year and period of each ("(I4,1A1,I3)", "(I8)" for
// annual data; not for periodicity 1) from column 34 + 26p; the period
// number "(I5)" from column 36 + 26p, with "mm/dd/yy" for dated data; 12
// blanks and "I~P"; "------". Then the rows: a 22-character label and per
// period the value "(G13.5)" in columns 23 + 28p to 35 + 28p, followed by
// its share of the prediction " (" "(I6)" "%)" when the value exceeds 1e-6
// and the prediction 0.1 in size (none from 1,000,000 %): CONSTANT:, the
// inputs (the user's under "USER SUGGESTED:", the engine's under "ZMT
// SUGGESTED:"), LAG Y (negated) and ERROR when some value of the block
// exceeds 1e-6, a rule under every value, and PREDICTION:.
#pragma once

namespace tamberly {

// Writes both reports for the periods jfirst..nobs and nobs+1..ntot of an
// equation of ns series with constant cnst, when the run asks for them
// (BREAK.ZMT, assumed in modes 0, 3 and 4; never with ROLLING.ZMT or
// NOAUX.ZMT, in the tournament's trials, in a sub-run or for an INTERVAL
// data set).
void writePartitionReports(int ns, int jfirst, int nobs, int ntot, double cnst);

}  // namespace tamberly
