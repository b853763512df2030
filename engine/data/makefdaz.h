// MAKEFDAZ: the working data set of a pass, built from the entry's arrays.
//
// The routine cleans the series names, applies the data-type rules and the
// optional transforms (elasticity logarithms, zero filling), fills the series
// table and commits it to FAST.DAT, and writes the supplied values of the
// typed inputs and the retained values:
//
// DATAYOU.123 (only when IWNU > 0): one block per input whose type is not 0,
// in series order:
//   1 record     "(200A)"   the cleaned series name, blank-padded to 22
//   IWNU records free form  the supplied values, one per record: first the
//                           ISNU values of the retained periods, then the NF
//                           values of the forecast periods
// DATARET.123 (only when ISNU > 0): for every series in order, the output
// included, its ISNU retained values, one per record, free form; no names.
// DATARET.RET: a copy of DATARET.123 when there are retained values but no
// supplied ones (the forecasting stage reads it).
// DAILYSUM.hU0 and DAILYSUM.hC0 (hourly data, h = NPER = 24 or 48): daily
// sums of the first series, one item per record, free form.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tamberly {

struct WorkingDataArea {
    int IWNU = 0;    // supplied values per typed input (data property 6), read by the later stages
    int ISNU = 0;    // retained values per series (data property 7), at most 52
    int IWNUSV = 0;  // IWNU as the entry saved it before the calendar variables were generated
};

extern WorkingDataArea WDS;

// Builds the working data set.
//   icall      1 after the array reader, 2 otherwise (trace name only)
//   dataprop   the 8 data properties: series, periodicity, first year, first
//              period, observations, IWNU, ISNU, forecasts
//   datatype   the type of every series (DYN inputs become 1)
//   dataname   every series' name in namelen characters (names are cleaned
//              here; the output keeps the name it was handed)
//   hist       the observations, series after series, output last
//              (transformed in place by the elasticity and zero filling)
//   ret, fut   retained values (ISNU per series) and supplied values (IWNU
//              per typed input)
//   objectives the 3 objective codes (NOCAUSAL.ZMT clears the first)
// Before the call NSERIE, NOB and NPER hold data properties 1, 5 and 2, and
// WDS.IWNU, WDS.ISNU and NF are set. Fills the series table, writes the files
// above and FAST.DAT, sets NF and WDS.IWNU from the properties. IRETC: 1075,
// 2217, 2220, 2232; 1051, 1010, 2180, 2181, 2182 or 2992 when the properties
// ask for more than the arrays hold.
void MAKEFDAZ(int icall, std::span<const std::int16_t, 8> dataprop, std::span<std::int16_t> datatype,
              std::span<char> dataname, int namelen, std::span<double> hist, std::span<const double> ret,
              std::span<const double> fut, std::span<std::int16_t, 3> objectives);

// Deletes a series' stored forecast files (.ARI, .ORP, .QUE): its name
// trimmed, cut to 8 characters in array mode, made a plain stem of the run
// folder.
void deleteStoredForecasts(std::string_view name);

}  // namespace tamberly
