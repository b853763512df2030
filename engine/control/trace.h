// Routine trace and run log.
//
// Every engine routine stores its 12-character name in CURNAM and calls APUSH
// on entry, and calls AASUB before each return; APUSH writes one trace line
// per entry to the run log (unit 17, VELTRIX.TXT) or, while snooping, to the
// snoop file (unit 18, SNOOPOUT.TXT). `Routine` does both ends for a scope.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/array1.h"

namespace tamberly {

struct TraceArea {
    std::string CURNAM = std::string(12, ' ');  // name of the running routine, 12 characters
    Array1<std::string, 20> NAMSTK;              // element k: routine at depth k
    int NSTKDP = 1;                              // current depth; the entry stands at 1
    int LUTRC = 17;                              // unit of the run log; 0 switches trace lines off
    int LUSNP = 0;                               // unit of the snoop file, 18 while snooping, else 0
    std::string LINE = std::string(600, ' ');    // the shared 600-character line buffer
    std::string DETNAM = std::string(12, ' ');   // name of the report being written
};

extern TraceArea TRC;

constexpr int LU_RUNLOG = 17;
constexpr int LU_SNOOP = 18;

// Push the name in CURNAM and write its trace line.
void APUSH();
// Withdraw the running routine; CURNAM names the caller again.
void AASUB();

// Names the routine for the length of a scope: CURNAM + APUSH now, AASUB at
// every way out. `name` is blank-padded or cut to 12 characters.
class Routine {
public:
    explicit Routine(std::string_view name);
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
};

// A plain line (message, values) to the run log when one is open.
void logLine(std::string_view line);

// The run log and the snoop file hold at most this many bytes: a run of
// repeated trace lines is one line with its count, and a file past its
// ceiling keeps its beginning and its end and says what it left out.
constexpr long kTraceFileCeiling = 32L * 1024 * 1024;
// Holds the trace file connected to `unit` to the ceiling.
void boundTraceFile(int unit);
// For tests: another ceiling for the files bound from now on (0: the usual).
void setTraceFileCeiling(long bytes);

}  // namespace tamberly
