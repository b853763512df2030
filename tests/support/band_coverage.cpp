/*
 * Simulates series, hands the driver only the first n values of each, and counts how often the
 * held-back values fall inside the limits it prints. Each run gets its own input file and output
 * folder inside one RunFolder. A run that exits with an error or prints too few lines ends the
 * whole measurement with 0.
 */
#include "tests/support/band_coverage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/run_folder.h"

namespace vxtest {

double bandCoverage(int series, int n, int nper, int first, int last,
                    const std::function<std::vector<double>()>& make) {
    RunFolder folder;
    int inside = 0, values = 0;
    for (int k = 0; k < series; ++k) {
        const std::vector<double> y = make();
        const std::string set = folder.file("S" + std::to_string(k) + ".ASC");
        {
            // The enclosing block closes the stream, so the data are written out before the driver
            // starts.
            std::ofstream out(set);
            out << "0\n0\n0\n1\n" << nper << "\n1950\n1\n" << n << "\n0\n0\n" << last << "\nS" << k << "\n0\n";
            for (int t = 0; t < n; ++t) out << y[static_cast<std::size_t>(t)] << "\n";
        }
        const DriverOutput run = runDriver(set + " --folder " + folder.path() + "/run" + std::to_string(k));
        const std::vector<std::string>& lines = run.lines;
        EXPECT_EQ(run.exitCode, 0);
        if (run.exitCode != 0 || lines.size() < static_cast<std::size_t>(3 + last)) return 0.0;
        for (int h = first; h <= last; ++h) {
            std::istringstream row(lines[static_cast<std::size_t>(2 + h)]);
            int period = 0;
            double forecast = 0, lower = 0, upper = 0;
            row >> period >> forecast >> lower >> upper;
            EXPECT_TRUE(row && period == h) << lines[static_cast<std::size_t>(2 + h)];
            // With n = 100, lead 1 is y[100], so make() must give at least n + last values.
            const double actual = y[static_cast<std::size_t>(n + h - 1)];
            inside += lower <= actual && actual <= upper ? 1 : 0;
            ++values;
        }
    }
    const double coverage = inside / static_cast<double>(values);
    std::fprintf(stderr, "coverage of the 95 %% band, leads %d-%d: %.4f\n", first, last, coverage);
    return coverage;
}

}  // namespace vxtest
