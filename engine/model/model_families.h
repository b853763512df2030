// SPECIAL: the special model families a canned-model code may name.
//
// SPECIAL.MDL (written by MAKEBJ4) holds either a complete starting model or
// one family word. For a family the data file FAST.DAT gets the family's
// generated inputs (time index TIME, Fourier terms TRIGCmm/TRIGSmm, seasonal
// dummies FIXED_EFF_N1sspp), DATAYOU.123 their values over the forecast
// periods, and STARTMOD.123 the family's starting model:
//   YTIME 8 (the time index only; the caller takes the model from SPECIAL.MDL)
//   FOURIER 10, TSF 11, SES 13, WMA 14, ARMA0 17, ARMA1 18, OLS 51, OLSP 52.
// Any other first line is a complete model, copied to STARTMOD.123.
#pragma once

#include <cstdint>
#include <string_view>

namespace tamberly {

// Sets up the family of SPECIAL.MDL for the data set of FAST.DAT, which is
// read into the series table at the end (every series untransformed, one
// lambda value). iflag becomes the family's code (unchanged for YTIME and a
// complete model). Out: IRETC 2159 (the family needs one series, or SES and
// WMA a periodicity of 2 to 12), 2163 (FOURIER or TSF on annual data), 2164
// (OLS without an input), 1036 (no FAST.DAT); FAST.DAT is then unchanged.
// `name` is the caller's name of the first series (unused: every file names
// the output as FAST.DAT does).
void SPECIAL(std::int16_t& iflag, std::string_view name);

}  // namespace tamberly
