// Two calls of the entry in one process: the second starts from the clean
// state of a run's initialisation; what a run folder holds carries over.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The run log without the lines that carry the time of day, and without the
// initialisation's own trace line: it shows the options as the previous call
// left them, before the initialisation resets them.
std::vector<std::string> logWithoutTimes(const std::string& path) {
    std::vector<std::string> lines;
    for (const auto& line : vxtest::readLines(path))
        if (line.find("Time=") == std::string::npos && line.rfind("   2INIT", 0) != 0) lines.push_back(line);
    return lines;
}

vxtools::ProblemSet withInput() {
    vxtools::ProblemSet set = vxtest::monthlySeries(36, 6);
    set.dataProperties[0] = 2;
    set.dataProperties[5] = 6;
    set.names = {"PRICE", "SALES"};
    set.types = {1, 0};
    set.typedInputs = 1;
    std::vector<double> price(36, 10.0);
    for (int t = 0; t < 36; ++t) price[static_cast<std::size_t>(t)] += t % 4;
    set.historical.insert(set.historical.begin(), price.begin(), price.end());
    set.future = {11, 12, 13, 10, 11, 12};
    return set;
}

}  // namespace

TEST(TwoCalls, TheSecondCallMatchesAFreshProcess) {
    // A fixed seed: otherwise the clock draws it.
    vxtest::RunFolder fresh;
    vxtest::writeFile("SEED.ZMT", "12345\n");
    const auto alone = vxtest::runEntry(vxtest::monthlySeries());
    const auto aloneLog = logWithoutTimes("VELTRIX.TXT");

    vxtest::RunFolder twice;
    vxtest::writeFile("SEED.ZMT", "12345\n");
    const int expected = alone.status;
    const int rc = vxtest::inChild([expected] {
        const std::string here = std::filesystem::current_path().string();
        vxtools::EngineCall first(withInput(), here);
        first.run(&vxtest::engineEntry, 4);
        // the accuracy comparison file collects every run in the folder by design
        std::filesystem::remove("MAPECOMP.CSV");
        vxtools::EngineCall second(vxtest::monthlySeries(), here);
        return second.run(&vxtest::engineEntry, 4) == expected ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(logWithoutTimes("VELTRIX.TXT"), aloneLog);
    // The run counter in the folder carries over: two runs counted.
    const auto mem = vxtest::readLines("MEM.TXT");
    ASSERT_EQ(mem.size(), 2u);
    EXPECT_EQ(std::stoi(mem[1]), 2);
}

// Two calls from one process, each with a run folder of its own: the caller
// is in its own folder again after each call, so the second call's log
// starts there and goes to its run folder, and the first call keeps its log.
TEST(TwoCalls, EachCallKeepsItsLogInItsRunFolderAndTheCallerItsFolder) {
    vxtest::RunFolder caller;
    for (const char* folder : {"one", "two"}) std::filesystem::create_directory(folder);
    const int rc = vxtest::inChild([] {
        const std::filesystem::path here = std::filesystem::current_path();
        for (const char* folder : {"one", "two"}) {
            vxtools::EngineCall call(vxtest::monthlySeries(), (here / folder).string());
            if (call.run(&vxtest::engineEntry, 4) != 0) return 1;
            if (std::filesystem::current_path() != here) return 2;
        }
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(std::filesystem::exists("VELTRIX.TXT"));
    const auto first = vxtest::readLines("one/VELTRIX.TXT"), second = vxtest::readLines("two/VELTRIX.TXT");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first.size(), second.size());
}
