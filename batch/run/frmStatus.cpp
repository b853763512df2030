/*
 * Keeps one shared status window, reached through static functions over a single file-level
 * pointer. load creates it when there is none and shows it, loaded hands it out, and unload
 * deletes it. A click on Cancel sets two shared flags and writes a stop request to disk.
 */
#include "batch/run/frmStatus.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "batch/batch_data.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"

namespace {
// Turns null by itself when the window is destroyed, by unload or by its parent, so the next load
// creates a new one.
QPointer<frmStatus> g_loaded;
}

frmStatus::frmStatus(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Status"));
    setFixedSize(458, 269);
    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(24, 16, 413, 197);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdCancelRun = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelRun->setGeometry(180, 228, 97, 29);
    connect(cmdCancelRun, &QPushButton::clicked, this, &frmStatus::cmdCancelRun_Click);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmStatus::cmdCancelRun_Click() {
    // Set before processEvents, so that handlers run there already see the cancel.
    batchData().bCancel = true;
    // The engine looks for its stop request in the application folder.
    QFile stop(forms::appFile(QStringLiteral("KILLFREE.ZMT")));
    if (stop.open(QIODevice::WriteOnly | QIODevice::Truncate)) stop.write(" Outahere\r\n");
    stop.close();
    QApplication::processEvents();
    vxmain().bExit = true;
}

frmStatus& frmStatus::load(QWidget* parent) {
    if (!g_loaded) g_loaded = new frmStatus(parent);
    g_loaded->show();
    return *g_loaded;
}

frmStatus* frmStatus::loaded() { return g_loaded.data(); }

void frmStatus::unload() { delete g_loaded.data(); }
