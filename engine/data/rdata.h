// RDATA1, RDATA2, RDATA4: the readers of the series data file FAST.DAT
// (layout in makefdat.h) into the series table.
//
// Record 1 and the values are read in free form, the types under "(200I1)",
// the names as the first 22 characters of their records. No reader writes
// past the table: a first record announcing more than 150 series or more
// than 10000 observations leaves the table as it was, with 1051 or 1010.
#pragma once

namespace tamberly {

// The checking reader (start of a run and after rebuilds). Does nothing when
// IRETC is already set. Checks the file and the table's fields (1036, 2157,
// 1070, 1014, 1015, 1005-1009, 2355), repairs a one-series file holding fewer
// values than announced, cleans the output series' name and sets OUTSTM and
// LOUTST from it, renames an output "PRN" or "ERR" (the file is rewritten),
// and leaves the output series' observations in WRKVEC.
void RDATA1(int itag);

// The commit reader: FAST.DAT on the fixed unit 91, no checks; ISERNO set to
// 1..NSERIE and NSERIN to NSERIE.
void RDATA2(int itag);

// As RDATA2 on a pool unit, leaving ISERNO untouched.
void RDATA4(int itag);

}  // namespace tamberly
