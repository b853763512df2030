/*
 * Builds the button row and the refusal text that several pickers use alike.
 */
#include "batch/addseries/picker_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void addCancelNext(QDialog& owner, QPushButton*& cancel, QPushButton*& next) {
    auto* row = new QHBoxLayout;
    cancel = new QPushButton(QStringLiteral("Cancel"), &owner);
    next = new QPushButton(QStringLiteral("Next"), &owner);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(next);
    // The cast is unchecked, so the owner must already have a QVBoxLayout as its layout; the
    // clicks are left for the caller to connect.
    static_cast<QVBoxLayout*>(owner.layout())->addLayout(row);
}

QString noFilesChosenText() {
    return QStringLiteral("FYI!  No files listed in the \"Chosen\" column!  Highlight file names listed under "
                          "\"Available\" and click \"Add\" to add files before continuing.");
}
