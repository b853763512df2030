// The notice that explains how to give the program write access to its
// installation folder, shown when start-up meets a file it may not write.
#pragma once

#include <QDialog>

class QFrame;
class QPushButton;

// The marker by which the notice is not to be shown again.
QString reminderMarkerFile();

class frmSecurity : public QDialog {
    Q_OBJECT
public:
    explicit frmSecurity(QWidget* parent = nullptr);

    QFrame* Frame1;
    QPushButton* cmdClose;

    void cmdClose_Click();
    // Writes the marker REMINDERFYI.NRD ("Do Not Show Reminder") and closes;
    // a marker that cannot be written raises the path or file access error.
    void CloseAndStopReminding();
};
