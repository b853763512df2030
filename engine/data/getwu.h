// GETWU2, GETWU4, GETWU5, GETWU9: the readers of value blocks laid out as in
// DATAYOU.123 (makefdaz.h): a name record, then the values one per record.
//
// Each reads skip + NF values of a block, where skip is ISNU, but 0 when ISNU
// equals IWNU or is 0; GETWU4 and GETWU9 also take skip 0 for an intervention
// series (name beginning "I~") when IWNUSV is 0. A block is found by reading
// records until one holds the series' name.
#pragma once

namespace tamberly {

// Loads the supplied values of the typed inputs (ISERNO and ITYP not 0)
// from the open unit into the XVAL rows after the observations and the same
// rows of the zero-variance check's work copy, each block searched from the
// top of the file. A block holds OPTINT(22) + NF values (no OPTINT(22) when
// ISNU equals IWNU or is 0, or when IWNUSV is 0 and an input is an
// intervention series). A block not found or a value that does not read sets
// OPTINT(22) to 0 and ends that series. Nothing when IWNU is 0, NSERIN is 1
// or there are no inputs.
void GETWU2(int unit);

// Loads the supplied values of the typed inputs (ISERNO and ITYP not 0) from
// DATAYOU.123 into the XVAL rows after the observations. Nothing when the
// file is missing, NSERIN is 1 or there are no inputs. Names are compared
// over 12 characters in array mode, else 22. A block that is not found, or a
// value that does not read, leaves the rest of that series' rows as they were.
void GETWU4();

// Finds series iser's block on the open unit (rewound first; trimmed names
// equal) and leaves its values in WRKVEC: value i at position i and, from
// value nret+1 on, also at position i - nret. Sets the report unit LUOUT to 14.
void GETWU5(int iser, int unit, int nret);

// Loads, for the forecasting stage, the blocks of the typed inputs (and of
// the intervention series while STARTMOD.123 or USEMOD.ZMT is in force) from
// the open unit, from where it stands, into the XVAL rows after the
// observations and the same rows of the zero-variance check's work copy. The
// blocks must come in series order. A value that does not read sets OPTINT(22)
// to 0 and ends that series. Nothing when IWNU is 0, NSERIN is 1 or there is
// one series.
void GETWU9(int unit);

}  // namespace tamberly
