#include "batch/dialogs/frmAllgraphsSel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/batch_data.h"
#include "common/foundation/vxmain.h"

frmAllgraphsSel::frmAllgraphsSel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral(" Select Graph"));
    auto* column = new QVBoxLayout(this);
    lblPosition = new QLabel(this);
    lblPosition->setAlignment(Qt::AlignCenter);
    column->addWidget(lblPosition);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    cmdRight = new QPushButton(QStringLiteral("===>"), this);
    cmdLeft = new QPushButton(QStringLiteral("<==="), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    QFont arrows = cmdRight->font();
    arrows.setPointSize(12);
    arrows.setBold(true);
    for (QPushButton* b : {cmdRight, cmdLeft, cmdCancel}) {
        b->setFixedSize(65, 25);
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    cmdRight->setFont(arrows);
    cmdLeft->setFont(arrows);
    connect(cmdRight, &QPushButton::clicked, this, &frmAllgraphsSel::cmdRight_Click);
    connect(cmdLeft, &QPushButton::clicked, this, &frmAllgraphsSel::cmdLeft_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAllgraphsSel::cmdCancel_Click);
}

void frmAllgraphsSel::setPosition(const QString& series, int at, int count) {
    lblPosition->setText(series + QStringLiteral(" - ") + QString::number(at) + QStringLiteral(" of ") + QString::number(count));
}

void frmAllgraphsSel::cmdRight_Click() {
    batchData().bShowNext = true;
    batchData().bShowPrevious = false;
    accept();
}

void frmAllgraphsSel::cmdLeft_Click() {
    batchData().bShowNext = false;
    batchData().bShowPrevious = true;
    accept();
}

void frmAllgraphsSel::cmdCancel_Click() {
    vxmain().bExit = true;
    accept();
}
