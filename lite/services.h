// The light forecaster's own copies of a few engine services.
//
// They stand on the shared core (text, files, clock) and differ from the
// engine's routines where the library needs it: STREND has no stop at a
// carriage return, and the library keeps its own pool of 40 file units.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/array1.h"

namespace vxlite {

struct LiteServiceArea {
    std::string TSTAMP = std::string(26, ' ');  // last stamp of NOW1
    tamberly::Array1<int, 40> IUNUSE;            // 1 while unit 59+k is handed out by FIOGTU
};

extern LiteServiceArea SVC;

constexpr int POOL_FIRST = 60;

// last = position of the last character of text(1:n) that is neither blank
// nor NUL; 0 when there is none.
void STREND(std::string_view text, int n, int& last);

// iexist = 1 when the file named by `name` (up to its last significant
// character) exists in the current folder; a blank name gives 0.
void CHKFIL(std::string_view name, int& iexist);

// Fills TSTAMP: "          Time=hh:mm:ss   " for mode 1 (or 11), else
// "          Date=mm/dd/yyyy " from the clock.
void NOW1(int& imode);

// The system date and time.
void DOSGD(int& iyear, int& imonth, int& iday);
void DOSGT(int& ihour, int& iminute, int& isecond);

// Year and period of observation iobs counted from (year0, period0): with
// nper 1 the year steps and the period is 0; otherwise the period steps and
// wraps to 1 with the next year after nper.
void PRTS22(int iobs, int& year, int& period, int nper, int year0, int period0);

// Deletes the named file; a blank name does nothing.
void IRIDA(std::string_view name);

// Copies the lines of `source` (up to 2,000,000, each cut to 256 characters
// and stripped of trailing blanks and NULs) to a new `target`, replacing an
// old one; nothing happens when the source does not exist. Units 91-93.
void COPY(std::string_view source, std::string_view target);

// The unit of the first free pool slot (slot + 59), marked used; when all 40
// slots are used the unit is left unchanged. releaseUnit frees a pool unit.
void FIOGTU(int& iunit);
void releaseUnit(int iunit);

}  // namespace vxlite
