// Shared state of the front ends' main module: the error context, the exit
// flag, the trace switch, the file lists of the clean-up and the shared
// objects, which are created on first use and may be released by a user
// that is done with them (the next user then gets a fresh one).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class cMsgBox;
class CSetting;
class Log;
class clSeriesProperties;

struct MainModule {
    MainModule();
    ~MainModule();

    QString sModuleName;             // module, class or window of the procedure that last recorded its context
    QString sProcName;               // that procedure
    QString sErrorTitle;             // title of the standard error box: module "-" procedure
    bool bExit = false;              // set by a procedure that failed or was cancelled; its caller stops
    bool bTrace = false;             // the trace log is on ("/L")
    bool bPropertiesApplied = true;  // the properties panel holds no edit that was neither applied nor cancelled
    int16_t iDecimals = 0;           // decimal places of numeric grid cells; 0 until the preferences were read
    QString sMsgBoxTitle;            // default title of a new message box (each program its own)
    QString buff_analyze;            // the rules buffer: the whole rules file as read, line ends included
    QString sRulesFile;              // path of the rules file last read or written

    // Files the clean-up deletes, relative to the application folder.
    QStringList colCleanupFiles;  // the run's control files
    QStringList colReportFiles;   // the run's report files
    QStringList colGraphFiles;    // the run's graph images

    // Records the context of the running procedure and the error-box title.
    void setContext(const QString& module, const QString& proc);

    cMsgBox& objMsgBox();
    void releaseMsgBox();
    CSetting& objSetting();
    void releaseSetting();
    Log& objLog();
    void releaseLog();
    clSeriesProperties& objSeriesProperties();
    // A new problem set was opened or created: the next use gets fresh properties.
    void releaseSeriesProperties();

private:
    std::unique_ptr<cMsgBox> msgBox_;
    std::unique_ptr<CSetting> setting_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<clSeriesProperties> seriesProperties_;
};

// The one instance of the program.
MainModule& vxmain();

// Writes the trace line "<module>,<procedure>,<text>" while the trace log is on.
void Trace(const QString& module, const QString& proc, const QString& text);
