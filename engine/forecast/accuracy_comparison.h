// MAPECOMP: one line per series in the accuracy comparison file
// MAPECOMP.CSV, the fit accuracy of the model beside that of a random walk
// and of the average. The fitted-values report calls it.
//
// MAPECOMP.CSV, lines of 80 characters: a header when the file is created,
// then per call the output series' name (at most 14 characters) in 1-14,
// "," in 15, NOB (I4) in 16-19, "," in 20, the model's accuracy (F8.2) in
// 26-33, "," in 39, the random walk's in 40-47, "," in 53, the average's in
// 54-61, "," in 67, the name of the input data (first 12 characters of
// CURRENT.INP's first line, else "ARRAY.API") in 68-79 and "+" in column 80.
// A file of 4000 lines or more starts again with the new line alone.
#pragma once

namespace tamberly {

constexpr int MAPECOMP_MAX_LINES = 4000;

// Appends the line for the current output series; nothing under NOAUX.ZMT,
// AGG.ZMT or NOCSV.ZMT.
void MAPECOMP(double amod, double arw, double aavg);

}  // namespace tamberly
