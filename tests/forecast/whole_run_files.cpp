// What a run of the driver leaves in its run folder: the light model and the
// stored model that the front ends read after a run, the status of a stopped
// run, and no result of an earlier or a failed run that could pass for
// current.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/run_folder_lock.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/model/model_file.h"
#include "lite/velxlite.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/driver_run.h"
#include "tests/support/run_folder.h"
#include "tools/simulated_sets.h"

namespace {

namespace fs = std::filesystem;
using namespace tamberly;

const std::string kExample = std::string(VX_EXAMPLES) + "/AIRLINE.ASC";

// What the driver printed: its forecasts, its last line and its exit code.
struct DriverRun {
    std::vector<double> forecasts;
    std::string statusLine;
    int exitCode = -1;
};

FILE* startDriver(const std::string& problemSet, const std::string& folder) {
    return vxtest::startDriver(problemSet + " --folder " + folder);
}

DriverRun finishDriver(FILE* out) {
    DriverRun run;
    const vxtest::DriverOutput printed = vxtest::finishDriver(out);
    const std::vector<std::string>& lines = printed.lines;
    run.exitCode = printed.exitCode;
    bool inForecasts = false;
    for (const std::string& line : lines) {
        if (line.rfind("forecasts:", 0) == 0) inForecasts = true;
        else if (line.rfind("files written:", 0) == 0) inForecasts = false;
        else if (inForecasts && line.find("period") == std::string::npos) {
            std::istringstream row(line);
            int period = 0;
            double forecast = 0;
            if (row >> period >> forecast) run.forecasts.push_back(forecast);
        }
    }
    if (!lines.empty()) run.statusLine = text::trimRight(lines.back().substr(0, lines.back().find('\n')));
    return run;
}

DriverRun runDriver(const std::string& problemSet, const std::string& folder) {
    FILE* out = startDriver(problemSet, folder);
    EXPECT_NE(out, nullptr);
    return out ? finishDriver(out) : DriverRun{};
}

bool present(const std::string& folder, const std::string& name) { return fs::exists(folder + "/" + name); }

// The result files a good run of the example leaves; a later run that
// fails must not keep them.
const char* const kResultFiles[] = {"AIRLINE.CSV", "AIRLINE.BIN", "AIRLINE.BOT", "PARAMOUT.TXT", "HISTFORE.TXT",
                                    "VX50PRO.123", "VELXLITE.VXL", "VELXLITE.HIS"};

// The light forecaster library, as the front ends load it, re-forecasting
// from the light-model files in the folder; empty when it fails.
std::vector<double> lightForecasts(const std::string& folder) {
    const std::string library = std::string(VX_APP_DIR) + "/libvelxlite.so";
    void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return {};
    auto entry = reinterpret_cast<decltype(&velxlite)>(dlsym(lib, "velxlite"));
    std::string path = text::fixed(folder, VELXLITE_PATH_LENGTH);
    std::vector<int16_t> props(20, 0);
    std::vector<char> lines(static_cast<std::size_t>(VELXLITE_MODEL_LINES) * VELXLITE_LINE_LENGTH, ' ');
    std::vector<double> history(VELXLITE_HISTORY_VALUES), future(VELXLITE_FUTURE_VALUES), forecasts(VELXLITE_FORECASTS);
    int16_t status = -1;
    if (entry) entry(0, path.data(), props.data(), lines.data(), history.data(), future.data(), forecasts.data(), &status);
    dlclose(lib);
    if (status != VELXLITE_OK) return {};
    forecasts.resize(static_cast<std::size_t>(std::max<int16_t>(props[0], 0)));
    return forecasts;
}

TEST(WholeRunFiles, TheLightModelStaysAndTheLightForecasterReproducesTheForecasts) {
    vxtest::RunFolder folder;
    const std::string run = folder.file("run");
    const DriverRun engine = runDriver(kExample, run);
    ASSERT_EQ(engine.exitCode, 0) << engine.statusLine;
    ASSERT_EQ(engine.forecasts.size(), 18u);
    // The example has no input series, so there are no input futures to keep.
    for (const char* name : {"VELXLITE.VXL", "VELXLITE.HIS"}) EXPECT_TRUE(present(run, name)) << name;
    const std::vector<double> light = lightForecasts(run);
    ASSERT_EQ(light.size(), engine.forecasts.size());
    // The driver prints six decimals.
    for (std::size_t h = 0; h < light.size(); ++h) EXPECT_NEAR(light[h], engine.forecasts[h], 1e-6) << "lead " << h + 1;
}

// A causal model keeps its inputs' future values as well.
TEST(WholeRunFiles, TheLightModelOfACausalModelKeepsItsInputsFutures) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        const problemset::ProblemSet set = vxtools::threeInputSales(12);
        vxtools::EngineCall call(set, fs::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return 10;
        for (const char* name : {"VELXLITE.VXL", "VELXLITE.HIS", "VELXLITE.FUT"})
            if (!fs::exists(name)) return 11;
        const std::vector<double> light = lightForecasts(fs::current_path().string());
        if (light.size() != 12u) return 12;
        for (std::size_t h = 0; h < light.size(); ++h)
            if (std::fabs(light[h] / call.forecasts[h] - 1.0) > 1e-9) {
                std::fprintf(stderr, "lead %zu: light %.15g engine %.15g\n", h + 1, light[h], call.forecasts[h]);
                return 13;
            }
        return 0;
    });
    EXPECT_EQ(verdict, 0);
}

