/*
 * Holds the program's one shared state object, built on the first call of vxmain(), and hands out
 * its helpers through getters that create them on demand. The getters return references into
 * unique_ptr members, so a reference kept across the matching release call dangles. No lock guards
 * the creation.
 */
#include "common/foundation/vxmain.h"

#include "common/foundation/CSetting.h"
#include "common/foundation/Log.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/report_files.h"

MainModule::MainModule()
    : sMsgBoxTitle(QStringLiteral("Veltrix Information")),
      colCleanupFiles(startupControlFiles()),
      colReportFiles(reportFiles()),
      colGraphFiles(graphFiles()) {}

// Defined here, where the helper types are complete: the header only declares them, and unique_ptr
// cannot delete an incomplete type.
MainModule::~MainModule() = default;

void MainModule::setContext(const QString& module, const QString& proc) {
    sModuleName = module;
    sProcName = proc;
    sErrorTitle = module + QLatin1Char('-') + proc;
}

cMsgBox& MainModule::objMsgBox() {
    if (!msgBox_) msgBox_ = std::make_unique<cMsgBox>();
    return *msgBox_;
}
void MainModule::releaseMsgBox() { msgBox_.reset(); }

CSetting& MainModule::objSetting() {
    if (!setting_) setting_ = std::make_unique<CSetting>();
    return *setting_;
}
void MainModule::releaseSetting() { setting_.reset(); }

Log& MainModule::objLog() {
    if (!log_) log_ = std::make_unique<Log>();
    return *log_;
}
void MainModule::releaseLog() { log_.reset(); }

clSeriesProperties& MainModule::objSeriesProperties() {
    if (!seriesProperties_) seriesProperties_ = std::make_unique<clSeriesProperties>();
    return *seriesProperties_;
}
void MainModule::releaseSeriesProperties() { seriesProperties_.reset(); }

MainModule& vxmain() {
    static MainModule module;
    return module;
}

void Trace(const QString& module, const QString& proc, const QString& text) {
    MainModule& m = vxmain();
    // The flag is tested first, so no Log is created while tracing is off.
    if (m.bTrace) m.objLog().WriteLine(module + QLatin1Char(',') + proc + QLatin1Char(',') + text);
}
