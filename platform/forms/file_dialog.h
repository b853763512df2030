// The open and save dialogs, fed with filters of the form
// "desc|pattern|desc|pattern" (patterns separated by ";").
#pragma once

#include <QString>
#include <QStringList>

namespace forms {

struct FileDialogRequest {
    bool save = false;  // a save dialog, else an open dialog
    QString title;
    QString filter;    // "desc|pattern" pairs
    QString initDir;   // initial folder; blank: the dialog's own choice
    QString fileName;  // proposed file name
};

struct FileDialogAnswer {
    bool accepted = false;  // false: the person cancelled
    QString fileName;       // the chosen file
    int filterIndex = 0;    // the chosen filter, numbered from 1
};

FileDialogAnswer showFileDialog(const FileDialogRequest& request);

// The Qt name filters of a "desc|pattern" filter, one per pair, in order:
// each keeps its description and matches its patterns in either letter case.
QStringList nameFilters(const QString& filter);

}  // namespace forms
