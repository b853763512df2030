// Test support of the detection area: simulated series with a fixed seed,
// the output series alone in the series table with the option defaults,
// and a report unit in a temporary run folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "tests/support/output_series.h"
#include "engine/data/series_table.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"
#include "tests/support/run_folder.h"

namespace detectiontest {

// Standard normal deviates from a fixed seed (Box-Muller over mt19937_64,
// whose stream the language fixes).
class Normal {
public:
    explicit Normal(std::uint64_t seed) : gen_(seed) {}
    double operator()() {
        const double u1 = (static_cast<double>(gen_() >> 11) + 0.5) / 9007199254740992.0;
        const double u2 = (static_cast<double>(gen_() >> 11) + 0.5) / 9007199254740992.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::mt19937_64 gen_;
};

inline std::vector<double> whiteNoise(int n, std::uint64_t seed) {
    Normal z(seed);
    std::vector<double> e(static_cast<std::size_t>(n));
    for (double& v : e) v = z();
    return e;
}

// The output series alone, the option defaults, detection on.
inline void loadOutput(const std::vector<double>& y, int nper, const std::string& name = "SALES") {
    using namespace tamberly;
    vxtest::loadOutputSeries(y, nper, name, 2000);
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 1;
    OPT.OPTINT(opt::PULSES) = 1;
    OPT.OPTINT(opt::STEPS) = 1;
    OPT.OPTINT(opt::SEASONAL_PULSES) = 0;
    OPT.OPTINT(opt::LOCAL_TRENDS) = 0;
    OPT.OPTINT(opt::INTERMITTENT) = 0;
    OPT.OPTINT(30) = 1;  // a tournament trial: no residual plot
    EST = EstimationStageArea{};
    clearWorkSpace();
    resetModelLoop();
    IRETC = 0;
}

// A run folder with DETAILS.HTM open on unit 14 as the report unit.
class DetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tamberly::MAKEBJ1B();
        tamberly::MAKEBJ1A();
        tamberly::io::open(14, "DETAILS.HTM");
        tamberly::FSV.LUOUT = 14;
    }
    void TearDown() override {
        tamberly::io::closeAll();
        tamberly::FSV.LUOUT = 0;
        tamberly::TRG = tamberly::TriggerArea{};
        tamberly::IRETC = 0;
    }
    vxtest::RunFolder folder_;
};

}  // namespace detectiontest
