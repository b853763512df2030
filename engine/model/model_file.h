// The model file: the one text notation in which the engine reads and stores
// a model (STARTMOD.123, PASS2MOD.123, QUICKF.MOD, <series>.MOD, the
// canned-model file and the saved models).
//
// Layout. Line 1: the output series' name in columns 1-22, then the first
// year, first period, periodicity and the number of series blocks, each as a
// 4-column integer followed by a blank (the count ends in column 41). Then
// the constant flag "(25I6)", and the constant "(25D12.4)" when the flag is
// 1. Then one block per series, the output series first and the inputs in
// series-table order: a name line (columns 1-22, not for the first block),
// the transform line (XLAM, XLAMC), the counts line (left-side factors,
// differencing factors, right-side factors, and in the multi-series layout
// the lead), the differencing lags, the factor orders, the lags and the
// coefficients, each list on lines of its own, 25 values a line. A real
// written without a decimal point reads with four implied decimals.
//
// The lead of a series (the number of periods by which an input leads the
// output) is held in FIN.ISHIFT.
//
// Routines: GETMOD, GETARI, PUTMOD, PASS2MOD, RPTBJM; readModelFile and
// writeModelFile open, read or write and close a named model file.
#pragma once

#include <string>
#include <string_view>

namespace tamberly {

constexpr int LU_MODEL_OUT = 49;  // fixed unit of the final-model file

// Reads a model file from the open unit (at its first line) into MODTAB, the
// leads and the series names. With one series GETARI reads the file into
// series 1 whatever its header count. Otherwise the header count must equal
// NSERIE; the first block is the output series', the following ones series
// 1..NSERIE-1 in turn, and each block's name becomes that series' name. A
// transform power within 1e-5 of 0.1 reads as 1.0; a constant of 1e-5 or
// less in magnitude clears the constant flag. Out: IRETC 2190 when the
// count differs or the file is malformed (it ends early, a field does not
// read, a count is beyond the table's limits); the table is then unchanged.
// itag labels the trace.
void GETMOD(int itag, int unit);

// Reads a one-series file from the open unit into series iser; name gets
// the header's columns 1-22 (the series keeps its own name). The counts line
// is read for three values (the lead stays). Coefficients of 1e-10 or less
// in magnitude become 0.01; a constant of 1e-10 or less clears the flag of a
// differenced series. Out: IRETC 2190 for a malformed file (table
// unchanged).
void GETARI(int unit, int iser, std::string& name);

// Writes the current model on the open unit. mode 1: the one-series layout
// of series iser with `name` (22 characters) in the header and count 1; any
// other mode: the multi-series layout of all NSERIE series with
// SERNAM(NSERIE) in the header (name and iser unused).
void PUTMOD(int unit, std::string_view name, int mode, int iser);

// Writes PASS2MOD.123 (unit 49) from the current model: the one-series
// layout with one series, else the multi-series one. Nothing is written for
// an interval series (first name beginning "INTERVAL"), in scratch-file mode
// (OPTINT(30)) or during a sub-run (OPTINT(143)). Out: IRETC 2300 when the
// file cannot be opened (nothing written).
void PASS2MOD(int itag);

// GETMOD on the named file, opened on a pool unit and closed again. False
// when the file does not exist or cannot be opened, or GETMOD refused it;
// IRETC tells which (2300 from the file layer, 2190 from GETMOD).
bool readModelFile(std::string_view name, int itag);

// PUTMOD(unit, header, mode, iser) into the named file, replacing it. False
// (IRETC 2300) when it cannot be opened.
bool writeModelFile(std::string_view name, std::string_view header, int mode, int iser);

// True when the differencing of every series of the current model spans
// fewer periods than the data set holds: a starting model may ask for more.
bool differencingLeavesObservations();

// A report hook of the model-building loop; it has nothing to do.
void RPTBJM();

}  // namespace tamberly
