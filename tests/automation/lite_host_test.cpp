// The light host with the real library: the worked example's forecasts come
// back through the server with LiteReady(0).
#include <gtest/gtest.h>

#include "lite/velxlite.h"
#include "platform/automation/clVAZEvav.h"
#include "tests/lite/lite_call.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"

namespace {

using automation::clVAZEvav;

// One request to the light server with these model lines and history; the
// return codes LiteReady gave.
std::vector<int> runThroughServer(clVAZEvav& lite, const vxtest::RunFolder& run, const litetest::LiteCall& arrays,
                                  const std::vector<std::string>& lines, const clVAZEvav::Reals& history) {
    std::vector<int> codes;
    const QMetaObject::Connection ready =
        QObject::connect(&lite, &clVAZEvav::LiteReady, [&](std::int16_t code) { codes.push_back(code); });
    lite.setRunFolder(QString::fromStdString(run.path()));
    lite.setModelP(clVAZEvav::Int16s(arrays.modelp.begin(), arrays.modelp.end()));
    lite.setModel(lines);
    lite.setHistData(history);
    lite.setFutData(arrays.fut);
    lite.setForecasts(clVAZEvav::Reals(1800, 0.0));
    lite.setCaller(2);
    lite.Run();
    EXPECT_TRUE(vxtest::waitUntil([&] { return (!codes.empty() && !lite.running()) || !lite.failure().isEmpty(); }, 60000))
        << lite.failure().toStdString();
    QObject::disconnect(ready);
    return codes;
}

TEST(LiteHost, TheWorkedExampleForecastsThroughTheServer) {
    vxtest::qtApp();
    vxtest::RunFolder run;
    // The arrays as the workbench holds them for the light server.
    litetest::LiteCall arrays;
    arrays.setModel(litetest::workedExample());
    const std::vector<std::string> lines = litetest::linesOf(litetest::workedExample());

    clVAZEvav lite(QStringLiteral(VX_APP_DIR "/vazevav"));
    const std::vector<int> codes = runThroughServer(lite, run, arrays, lines, arrays.hist);
    ASSERT_EQ(codes, std::vector<int>{0});
    const clVAZEvav::Reals forecasts = lite.Forecasts();
    ASSERT_EQ(forecasts.size(), 1800u);
    EXPECT_DOUBLE_EQ(forecasts[0], 9.0);
    EXPECT_DOUBLE_EQ(forecasts[1], 16.5);
    EXPECT_EQ(lite.ModelP().at(0), 2) << "forecasts made";
}

// A request with fewer history values than its model takes, or fewer model
// lines than it counts, is refused as a malformed model, not read with zeros.
TEST(LiteHost, MembersShorterThanTheModelTakesAreRefused) {
    vxtest::qtApp();
    litetest::LiteCall arrays;
    arrays.setModel(litetest::workedExample());
    const std::vector<std::string> lines = litetest::linesOf(litetest::workedExample());
    struct Case {
        const char* what;
        std::size_t history, lines;
        int code;
    };
    const auto taken = static_cast<std::size_t>(tamberly::lightmodel::historyTaken(litetest::workedExample()));
    ASSERT_GT(taken, 0u);
    const Case cases[] = {{"the whole model", taken, lines.size(), 0},
                          {"no history", 0, lines.size(), VELXLITE_BAD_MODEL},
                          {"one history value short", taken - 1, lines.size(), VELXLITE_BAD_MODEL},
                          {"one line short", taken, lines.size() - 1, VELXLITE_BAD_MODEL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest::RunFolder run;
        clVAZEvav lite(QStringLiteral(VX_APP_DIR "/vazevav"));
        const std::vector<int> codes = runThroughServer(
            lite, run, arrays, std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(c.lines)),
            clVAZEvav::Reals(arrays.hist.begin(), arrays.hist.begin() + static_cast<std::ptrdiff_t>(c.history)));
        EXPECT_EQ(codes, std::vector<int>{c.code});
    }
}

}  // namespace
