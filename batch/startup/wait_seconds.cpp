/*
 * Polls the event queue until the time is up; event handlers may run inside the call.
 */
#include "batch/startup/wait_seconds.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void WaitSeconds(int16_t seconds) {
    if (seconds <= 0) return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < qint64(seconds) * 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