// An output of whole numbers: the engine's forecasts are whole numbers, the
// light model says so, and the light forecaster gives the same ones; a
// fractional output's light model carries no such rule.
TEST(WholeRunFiles, TheLightForecasterRoundsTheForecastsOfWholeNumbersAsTheEngine) {
    for (const bool whole : {true, false}) {
        vxtest::RunFolder folder;
        const int verdict = vxtest::inChild([whole] {
            problemset::ProblemSet set = vxtools::threeInputSales(12);
            for (double& v : set.history.back()) v = whole ? std::round(v) : std::round(v) + 0.25;
            vxtools::EngineCall call(set, fs::current_path().string());
            if (call.run(&vxtest::engineEntry, 4) != RC_OK) return 10;
            const std::vector<std::string> lines = vxtest::readLines("VELXLITE.VXL");
            if (lines.empty() || lines[0].size() < 54) return 11;
            if (lines[0].substr(50, 4) != (whole ? "   1" : "    ")) return 12;
            const std::vector<double> light = lightForecasts(fs::current_path().string());
            if (light.size() != 12u) return 13;
            for (std::size_t h = 0; h < light.size(); ++h) {
                const double engine = call.forecasts[h];
                if (whole && engine != std::round(engine)) return 14;
                if (std::fabs(light[h] - engine) > 1e-9 * std::max(1.0, std::fabs(engine))) {
                    std::fprintf(stderr, "lead %zu: light %.15g engine %.15g\n", h + 1, light[h], engine);
                    return 15;
                }
            }
            return 0;
        });
        EXPECT_EQ(verdict, 0) << (whole ? "whole numbers" : "fractions");
    }
}

// The details report shows each input's forecasts: a stochastic input's
// as its own modelling pass kept them (stored forecasts, no limit columns:
// their share of the output's limits is the output's), a supplied input's
// values without limits.
TEST(WholeRunFiles, TheDetailsReportHasATableOfEachInputsForecasts) {
    vxtest::RunFolder folder;
    const int verdict = vxtest::inChild([] {
        problemset::ProblemSet set = vxtools::threeInputSales(12);
        set.types = {0, 1, 1, 0};
        vxtools::EngineCall call(set, fs::current_path().string());
        if (call.run(&vxtest::engineEntry, 4) != RC_OK) return 10;
        const std::vector<std::string> page = vxtest::readLines("DETAILS.HTM");
        const auto at = std::find(page.begin(), page.end(), " WE WILL USE STORED FORECASTS FOR INPUT SERIES: PRICE");
        if (at == page.end()) return 11;
        if (std::find(page.begin(), page.end(), text::fixed(" PROMOTION", 23)) == page.end()) return 12;
        // The rows of PRICE's table: a forecast and blank limit columns.
        int rows = 0;
        for (auto line = at; line != page.end() && rows < 12; ++line) {
            if (line->size() < 46 || line->substr(0, 5).find_first_not_of(' ') == std::string::npos) continue;
            char* end = nullptr;
            const long row = std::strtol(line->substr(0, 5).c_str(), &end, 10);
            if (row != 121 + rows) continue;
            if (line->substr(13, 22).find_first_not_of(' ') != std::string::npos) return 13;
            std::stod(line->substr(35, 13));
            ++rows;
        }
        return rows == 12 ? 0 : 14;
    });
    EXPECT_EQ(verdict, 0);
}

