// The dates of a whole run of the example after the constancy test has cut
// its older observations (the data in use start at 1953/10): the forecast
// table, the forecast CSV file, the report's forecast table and plot and
// FITTED.CSV agree on the calendar, also when leading zeros are dropped
// ahead of the trim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace {

using tamberly::text::trim;

// The first CSV field of a line, without its quotes.
std::string firstField(const std::string& line) {
    const std::size_t end = line.find("\",\"");
    return line.size() > 1 && end != std::string::npos ? line.substr(1, end - 1) : "";
}

// The labels the run left, one "what: label" line each.
std::string datesOfTheRun() {
    const std::vector<std::string> csv = vxtest::readLines("AIRLINE.CSV");
    const std::vector<std::string> table = vxtest::readLines("VX50PRO.123");
    const std::vector<std::string> fitted = vxtest::readLines("FITTED.CSV");
    const std::vector<std::string> details = vxtest::readLines("DETAILS.HTM");
    std::string out;
    const auto add = [&](const char* what, const std::string& label) { out += std::string(what) + ": " + label + "\n"; };
    if (csv.size() > 18) {
        add("csv 1", firstField(csv[1]));
        add("csv 18", firstField(csv[18]));
    }
    if (table.size() > 18) {
        add("table 1", table[1].substr(1, 8));
        add("table 18", table[18].substr(1, 8));
    }
    if (fitted.size() > 1) add("fitted 1", trim(fitted[1].substr(10, 10)));
    if (!fitted.empty()) add("fitted last", trim(fitted.back().substr(10, 10)));
    // The report's forecast table: its first row, time and date.
    const auto head = std::find_if(details.begin(), details.end(),
                                   [](const std::string& l) { return l.starts_with(" TIME  DATE     LOWER"); });
    if (details.end() - head > 3) add("report table 1", (head + 3)->substr(0, 13));
    // The plot of the series and its forecasts: the row of the first forecast.
    const auto plot = std::find_if(details.begin(), details.end(), [](const std::string& l) {
        return l.find(" PLOT OF THE OBSERVED (ACTUAL) & THE FORECAST SERIES") != std::string::npos;
    });
    const auto forecast = std::find_if(plot, details.end(), [](const std::string& l) {
        return l.size() > 66 && l[4] == '/' && l.substr(9, 56).find('F') != std::string::npos;
    });
    if (forecast != details.end()) add("plot 1", forecast->substr(0, 8));
    return out;
}

struct Case {
    const char* what;
    int leadingZeros;
    const char* reportTable;  // time and date of the first forecast
};

TEST(ForecastDatesRun, EveryWriterDatesTheForecastsAfterTheLastObservation) {
    // The example as it is; and with six zeros ahead of it (from 1948/7),
    // which the run drops before the constancy test cuts the same span.
    const Case cases[] = {{"as handed in", 0, " 145 1961/  1"}, {"six zeros ahead", 6, " 151 1961/  1"}};
    for (const Case& c : cases) {
        vxtools::ProblemSet set;
        std::string error;
        ASSERT_TRUE(vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) << error;
        set.historical.insert(set.historical.begin(), static_cast<std::size_t>(c.leadingZeros), 0.0);
        set.dataProperties[4] = static_cast<std::int16_t>(set.dataProperties[4] + c.leadingZeros);
        if (c.leadingZeros > 0) {
            set.dataProperties[2] = 1948;
            set.dataProperties[3] = static_cast<std::int16_t>(13 - c.leadingZeros);
        }
        vxtest::RunFolder folder;
        const vxtest::EntryRun run = vxtest::runEntry(set, 2, {}, datesOfTheRun);
        ASSERT_EQ(run.status, tamberly::RC_OK) << c.what << ": " << run.message;
        EXPECT_EQ(run.after, std::string("csv 1: 1961/  1\n"
                                         "csv 18: 1962/  6\n"
                                         "table 1: 1961/  1\n"
                                         "table 18: 1962/  6\n"
                                         "fitted 1: 1955/ 10\n"
                                         "fitted last: 1960/ 12\n"
                                         "report table 1: ") +
                             c.reportTable +
                             "\n"
                             "plot 1: 1961/  1\n")
            << c.what;
    }
}

}  // namespace
