// The batch window opened as `velxb /NS` opens it, holding a project of
// problem sets read from in/ and written to out/ of the test's folder.
#pragma once

#include <QStringList>
#include <memory>

#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "batch/startup/batch_startup.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"

namespace vxtest {

inline frmMain& windowWithProject(const BatchTest& test, const QStringList& files) {
    forms::ScriptedReplies replies;
    EXPECT_FALSE(Main({"/NS"}).has_value());
    frmMain& w = *mainWindow();
    w.ctrlBatch = std::make_unique<cBatchFile>();
    w.ctrlBatch->setInDirectory(test.appPath("in"));
    w.ctrlBatch->setOutDirectory(test.appPath("out"));
    for (const QString& f : files) w.ctrlBatch->Add_File(f, 0, 0, "00/00/00");
    return w;
}

}  // namespace vxtest
