/*
 * Shows a fixed notice as a column of labels, one for each text, with a Close button below.
 * Closing can happen in two ways: cmdClose_Click just accepts, while CloseAndStopReminding first
 * leaves a marker file in the application folder. Both end in accept(), so the dialog result does
 * not tell them apart.
 */
#include "common/foundation/frmSecurity.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

QString reminderMarkerFile() { return forms::appFile(QStringLiteral("REMINDERFYI.NRD")); }

frmSecurity::frmSecurity(QWidget* parent)
    : QDialog(parent), Frame1(new QFrame(this)), cmdClose(new QPushButton(QStringLiteral("Close"), this)) {
    setWindowTitle(QStringLiteral("Security"));
    // The steps on this platform's folder permissions.
    const QStringList texts{
        QStringLiteral("Linux"),
        QStringLiteral("The installation folder does not let Veltrix write its temporary files and output. "
                       "Veltrix needs write access to the installation directory."),
        QStringLiteral("To give your user write access to the folder, you must do the following:"),
        QStringLiteral("Open a terminal in the folder that holds the program"),
        QStringLiteral("Look at the owner and the permissions with: ls -ld ."),
        QStringLiteral("Take ownership of the folder with: sudo chown -R $USER ."),
        QStringLiteral("Or give the owner write access with: chmod -R u+w ."),
        QStringLiteral("Start Veltrix again"),
        QStringLiteral(
            "Following these simple steps you can assign ownership of files and folders to specified users."),
    };
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* lines = new QVBoxLayout(Frame1);
    lines->setSpacing(10);
    for (const QString& t : texts) {
        auto* line = new QLabel(t, Frame1);
        line->setWordWrap(true);
        // Selectable text lets the user copy the commands into a terminal.
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(line);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The labels wrap, so the frame needs a set width from which their heights follow; the
    // fixed-size layout then fits the window around it.
    Frame1->setFixedWidth(460);
    connect(cmdClose, &QPushButton::clicked, this, &frmSecurity::cmdClose_Click);
}

void frmSecurity::cmdClose_Click() { accept(); }

void frmSecurity::CloseAndStopReminding() {
    QFile marker(sys::resolvePath(reminderMarkerFile()));
    // Truncate replaces an earlier marker instead of adding to it. Either failure throws before
    // accept(), so the dialog is not closed by this call and the caller must handle the error.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write("Do Not Show Reminder\r\n") < 0)
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    accept();
}
