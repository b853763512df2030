// File, unit and text services of the engine.
//
// Every engine routine that touches a file goes through this layer: a pool of
// unit numbers (60-99), a logged open (SESAME.TXT), close, existence test,
// delete, line copies, a short-file reader, text trimming, stamps, the
// closing banner, an ascending sort with its permutation, an open-unit
// listing and a recovery aid for the series data file. Names are the
// engine's 12-character blank-padded file names; trailing blanks and NULs are
// trimmed before use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array1.h"

namespace tamberly {

struct FileServiceArea {
    Array1<int, 40> IUNUSE;                   // 1 while pool unit 59+k is handed out or found connected
    int sesameCount = 0;                      // records written to SESAME.TXT in this run
    std::string TSTAMP = std::string(26, ' ');  // last stamp of NOW1
    std::string TSTART = std::string(26, ' ');  // time stamp of the run's start
    int IELAPS = 0;                           // seconds from TSTART to the closing banner
    std::string TXTBUF = std::string(251, ' ');  // line buffer of COPYL and GET
    int LUOUT = 0;                            // unit of the report being written
};

extern FileServiceArea FSV;

constexpr int POOL_FIRST = 60;
constexpr int POOL_LAST = 99;
constexpr int LU_DELETE = 66;
constexpr int LU_LISTING = 87;
constexpr int LU_COPY_IN = 91;
constexpr int LU_COPY_OUT = 92;
constexpr int LU_SESAME = 97;

// Hands out the lowest free pool unit in `iunit` (0 when the pool is spent).
void FIOGTU(int& iunit);
// Closes the unit (deleting the file when idelete is 1) and frees its pool slot.
void FILECL(int iunit, int idelete, int icode);
// Opens `name` on the unit and logs the open; IRETC 0, or 2300 on failure.
void SESAME(int iunit, std::string_view name);
// A pool unit opened on `name`: 0 when the pool is spent or the file does
// not open (IRETC as FIOGTU or SESAME left it, the unit freed again).
int openPoolFile(std::string_view name);
// Opens any file on the unit; diagnostics in the run log on failure.
void ZMTOPEN(int iunit, std::string_view name);
// Closes the unit, deleting the file when idelete is not 0; unit 0 does nothing.
void ZMTCLOSE(int iunit, int idelete);
// iexist = 1 when the named file exists in the run folder, else 0.
void CHKFIL(std::string_view name, int& iexist);
bool fileExists(std::string_view name);
// Deletes the file; never LIMITVAL.XXX.
void IRIDA(std::string_view name);
// Deletes each of the files as IRIDA does one.
void IRIDA(const std::vector<std::string>& names);
// Copies a text file line by line through pool units.
void COPY(std::string_view source, std::string_view target);
// Copies a text file line by line through units 91 and 92.
void COPYL(std::string_view source, int nsource, std::string_view target, int ntarget);
// Reads up to 101 lines of a short text file, copying them to `iunit` when imode is 1.
void GET(int imode, int iunit, std::string_view name, int& nlines);
void REW(int iunit, int icode);
// Last significant character of text(1:n): blanks and NULs dropped, a CR ends the text.
void STREND(std::string_view text, int n, int& last);
int STREND(std::string_view text, int n);
// First non-blank among text(1:n); n+1 when none.
void STRBEG(std::string_view text, int n, int& ifirst);
// Fills TSTAMP: time form for mode 1 (or 11), date form otherwise.
void NOW1(int& imode);
void DOSGD(int& iyear, int& imonth, int& iday);
void DOSGT(int& ihour, int& iminute, int& isecond);
// Writes the closing banner lines to LUOUT and sets IELAPS.
void TELLTIME(int itag);
// Ascending sort of x(1..n) in place; index(k) = former position of the k-th value.
void R(double* x, int* index, int n);
// The value R's sort of x(1..n) leaves at place rank (1..n), x unchanged;
// without the sort when the value cannot depend on how ties fall (not a
// zero, which has two signs, and no value that is not a number).
double rankedValue(const double* x, int n, int rank);
// Lists the connected units into the named file.
void NOPERF(int& ncount, std::string_view name);
void NOPERF2(int& ncount, std::string_view name);
// The run's test of every write and close so far: when one failed, logs the
// file (once) and sets IRETC to 2229, replacing any code that stood (what
// failed after a lost write follows from it). True when one failed.
bool checkFileWrites();
// Recovery aid: mode 1 scrambles FAST.DAT into the run log, other modes
// restore RECOVERY.ZMT into RECOVERY.ASC.
void FENOBD(int imode);

}  // namespace tamberly
