// What a file's engine run hands back to the batch program for its images:
// the fit, the residuals and the adjusted values over the file's last
// observations, up to the last one, whatever room the hand-over asks back.
#include <cmath>

#include "batch/run/asc_checks.h"
#include "batch/run/engine_call.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/simulated_sets.h"

namespace vxtest {
namespace {

class EngineResults : public BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        write(QStringLiteral("ENGINE.GO"), quickRules());
        write(QStringLiteral("SEED.ZMT"), "4711\r\n");
    }
};

// The last observation's fit and residual make up its actual value, and
// with a pulse found in the middle its adjusted value is the actual one:
// values cut off by the hand-over, or left as its zeros, fail both.
TEST_F(EngineResults, TheLastObservationHasItsFitResidualAndAdjustedValue) {
    struct Case {
        int seasonality, observations;
        bool withInput;
    };
    // The default rules, which search for interventions.
    QFile rules(QString::fromStdString(fixture("control/ENGINE.CND")));
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
    write(QStringLiteral("ENGINE.GO"), rules.readAll());
    for (const Case c : {Case{12, 48, false}, Case{4, 40, true}, Case{1, 30, false}}) {
        SCOPED_TRACE(testing::Message() << c.seasonality << " " << c.observations << " " << c.withInput);
        batchrun::EngineInputs in;
        QStringList lines = QString::fromLatin1(simulatedSet(c.seasonality, c.observations, c.withInput, 7)).split(QStringLiteral("\r\n"));
        // The output's values follow the header, the names, the types and an input's values.
        const int series = c.withInput ? 2 : 1;
        const qsizetype pulse = 11 + 2 * series + (c.withInput ? c.observations : 0) + c.observations / 2;
        lines[pulse] = QString::number(lines[pulse].toDouble() + 60, 'f', 4);
        ASSERT_TRUE(batchrun::readProblemSet(lines, QStringLiteral("SET.ASC"), {}, in).passed);
        bool cancel = false;
        batchrun::WaitSettings wait;
        wait.headless = true;
        const batchrun::EngineOutcome run = batchrun::runEngineOnce(in, cancel, wait);
        ASSERT_EQ(run.end, batchrun::EngineOutcome::End::Finished) << run.message.toStdString();
        ASSERT_EQ(run.returnCode, 0);
        const double actual = in.hist.back();
        const auto lastOf = [&](const std::vector<double>& values, int count) {
            EXPECT_GE(count, 1);
            EXPECT_LE(count, c.observations);
            EXPECT_GE(values.size(), static_cast<std::size_t>(count));
            return count >= 1 && values.size() >= static_cast<std::size_t>(count) ? values[static_cast<std::size_t>(count - 1)]
                                                                                  : std::nan("");
        };
        const double fit = lastOf(run.results.fitted, run.results.modelProp(5));
        const double residual = lastOf(run.results.residuals, run.results.modelProp(6));
        EXPECT_NEAR(fit + residual, actual, 1e-6 * std::abs(actual));
        EXPECT_NEAR(fit, actual, 0.2 * std::abs(actual));
        EXPECT_NEAR(lastOf(run.results.adjusted, run.results.modelProp(7)), actual, 1e-6 * std::abs(actual));
    }
}

}  // namespace
}  // namespace vxtest
