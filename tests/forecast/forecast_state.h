// Test support for the result and report writers: a clean engine state in
// a temporary run folder, files of that folder, and the fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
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
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_state.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"
#include "tests/support/run_folder.h"

namespace vxtest {

using Lines = std::vector<std::string>;

// The lines of a file as they stand, a CR before the line end kept.
inline Lines rawLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Lines lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline Lines fixtureLines(const std::string& name) { return rawLines(fixture("forecast/" + name)); }

inline bool present(const std::string& name) { return std::ifstream(name).good(); }

// Whitespace-separated numbers of each non-comment line of a fixture.
inline std::vector<std::vector<double>> fixtureTable(const std::string& name) {
    std::vector<std::vector<double>> rows;
    for (const std::string& line : fixtureLines(name)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::vector<double> row;
        for (std::string item; in >> item;) row.push_back(item == "NA" ? std::nan("") : std::stod(item));
        rows.push_back(row);
    }
    return rows;
}

class ForecastState : public ::testing::Test {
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
        WDS = WorkingDataArea{};
        DSN = DaySerialArea{};
        FIN = FinalModelArea{};
        DFR = DetailsFrameArea{};
        resetReportState();
        resetModelBuildingState();
        resetModelLoop();
        SER.NLZERO = 0;
        OPT.IFIRST = 1;
        IRETC = 0;
        clock::setSource([] { return clock::LocalTime{2026, 3, 7, 10, 30, 20}; });
    }
    void TearDown() override {
        tamberly::io::closeAll();
        tamberly::clock::setSource({});
    }

    // A data set of the given series (output last), nob observations from
    // year/period with periodicity nper; values 1, 2, 3 ... in every series.
    static void dataSet(const std::vector<std::string>& names, int nob, int nper, int year, int period) {
        using namespace tamberly;
        SER.NSERIE = static_cast<int>(names.size());
        SER.NINP = SER.NSERIE - 1;
        SER.NOB = nob;
        SER.NPER = nper;
        SER.IYEAR0 = year;
        SER.IPER0 = period;
        for (int k = 1; k <= SER.NSERIE; ++k) {
            SER.SERNAM(static_cast<std::size_t>(k)) = text::fixed(names[static_cast<std::size_t>(k - 1)], NAME_LENGTH);
            SER.ITYP(static_cast<std::size_t>(k)) = 0;
            for (int i = 1; i <= nob; ++i) SER.XVAL(static_cast<std::size_t>(i), static_cast<std::size_t>(k)) = i;
        }
        copyValuesToRaw();
        setOutputStem(names.back());
    }

    RunFolder folder;
};

}  // namespace vxtest
