// RDATA3: the reader of the series array file ARRAY.API, through which a
// caller hands in a whole problem set in array mode.
//
// ARRAY.API (written by the caller; ARRAY.API is taken before array.api),
// one item per record, free form:
//   3 objective codes; 8 data properties: (1) series, (2) periodicity,
//   (3) first year, (4) first period, (5) observations per series (negative:
//   each series' values stand latest first), (6) future values per typed
//   input, (7) retained values per series, (8) forecasts;
//   then the names (output last), the types, the history series after
//   series, the future values of every input whose type is not 0, and the
//   retained values of every series.
// A history record blank in its first 60 characters is 0 (forward order
// only); otherwise its first comma is the decimal point and further commas
// are dropped.
#pragma once

#include <cstdint>
#include <span>

namespace tamberly {

// Failure stages handed to the entry with the value-count failures.
constexpr int STAGE_FUTURE_VALUES = 102;
constexpr int STAGE_RETAINED_VALUES = 103;

// An input that marks events: two values equal to 1 (within 0.000001) at
// most 6 observations apart, the later at observation 7 or after.
bool hasCloseOnes(std::span<const double> values);

// Reads ARRAY.API into the entry's input arrays (the spans give their
// capacities; a count that does not fit is refused with the code of its
// block, never written past) and into the series header (NSERIE, NSERIN,
// NOB, NPER, ISERNO, ITYP). namelen is the length of one entry of dataname.
// On 2180, 2181 and 2182 the code also goes into status (with the failure
// stage for 2181 and 2182) and OUTSTM takes the output series' name.
void RDATA3(std::span<std::int16_t, 3> objectives, std::span<std::int16_t, 8> dataprop,
            std::span<std::int16_t> datatype, std::span<char> dataname, int namelen,
            std::span<double> hist, std::span<double> ret, std::span<double> fut,
            std::int16_t& status, int& stage);

}  // namespace tamberly
