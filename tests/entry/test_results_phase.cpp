// The results of a pass: the per-series copies under the output series'
// stem, by mode and trigger file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/control/retcode.h"
#include "engine/control/results_phase.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
namespace fs = std::filesystem;

TEST(ResultsPhase, ModeDecidesTheFinalModelCopy) {
    struct Case { int mode; bool copied; };
    // Modes 3 and 1 must also end with RC_OK, so a missing SALES.PRO comes from the mode and not
    // from a failed run. The new folder keeps the copy made in mode 4 out of their sight.
    for (const Case c : {Case{4, true}, Case{3, false}, Case{1, false}}) {
        vxtest::RunFolder folder;
        const auto run = vxtest::runEntry(vxtest::monthlySeries(), c.mode);
        EXPECT_EQ(run.status, RC_OK) << c.mode;
        EXPECT_EQ(fs::exists("SALES.PRO"), c.copied) << c.mode;
    }
}

TEST(ResultsPhase, SeriesFilesStayInTheRunFolder) {
    struct Case { const char* name; std::size_t width; const char* file; };
    // The name is cut to the width first and loses its trailing blanks: 14 characters of the
    // second name leave "SALES". Separators, dots and inner blanks become underscores, so "../../"
    // turns into six, and an empty name still gets one.
    const Case cases[] = {
        {"SALES", 22, "SALES.INT"},
        {"SALES               XY", 14, "SALES.INT"},
        {"LONGNAMEOFSERIES14CUT", 14, "LONGNAMEOFSERI.INT"},
        {"../../etc/passwd", 22, "______etc_passwd.INT"},
        {"..", 22, "__.INT"},
        {"a\\b c", 22, "a_b_c.INT"},
        {"", 22, "_.INT"},
    };
    for (const Case& c : cases) {
        const std::string file = seriesFile(c.name, c.width, ".INT");
        EXPECT_EQ(file, c.file) << c.name;
        EXPECT_EQ(file.find('/'), std::string::npos) << c.name;
    }
}
