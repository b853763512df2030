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
    QString initDir;   // initial folder; blank: the folder of the last file chosen, at first the documents
    QString fileName;  // proposed file name
};

struct FileDialogAnswer {
    bool accepted = false;  // false: the person cancelled
    QString fileName;       // the chosen file
    int filterIndex = 0;    // the chosen filter, numbered from 1
};

FileDialogAnswer showFileDialog(const FileDialogRequest& request);

// The folder a file dialog opens in: `initDir` when given, else the folder of
// the file last chosen in a file dialog, else the person's documents; never
// the program's own working folder.
QString dialogFolder(const QString& initDir);

// The Qt name filters of a "desc|pattern" filter, one per pair, in order:
// each keeps its description and matches its patterns in either letter case.
QStringList nameFilters(const QString& filter);

}  // namespace forms
