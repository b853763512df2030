#include "workbench/dialogs/frmDataPointInfo.h"

#include <QLabel>

#include "common/controls/twips.h"

frmDataPointInfo::frmDataPointInfo(QWidget* parent) : QDialog(parent, Qt::Tool), Label1(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Data Point Information"));
    resize(twips::toPixels(3000), twips::toPixels(3075));
    // The label covers the window but for a margin of 5 twips.
    Label1->setGeometry(twips::toPixels(5), twips::toPixels(5), width() - twips::toPixels(10), height() - twips::toPixels(10));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A white card with a single border on the window's black.
    setStyleSheet(QStringLiteral("frmDataPointInfo { background: black; }"
                                 "QLabel { background: white; color: black; border: 1px solid black; padding: 2px; }"));
    Label1->setWordWrap(true);
}
