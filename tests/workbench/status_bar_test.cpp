// The status bar as a person reads it: a clock that keeps time, the engine
// size explained, the state of the last run.
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using StatusBar = vxtest::WorkbenchTest;

TEST_F(StatusBar, TheClockKeepsTimeAndTheEngineSizeIsExplained) {
    frmtamberly w;
    w.Form_Load();
    auto* clock = w.findChild<QTimer*>("StatusClock");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isActive());
    EXPECT_LE(clock->interval(), 1000);
    w.pnlTime->setText("stale");
    w.pnlDate->setText("stale");
    ASSERT_TRUE(QMetaObject::invokeMethod(clock, "timeout", Qt::DirectConnection));
    EXPECT_NE(w.pnlTime->text(), "stale");
    EXPECT_EQ(w.pnlDate->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(w.pnlEngine->text().startsWith("Engine = "));
    EXPECT_TRUE(w.pnlEngine->toolTip().contains("engine")) << w.pnlEngine->toolTip().toStdString();
    w.close();
}

}  // namespace
