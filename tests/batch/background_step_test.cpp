// A file's step done beside the window thread: the wait of the window's
// event loop ends when it is done, and what it threw reaches the window thread.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <future>
#include <utility>

#include "batch/run/background_step.h"
#include "platform/forms/runtime_error.h"
#include "tests/platform/qt_app.h"

namespace vxtest {
namespace {

TEST(BatchBackgroundStep, EndsTheWindowsWaitWhenDone) {
    qtApp();
    batchrun::BackgroundStep step;
    EXPECT_TRUE(step.done()) << "no step started";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool ran = false;
    step.start([released, &ran] {
        released.wait();
        ran = true;
    });
    EXPECT_FALSE(step.done());
    QEventLoop loop;
    step.setWaitingLoop(&loop);
    bool timedOut = false;
    // Only a guard against a wait that never ends.
    QTimer::singleShot(60000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    bool releasedOnce = false;
    const auto releaseStep = [&] {
        if (!std::exchange(releasedOnce, true)) release.set_value();
    };
    QTimer::singleShot(0, &loop, releaseStep);
    loop.exec();
    step.setWaitingLoop(nullptr);
    releaseStep();
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(step.done());
    step.finish();
    EXPECT_TRUE(ran);
}

TEST(BatchBackgroundStep, WhatTheStepThrewIsThrownByItsFinish) {
    qtApp();
    batchrun::BackgroundStep step;
    step.start([] { throw forms::RuntimeError(75, QStringLiteral("could not add to MAPE.TXT")); });
    try {
        step.finish();
        ADD_FAILURE() << "nothing thrown";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), 75);
    }
    // Thrown once: the next step starts clean.
    step.start([] {});
    EXPECT_NO_THROW(step.finish());
}

}  // namespace
}  // namespace vxtest
