// PARAMIN: the dump of the input arguments to PARAMIN.TXT, so that a run can
// be inspected and repeated by hand. Nothing reads the file back.
#pragma once

#include <cstdint>

namespace tamberly {

// Writes the objectives, data properties, names, types and values the
// caller handed in to PARAMIN.TXT (imode 1, over an existing one; 2 writes
// PARAMIR.TXT; any other value deletes PARAMIN.TXT first), then applies the
// MAXCOMBO.ZMT switch combination of the output series' name. Acts on the
// first pass of a call only. The arrays are the entry's arguments 3, 4, 6,
// 5, 7, 9 and 8; the future values are those of the inputs whose type is not
// 0. No return code; not traced.
void PARAMIN(int imode, const std::int16_t* objectives, const std::int16_t* dataprop, const std::int16_t* datatype,
             const char* dataname, const double* hist, const double* ret, const double* fut);

}  // namespace tamberly
