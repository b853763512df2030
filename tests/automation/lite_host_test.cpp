// The light host with the real library: the worked example's forecasts come
// back through the server with LiteReady(0).
#include <gtest/gtest.h>

#include "platform/automation/clVAZEvav.h"
#include "tests/lite/lite_call.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"

namespace {

using automation::clVAZEvav;

TEST(LiteHost, TheWorkedExampleForecastsThroughTheServer) {
    vxtest::qtApp();
    vxtest::RunFolder run;
    // The arrays as the workbench holds them for the light server.
    litetest::LiteCall arrays;
    arrays.setModel(litetest::workedExample());
    const std::vector<std::string> lines = litetest::linesOf(litetest::workedExample());

    clVAZEvav lite(QStringLiteral(VX_APP_DIR "/vazevav"));
    std::vector<int> codes;
    QObject::connect(&lite, &clVAZEvav::LiteReady, [&](std::int16_t code) { codes.push_back(code); });
    lite.setRunFolder(QString::fromStdString(run.path()));
    lite.setModelP(clVAZEvav::Int16s(arrays.modelp.begin(), arrays.modelp.end()));
    lite.setModel(lines);
    lite.setHistData(arrays.hist);
    lite.setFutData(arrays.fut);
    lite.setForecasts(clVAZEvav::Reals(1800, 0.0));
    lite.setCaller(2);
    lite.Run();
    ASSERT_TRUE(vxtest::waitUntil([&] { return (!codes.empty() && !lite.running()) || !lite.failure().isEmpty(); }, 60000))
        << lite.failure().toStdString();
    ASSERT_EQ(codes, std::vector<int>{0});
    const clVAZEvav::Reals forecasts = lite.Forecasts();
    ASSERT_EQ(forecasts.size(), 1800u);
    EXPECT_DOUBLE_EQ(forecasts[0], 9.0);
    EXPECT_DOUBLE_EQ(forecasts[1], 16.5);
    EXPECT_EQ(lite.ModelP().at(0), 2) << "forecasts made";
}

}  // namespace
