// Test support of the data area: every test starts from a fresh engine state
// in its own run folder, with the run log open and the clock fixed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/clock.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "tests/support/run_folder.h"

namespace tamberly::datatest {

// Puts the shared engine areas back to their starting values before a test body runs, closing the
// file units first and opening the run log only after the reset. A derived fixture that overrides
// SetUp has to call this one first, or its own settings would be overwritten. The run folder is a
// member, so it exists before SetUp and is destroyed only after TearDown has closed the units.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        io::closeAll();
        SER = SeriesTable{};
        ENT = EntryArea{};
        ENT.IMODE = 4;
        OPT = OptionStore{};
        TRG = TriggerArea{};
        FSV.IUNUSE.fill(0);
        IRETC = RC_OK;
        TRC.LUTRC = LU_RUNLOG;
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        setToday(2026, 6, 15);
    }
    void TearDown() override {
        io::closeAll();
        clock::setSource({});
    }

    static void setToday(int year, int month, int day) {
        // The date is captured by value because the source is called after this function has
        // returned.
        clock::setSource([=] { return clock::LocalTime{year, month, day, 12, 0, 0}; });
    }
    std::string runLog() const { return vxtest::readFile(folder.file("VELTRIX.TXT")); }
    void write(const std::string& name, const std::string& content) const {
        vxtest::writeFile(folder.file(name), content);
    }
    std::vector<std::string> lines(const std::string& name) const { return vxtest::readLines(folder.file(name)); }
    bool exists(const std::string& name) const { return fileExists(name); }

    vxtest::RunFolder folder;
};

}  // namespace tamberly::datatest
