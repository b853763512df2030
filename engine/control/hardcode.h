// The short-series customer set-up: a fixed model form for short monthly
// single series, kept across runs through OSPRINAL.ZMT.
#pragma once

#include <cstdint>

namespace tamberly {

// HARDCODE: itag the caller's mode (1, 2 or 3, shown in the trace as
// "HARD" and two digits); level a variance of the output series; nchange
// the changes between its consecutive observations. Out: choice 1 when the
// customer or special model was chosen, 0 when automatic modelling was
// restored (left alone otherwise); objcode 11 with the customer model.
// IRETC from the routines it calls.
void HARDCODE(int itag, double level, int nchange, int& choice, std::int16_t& objcode);

}  // namespace tamberly
