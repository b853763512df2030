// DROP: removal of leading observations from every series of the working
// data set.
#pragma once

namespace tamberly {

// The span of the run's data set as the trimming left it.
struct TrimArea {
    int NOBIN = 0;   // observations before the last DROP
    int IYEARR = 0;  // start year and period of the run's data set, moved on by DROP
    int IPERR = 0;
};

extern TrimArea TRIM;

// With nlead above 0 removes the first nlead observations; with nlead 0
// those before the output series' first non-zero value (for periodicity 5 or
// 7 only when that value comes after the fifth observation). An output that
// is zero throughout leaves NOB 0. Moves the start on, adds the count removed
// to FIN.NDROP and rewrites FAST.DAT, which is read back. Nothing happens
// under NODROP.ZMT, for an output named "__..." or in aggregation and pooling
// runs. Sets no return code of its own (a failed rewrite leaves the file
// layer's).
void DROP(int nlead);

}  // namespace tamberly
