// MAKEFDAT: the writer of the series data file FAST.DAT.
//
// FAST.DAT, one record per line:
//   1                  "(5I10)"   NOB, NSERIE, NPER, IYEAR0, IPER0
//   2                  "(200I1)"  the type digit of every series
//   3 .. NSERIE+2      "(200A)"   one name per record, trailing blanks dropped,
//                                 the output series' name at most 14 characters
//   then NOB*NSERIE    free form  one value per record, series after series
#pragma once

namespace tamberly {

// Writes FAST.DAT from the series table (NOB, NSERIE, NPER, IYEAR0, IPER0,
// ITYP, SERNAM and ZRAW). A table outside its limits writes nothing: 1005
// (no observations or no series), 1051 (more than 150 series), 1010 (more
// than 10000 observations). With one series its type is made 0.
void MAKEFDAT(int itag);

// Commits a changed series table: rows 1..NOB of XVAL into ZRAW, FAST.DAT
// written (MAKEFDAT with writeTag) and read back (RDATA2 with readTag), so
// that every table field is reloaded from the file.
void commitSeriesTable(int writeTag, int readTag);

}  // namespace tamberly
