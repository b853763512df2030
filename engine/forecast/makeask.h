// MAKEASK: the engine's working data set written out as a problem-set file.
//
// The file takes the problem-set layout, one item per line, lines ended by
// CR LF:
//   1        objective 1 of the run (OBJ1)                free number format
//   2, 3     objectives 2 and 3 as handed in               (BN,I4)
//   4-7      NSERIE, NPER, IYEAR0, IPER0                   (BN,I4)
//   8        NOB                                           (BN,I4), (I8) above 9999
//   9-11     data properties 6 to 8                        free number format
//   NSERIE   names, 22 characters each, output last        (200A)
//   NSERIE   data types: 10 blanks and (I4)
//   NSERIE x NOB values as read (ZRAW), series after series (F20.6)
//   then     the future values of every input of type 1-3, then the retained
//            values (see the kinds)
// Line 9 gives the number of future values each typed input has in the
// file, so the file always reads back with the counts it holds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tamberly {

// The data sets the export writes.
enum ExportKind : int {
    EXPORT_CURRENT = 1,   // CURRENT.ASC: the data set as prepared for the run
    EXPORT_SIMULATED = 2, // SIM.ASC: the data set after the simulation stage
    EXPORT_HOLIDAY = 3,   // HOLIDAY.ASC: weekly data with the generated holiday variables
    EXPORT_NO_PULSE = 10, // NOPULSE.ASC: the data set without the detected pulse interventions
};

// The file name of an export kind, "" for a kind that has none.
std::string_view exportFileName(int kind);

// Writes the file of `kinda` on unit 91.
//   iobj   the objective codes handed in; iobj(3) is set to 0 when iobj(2) is 0
//   iprop  the data properties handed in; only 6 to 8 are written, and
//          iprop(6) becomes NF when an input has a type other than 0 and NF > 0
//   itaga  call-site tag, for the trace
// Kinds 1-3 copy the future values from DATAYOU.123 (WDS.IWNU per typed
// input, after each input's heading record) and the retained values from
// DATARET.123 (first 30 characters of each record); kind 10 writes the
// typed inputs' rows NOB+1..NOB+NF of XVAL and no retained values, with the
// series names without their "FIXED_EFF" and "I~" prefixes.
// Also: OUTSTM takes the output series' name (LOUTST is kept); the
// forecast-origin option word 22 is cleared when DATARET.123 is missing.
// IRETC 2177 when DATAYOU.123 ends or fails to read early (the file then
// stops after the values copied); a failed open of a working file as
// SESAME and FIOGTU fail.
void MAKEASK(int kinda, std::span<std::int16_t, 3> iobj, std::span<std::int16_t, 8> iprop, int itaga);

}  // namespace tamberly
