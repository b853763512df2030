// Test support for the option store and the trigger switches: a clean
// engine state in a temporary run folder, and a small data set.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/clock.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "tests/support/run_folder.h"

namespace vxtest {

// nseries series of nob observations of periodicity nper; every series
// holds 1, 2, 3, ...; names SERIES1, SERIES2, ...
inline void dataSet(int nob, int nper, int nseries) {
    using namespace tamberly;
    SER.NOB = nob;
    SER.NPER = nper;
    SER.NSERIE = nseries;
    SER.NINP = nseries - 1;
    for (int k = 1; k <= nseries; ++k) {
        SER.SERNAM(static_cast<std::size_t>(k)) = std::string("SERIES") + std::to_string(k) + std::string(15, ' ');
        for (int i = 1; i <= nob; ++i) SER.XVAL(static_cast<std::size_t>(i), static_cast<std::size_t>(k)) = i;
    }
}

class ControlState : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace tamberly;
        FORMATZ();
        OPT = OptionStore{};
        TRG = TriggerArea{};
        FSV = FileServiceArea{};
        TRC = TraceArea{};
        TRC.LUTRC = 0;
        ENT = EntryArea{};
        IRETC = 0;
        dataSet(120, 12, 1);
        clock::setSource([] { return clock::LocalTime{2026, 3, 7, 10, 30, 20}; });
    }
    void TearDown() override {
        tamberly::io::closeAll();
        tamberly::clock::setSource({});
    }

    RunFolder folder;
};

}  // namespace vxtest
