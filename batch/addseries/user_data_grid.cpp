/*
 * Shows a table of periods and values for the user to fill in, and keeps the typed values readable
 * after the window is accepted. layOut must run first to create the rows; values() then reads them
 * back as text. OK may insist on a positive value, while every way of cancelling ends in reject(),
 * which empties the table and raises the shared exit flag.
 */
#include "batch/addseries/user_data_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "batch/messages.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"

namespace {

// Number and padding fill five characters: 7 gets four blanks, 123 gets two, and from 10000 on
// there are none.
int padFor(int m) { return m < 10 ? 4 : m < 100 ? 3 : m < 1000 ? 2 : m < 10000 ? 1 : 0; }

}  // namespace

QString observationLabel(int m, int16_t beginYear, int16_t beginPeriod, int16_t seasonality) {
    int16_t year = 0, period = 0;
    // The cast limits m to the int16_t range.
    EndPeriod(beginYear, beginPeriod, seasonality, static_cast<int16_t>(m), year, period);
    QString label = QString(padFor(m), QLatin1Char(' ')) + QString::number(m) + QStringLiteral("   ") + QString::number(year);
    if (seasonality >= 2) label += QLatin1Char('/') + QString::number(period);
    return label;
}

UserDataGrid::UserDataGrid(QWidget* owner, const QString& name, const QString& caption, bool tested)
    : QDialog(owner), tested_(tested) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    spdData = new QTableWidget(this);
    spdData->setColumnCount(2);
    spdData->verticalHeader()->hide();
    layout->addWidget(spdData);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &UserDataGrid::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &UserDataGrid::cmdCancel_Click);
    resize(300, 480);
}

void UserDataGrid::layOut(const QString& header, int first, int count, int decimals, int16_t beginYear,
                          int16_t beginPeriod, int16_t seasonality, bool historyWidth) {
    // Repainting is held back until all rows are in place.
    spdData->setUpdatesEnabled(false);
    spdData->clearContents();
    spdData->setRowCount(count);
    spdData->setHorizontalHeaderLabels({QStringLiteral("Period/Time"), header});
    const QString zero = QString::number(0.0, 'f', decimals);
    QString last;
    for (int r = 0; r < count; ++r) {
        last = observationLabel(first + r, beginYear, beginPeriod, seasonality);
        auto* label = new QTableWidgetItem(last);
        // Only the value column can be edited, so the labels keep matching their rows.
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        spdData->setItem(r, 0, label);
        spdData->setItem(r, 1, new QTableWidgetItem(zero));
    }
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Observation numbers rise down the table, so the last label serves as the measure for the
    // column.
    const int labelChars = historyWidth ? 11 : static_cast<int>(last.trimmed().size()) + 3;
    spdData->setColumnWidth(0, digit * labelChars + 8);
    spdData->setColumnWidth(1, digit * (decimals + 9) + 8);
    spdData->setUpdatesEnabled(true);
}

QStringList UserDataGrid::values() const {
    QStringList out;
    // A missing cell yields an empty text, so list index and row number stay equal.
    for (int r = 0; r < spdData->rowCount(); ++r) out << (spdData->item(r, 1) ? spdData->item(r, 1)->text() : QString());
    return out;
}

void UserDataGrid::clear() { spdData->setRowCount(0); }

void UserDataGrid::cmdOK_Click() {
    if (tested_) {
        bool positive = false;
        // Text that is not a number converts to 0 and does not count; a single value above 0 is
        // enough, and a table of zeros or negatives is refused.
        for (const QString& cell : values())
            if (cell.trimmed().toDouble() > 0) {
                positive = true;
                break;
            }
        if (!positive) {
            tellUser(QStringLiteral("You must enter your data."), forms::vbOKOnly, QStringLiteral("For Your Information"));
            return;
        }
    }
    accept();
}

void UserDataGrid::cmdCancel_Click() { reject(); }

void UserDataGrid::reject() {
    // The flag and the clearing come before the callback and the close, so whoever regains control
    // already finds the flag set and no rows.
    vxmain().bExit = true;
    clear();
    if (onCancel) onCancel();
    QDialog::reject();
}
