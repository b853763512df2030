// Deleting a run's reports and graph images before they could go stale,
// listing the reports present in the report pane, and the message of a
// failed light-forecaster run.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/sys/file_lookup.h"

class QTreeWidget;
class QTextBrowser;

using FileRemover = std::function<sys::RemoveResult(const QString& path)>;

// Deletes every listed file of the application folder. Missing files and
// failures other than access errors are skipped silently. A file that may
// not be deleted is reported once, in one box for the call, and sets the
// exit flag; the other files are still deleted.
void CleanupReports(const QStringList& files, const FileRemover& remove = sys::removeFile);

// Lists in the tree, under the root "Reports" (key "R"), the listed files
// present in the application folder, in list order, named as on disk; shows
// the first in the browser, or the page noreports.htm when none is present.
void LoadReportTree(const QStringList& files, QTreeWidget& TreeView1, QTextBrowser& WebBrowser1);

// Shows the light forecaster's code and text under the title "Engine
// Message" (code 21, a stop on request: the text alone), then deletes the
// reports and graph images of the last run. The current folder is the same
// afterwards.
void ShowEngineMessage(int16_t code, const QString& text);
