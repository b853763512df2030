// The engine's re-forecast from the light forecaster's stored copy of a
// model: the light forecaster's own forecasts, the 32.0 rule, and models
// refused for their counts.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/forecast/simfore.h"
#include "tests/lite/lite_call.h"
#include "tests/support/run_folder.h"

using namespace litetest;

namespace {

struct Reforecast {
    std::vector<char> lines = std::vector<char>(2250 * 60, ' ');
    std::array<int16_t, 20> modelp{};
    std::vector<double> forecasts = std::vector<double>(600, -7.0);
    int rc = 0;
};

Reforecast simfore(int lineCapacity = 2250) {
    Reforecast r;
    tamberly::IRETC = 0;
    tamberly::SIMFORE({r.lines.data(), lineCapacity, r.modelp.data(), r.forecasts.data(), 600});
    r.rc = tamberly::IRETC;
    return r;
}

}  // namespace

TEST(Simfore, ReforecastsTheLightForecastersStoredModel) {
    const std::vector<lm::Model> models = {
        workedExample(),
        // Seasonal memory and two inputs, one of them leading by a period.
        model(12, {10.0, 11.0, 12.0, 13.0},
              series("Y", {{4, 0.4}, {1, 0.3}, {0, 0.0}}, {5.0, 6.0, 7.0, 8.0}),
              {series("X", {{1, 2.0}, {0, 1.0}}, {3.0}, {1.0, 2.0, 3.0, 4.0}),
               series("L", {{0, 0.5}}, {}, {2.0, 4.0, 6.0, 8.0, 10.0}, 1)}),
        // A square-root model: forecast on that scale, squared back.
        model(6, {2.0, 2.5, 3.0}, series("Y", {{1, 0.5}, {0, 0.0}}, {3.0}), {}, 0.5),
    };
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE(i);
        vxtest::RunFolder run;
        vxtest::writeFile(run.file("SNOOP.ZMT"), "1\n");
        LiteCall light;
        light.setModel(models[i]);
        ASSERT_EQ(light.run(), 0);
        ASSERT_TRUE(std::filesystem::exists("WELXLITE.VXL"));
        const Reforecast r = simfore();
        ASSERT_EQ(r.rc, 0);
        const int nf = models[i].NF;
        EXPECT_EQ(r.modelp[0], nf);
        EXPECT_EQ(r.modelp[7], nf);
        for (int h = 0; h < nf; ++h) EXPECT_NEAR(r.forecasts[h], light.fore[h], 1e-9) << h;
        EXPECT_EQ(std::string(r.lines.data(), 60), light.line(1));
        EXPECT_TRUE(std::filesystem::exists("SIMFORE.TXT"));
        EXPECT_TRUE(std::filesystem::exists("BEGHIST.TXT"));
    }
    // The worked example by hand: 5 + 0.5 x 4 + 2 x 1 = 9, 6 + 0.5 x 9 + 2 x 3 = 16.5.
    vxtest::RunFolder run;
    writeModelFiles(workedExample(), "WELXLITE");
    const Reforecast r = simfore();
    EXPECT_DOUBLE_EQ(r.forecasts[0], 9.0);
    EXPECT_DOUBLE_EQ(r.forecasts[1], 16.5);
}

TEST(Simfore, InputValuesAtTheMarkAddNothing) {
    vxtest::RunFolder run;
    // Lead 1 reaches 32, 32 (all at the mark: nothing, and both become 0);
    // lead 2 reaches 32 (now 0) and 5: 2 x 5 = 10.
    writeModelFiles(model(4, {1.0, 1.0}, series("Y", {{0, 0.0}}, {}),
                          {series("X", {{1, 3.0}, {0, 2.0}}, {32.0}, {32.0, 5.0})}),
                    "WELXLITE");
    const Reforecast r = simfore();
    ASSERT_EQ(r.rc, 0);
    EXPECT_DOUBLE_EQ(r.forecasts[0], 1.0);
    EXPECT_DOUBLE_EQ(r.forecasts[1], 11.0);
}

TEST(Simfore, NoModelChangesNothingAndAnOversizedOneIsRefused) {
    vxtest::RunFolder run;
    Reforecast none = simfore();
    EXPECT_EQ(none.rc, 0);
    EXPECT_EQ(none.forecasts[0], -7.0);
    EXPECT_FALSE(std::filesystem::exists("SIMFORE.TXT"));

    writeModelFiles(workedExample(), "WELXLITE");
    const Reforecast refused = simfore(3);  // fewer lines than the model holds
    EXPECT_EQ(refused.rc, tamberly::RC_LIGHT_MODEL_REFUSED);
    EXPECT_EQ(refused.forecasts[0], -7.0);
    EXPECT_EQ(refused.modelp[0], 0);

    // A history file shorter than its counts announce.
    vxtest::writeFile("WELXLITE.HIS", "");
    EXPECT_EQ(simfore().rc, tamberly::RC_LIGHT_MODEL_REFUSED);
}
