/*
 * Lays out a plain notice with a list between two bold texts and an OK button that accepts the
 * dialog.
 */
#include "workbench/dialogs/frmG_Series.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmG_Series::frmG_Series(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmG_Series"));
    setWindowTitle(QStringLiteral("Form2"));
    auto* layout = new QVBoxLayout(this);
    lblG_SeriesA = new QLabel(QStringLiteral("The following series will have to be deleted and reselected in order to "
                                             "calculate the future values for the added  number of forecasts:"),
                              this);
    // Starts empty and is public, so the opener fills in the series names before showing the
    // dialog.
    lstG_Series = new QListWidget(this);
    lblG_SeriesB = new QLabel(QStringLiteral("You must manually enter the historical and future values for any "
                                             "remaining series"),
                              this);
    for (QLabel* label : {lblG_SeriesA, lblG_SeriesB}) {
        // Working on a copy of the label's own font changes the weight alone and keeps its family
        // and size. The wrapping lets these long sentences break instead of stretching the window.
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setWordWrap(true);
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(lblG_SeriesA);
    layout->addWidget(lstG_Series);
    layout->addWidget(lblG_SeriesB);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
