// The engine's entry routine and its run loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamberly {

// The 19 arguments of a call, as the caller hands them in.
struct EntryArgs {
    std::int16_t mode;
    char* runFolder;
    std::int16_t* objectives;
    std::int16_t* dataProperties;
    char* seriesNames;
    std::int16_t* dataTypes;
    double* historical;
    double* future;
    double* retained;
    std::int16_t* counts;
    char* messageLines;
    char* textLines;
    double* forecasts;
    double* results14;
    double* results15;
    double* results16;
    double* results17;
    double* modelValues;
    std::int16_t* status;
};

// The entry's own items, kept between passes of a call.
struct EntryArea {
    int IMODE = 0;         // working mode: 99 becomes 4 (and 5 becomes 4 at initialisation)
    int IMODE0 = 0;        // the mode exactly as handed in
    int NPASS = 0;         // pass counter: 0 on the first pass of a call
    int NROLL = 0;         // number of rolling-horizon origins
    int IABJ = 0;          // 1 when the series come from ARRAY.API, 0 from the arguments
    int NF = 0;            // number of forecasts of the run
    int NPER0 = 0;         // seasonality as handed in; 0 until the export of CURRENT.ASC stores it (the forecast writers' date basis)
    int IYEARB = 0;        // beginning year as handed in, beside NPER0
    int IPERB = 0;         // beginning period as handed in, beside NPER0
    int failureTag = 12;   // tag handed to DETWRITE and DONE on the failure path
    int simTrials = 1000;  // simulated paths per forecast (ZMT2SIP.ZMT), read by the simulation stage
    int simPackets = 1;    // packet switch of the simulation (ZMT2SIP.ZMT)
    double WEEKPCT = 1.5;  // weekly percentage (WEEKPCT.ZMT), read by the argument checks
    int modelLinesIn = 0;  // element 2 of argument 10 as handed in: lines of a starting model in argument 11
    // The call runs again without the weekly level: its first run's weekly
    // fit explained nothing (2364).
    bool withoutWeeklyLevel = false;
    // The inputs of the call's data set as read, and the report lines of
    // those of them removed before modelling (removed_inputs.h).
    std::vector<std::string> userInputs;
    std::vector<std::string> removedInputs;
    // Arguments 3 and 4 of the call in progress, for the exports written deep
    // in a pass; null outside a call.
    std::int16_t* objectives = nullptr;
    std::int16_t* dataProperties = nullptr;
};

extern EntryArea ENT;

// Runs one call: its passes, the failure path and the common exit; the
// status ends in *args.status.
void VELTRIX(const EntryArgs& args);

// Element 1 of argument 11: the status text, blank-padded to 60 characters.
void setStatusMessage(const EntryArgs& args, const std::string& text);

}  // namespace tamberly