TEST(WholeRunFiles, SavemodLeavesTheFinalModelAndItsCopyUnderTheSeriesName) {
    vxtest::RunFolder folder;
    const std::string run = folder.file("run");
    fs::create_directories(run);
    vxtest::writeFile(run + "/SAVEMOD.ZMT", "");
    // The airline's variance grows: weights found by the variance test are
    // not saved with a model, so that test would withdraw the saving.
    vxtest::writeFile(run + "/NOVARCON.ZMT", "");
    // Nor may the constancy trim or the final pulse test change it after the save.
    vxtest::writeFile(run + "/NOPULSE.ZMT", "");
    vxtest::writeFile(run + "/NOPARCON.ZMT", "");
    const DriverRun engine = runDriver(kExample, run);
    ASSERT_EQ(engine.exitCode, 0) << engine.statusLine;
    ASSERT_TRUE(present(run, "PASS2MOD.123"));
    ASSERT_TRUE(present(run, "AIRLINE.MOD"));
    // Name records compare without their trailing blanks (the copy under the
    // series name keeps the names to their last character).
    const auto trimmed = [](std::vector<std::string> lines) {
        for (std::string& l : lines) l = text::trimRight(l);
        return lines;
    };
    const std::vector<std::string> stored = trimmed(vxtest::readLines(run + "/AIRLINE.MOD"));
    EXPECT_EQ(stored, trimmed(vxtest::readLines(run + "/PASS2MOD.123")));
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0].rfind("AIRLINE", 0), 0u) << stored[0];

    // The stored model reads back and writes out as it was stored.
    fs::current_path(run);
    const int verdict = vxtest::inChild([&] {
        // As many series as the header counts: the output's block first, then
        // the detected interventions', each naming its series.
        const int series = std::stoi(stored[0].substr(stored[0].find_last_of(' ') + 1));
        SER.NSERIE = series;
        SER.SERNAM(static_cast<std::size_t>(series)) = text::fixed("AIRLINE", NAME_LENGTH);
        SER.IYEAR0 = 1949;
        SER.IPER0 = 1;
        SER.NPER = 12;
        IRETC = RC_OK;
        if (!readModelFile("AIRLINE.MOD", 1) || IRETC != RC_OK) return 10;
        if (!writeModelFile("BACK.MOD", text::fixed(stored[0], NAME_LENGTH), series == 1 ? 1 : 2, 1)) return 11;
        return trimmed(vxtest::readLines("BACK.MOD")) == stored ? 0 : 12;
    });
    fs::current_path(folder.path());
    EXPECT_EQ(verdict, 0);
}

// Which result files are left, and which of the folder's files are empty.
std::vector<std::string> leftResults(const std::string& run) {
    std::vector<std::string> left;
    for (const char* name : kResultFiles)
        if (present(run, name)) left.emplace_back(name);
    return left;
}

std::vector<std::string> emptyFiles(const std::string& run, const std::vector<std::string>& allowed) {
    std::vector<std::string> empty;
    for (const auto& e : fs::directory_iterator(run)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && e.file_size() == 0 && std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            empty.push_back(name);
    }
    return empty;
}

// A monthly problem set of `n` values, seasonal with a trend and a
// reproducible wobble, named `name`.
std::string longMonthlySet(const std::string& name, int n) {
    std::ostringstream text;
    text << "0\n0\n0\n1\n12\n1900\n1\n" << n << "\n0\n0\n12\n" << name << "\n0\n";
    unsigned state = 7;
    for (int t = 0; t < n; ++t) {
        state = state * 1103515245u + 12345u;
        const double wobble = static_cast<double>((state >> 16) % 1000) / 100.0;
        text << ' ' << 500.0 + 0.05 * t + 40.0 * std::sin(6.283185307179586 * t / 12.0) + wobble << '\n';
    }
    return text.str();
}

// A stop request once the run is under way (the run's start removes one
// left from before): the run ends with 21, the callers' cancel, with the
// evidence of the stop, and no forecasts or result file of its own or of
// the good run before it.
TEST(WholeRunFiles, AStoppedRunEndsWith21AndKeepsTheEvidence) {
    vxtest::RunFolder folder;
    const std::string run = folder.file("run");
    ASSERT_EQ(runDriver(kExample, run).exitCode, 0);
    fs::remove(run + "/FAST.DAT");

    // The stopped run models 3,000 months under the example's name: long
    // enough that the request is seen however late this test gets to write it.
    const std::string longSet = folder.file("AIRLINE.ASC");
    vxtest::writeFile(longSet, longMonthlySet("AIRLINE", 3000));
    FILE* out = startDriver(longSet, run);
    ASSERT_NE(out, nullptr);
    // The working data are written after the run's start, before modelling.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!present(run, "FAST.DAT") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    vxtest::writeFile(run + "/KILLFREE.ZMT", " STOP\n");
    const DriverRun stopped = finishDriver(out);

    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.statusLine, "status 21: USER TERMINATED PROCESS");
    EXPECT_TRUE(stopped.forecasts.empty());
    const std::vector<std::string> error = vxtest::readLines(run + "/AIRLINE.ERR");
    ASSERT_EQ(error.size(), 3u);
    EXPECT_EQ(error[2], " 21");
    for (const char* name : {"AIRLINE.B01", "AIRLINE.B03"}) EXPECT_TRUE(present(run, name)) << name;
    const std::vector<std::string> details = vxtest::readLines(run + "/DETAILS.HTM");
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[1].substr(0, 29), "   21 USER TERMINATED PROCESS");
    EXPECT_EQ(leftResults(run), std::vector<std::string>{});
    EXPECT_EQ(emptyFiles(run, {tamberly::RUN_FOLDER_LOCK_FILE}), std::vector<std::string>{});
}

}  // namespace
