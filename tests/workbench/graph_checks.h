// What the graph tests share: a whole run of a problem set through the
// server, and the test that a plotted value shows in a graph's image.
#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPointF>
#include <QPushButton>
#include <cmath>

#include "common/forecast/frmProgress.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace vxtest {

// A pixel near `at` of about `colour` (lines are antialiased, images JPEG).
inline bool colourNear(const QImage& picture, QPointF at, const QColor& colour) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint p(static_cast<int>(std::lround(at.x())) + dx, static_cast<int>(std::lround(at.y())) + dy);
            if (!picture.rect().contains(p)) continue;
            const QColor c = picture.pixelColor(p);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) < 110)
                return true;
        }
    return false;
}

// Runs the loaded set through Process/Run, finishing the rules wizard and
// answering the progress window.
inline void runLoadedSet(frmtamberly& w, forms::ScriptedReplies& replies) {
    replies.modal(finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        ASSERT_TRUE(waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
        progress.btnOK->click();
    });
    w.mnu_forecast_run->trigger();
}

// Opens `path` and runs it.
inline void runSet(frmtamberly& w, forms::ScriptedReplies& replies, const QString& path) {
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    runLoadedSet(w, replies);
}

}  // namespace vxtest
