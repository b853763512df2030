/*
 * Lets the user tick the children of an aggregation that other files are to stand in for, and
 * gathers one answer per child. The constructor lists the children in the order given, and from
 * then on a row number is also the index into replacements_. OK opens a frmSelReplacements window
 * for each ticked row in turn and stores its answer at that index, so a caller can match the list
 * to its own children by position.
 */
#include "batch/aggregation/frmSelChildren.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/aggregation/frmSelReplacements.h"
#include "batch/messages.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"

frmSelChildren::frmSelChildren(QWidget* parent, const QStringList& children, const QString& inDirectory)
    : QDialog(parent), inDirectory_(inDirectory) {
    setWindowTitle(QStringLiteral("Select Children for Replacement"));
    // With the close box gone the window is left by OK, Cancel or Escape, which QDialog turns into
    // a reject.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Click on the Children series.  If you change your mind, merely click on it again.  Click on the "
                                       "\"Select All\" to select all  files."),
                        this);
    Label1->setWordWrap(true);
    lstChildren = new QListWidget(this);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(child, lstChildren);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cmdSelectAll = new QPushButton(QStringLiteral("Select All"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelectAll);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addWidget(Label1);
    layout->addWidget(lstChildren);
    layout->addLayout(buttons);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmSelChildren::cmdSelectAll_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelChildren::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelChildren::cmdCancel_Click);
    // Filled with empty texts at once, so replacements() has one entry per child even when the
    // window is cancelled.
    replacements_ = QStringList(children.size(), QString());
}

void frmSelChildren::cmdSelectAll_Click() {
    for (int i = 0; i < lstChildren->count(); ++i) lstChildren->item(i)->setCheckState(Qt::Checked);
}

void frmSelChildren::cmdCancel_Click() { reject(); }

void frmSelChildren::cmdOK_Click() {
    // A fresh list on each OK, so nothing from an earlier attempt survives.
    replacements_ = QStringList(lstChildren->count(), QString());
    bool any = false;
    for (int i = 0; i < lstChildren->count(); ++i) any = any || lstChildren->item(i)->checkState() == Qt::Checked;
    const QString title = QStringLiteral("Replace Children Files?");
    if (!any) {
        // Yes keeps the window open for ticking; the other answer closes it as a cancel would.
        if (tellUser(QStringLiteral("No Children have been selected. Do you wish to make a selection? "), forms::vbYesNo, title) ==
            forms::vbYes)
            return;
        return reject();
    }
    hide();
    for (int i = 0; i < lstChildren->count(); ++i) {
        if (lstChildren->item(i)->checkState() != Qt::Checked) continue;
        // This window is hidden by now, so its parent serves as the parent of the next one.
        frmSelReplacements window(parentWidget(), inDirectory_, lstChildren->item(i)->text());
        // A cancel offers no later child; those accepted stay.
        if (forms::showModal(window) != QDialog::Accepted) break;
        // With A, B and C listed and A and C ticked, the list ends as A's file, an empty text, C's
        // file.
        replacements_[i] = window.chosen();
    }
    accept();
}
