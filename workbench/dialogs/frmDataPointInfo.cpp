#include "workbench/dialogs/frmDataPointInfo.h"

#include <QLabel>

#include "workbench/controls/twips.h"

frmDataPointInfo::frmDataPointInfo(QWidget* parent) : QDialog(parent, Qt::Tool), Label1(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Data Point Information"));
    resize(twips::toPixels(3000), twips::toPixels(3075));
    Label1->setGeometry(twips::toPixels(60), twips::toPixels(60), twips::toPixels(2880), twips::toPixels(2505));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
}
