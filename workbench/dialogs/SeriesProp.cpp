#include "workbench/dialogs/SeriesProp.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/problemset/asc_format.h"
#include "common/problemset/asc_reader.h"
#include "platform/forms/message_box.h"
#include "workbench/workbench_data.h"

namespace {

const QString kTitle = QStringLiteral("Series Properties");

QSpinBox* spin(int min, int max, int value) {
    auto* box = new QSpinBox;
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

}  // namespace

SeriesProp::SeriesProp(QWidget* parent)
    : QDialog(parent),
      txtSeriesName(new QLineEdit),
      udSeasonality(spin(1, problemset::kMaxSeasonality, 12)),
      udBegYear(spin(1, problemset::kMaxYear, 1990)),
      udBegPeriod(spin(1, 12, 1)),
      lblObservations(new QLabel(QStringLiteral("Observations:"))),
      udNumObservations(spin(1, problemset::kMaxObservations, 1)),
      cmdOK(new QPushButton(QStringLiteral("OK"))),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"))) {
    setWindowTitle(kTitle);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Series Name:"), txtSeriesName);
    form->addRow(QStringLiteral("Frequency:"), udSeasonality);
    form->addRow(QStringLiteral("Major period:"), udBegYear);
    form->addRow(QStringLiteral("Minor Period:"), udBegPeriod);
    form->addRow(lblObservations, udNumObservations);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    txtSeriesName->setMaxLength(problemset::kInputNameLength);
    cmdOK->setEnabled(false);
    showObservations(false);
    connect(txtSeriesName, &QLineEdit::textChanged, this, [this] { cmdOK->setEnabled(true); });
    // The minor period runs from 1 to the seasonality; a yearly set has none (0).
    connect(udSeasonality, &QSpinBox::valueChanged, this, [this](int seasonality) {
        udBegPeriod->setRange(seasonality == 1 ? 0 : 1, seasonality == 1 ? 0 : seasonality);
    });
    connect(cmdOK, &QPushButton::clicked, this, &SeriesProp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SeriesProp::cmdCancel_Click);
}

void SeriesProp::showObservations(bool shown) {
    lblObservations->setVisible(shown);
    udNumObservations->setVisible(shown);
}

void SeriesProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!adviceShown_) {
        adviceShown_ = true;
        Form_Load();
    }
}

void SeriesProp::Form_Load() {
    vxmain().objMsgBox().Display(
        QStringLiteral("Frequency refers to the  number of seasons in a fiscal year.\r\n\r\nFor example: 1 for years, "
                       "12 for months, 4 for quarters, 7 for days (5 for working days) and 52 for weeks."),
        forms::vbOKOnly, kTitle);
}

void SeriesProp::cmdOK_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    if (txtSeriesName->text().trimmed().isEmpty()) {
        m.objMsgBox().Display(QStringLiteral("You must supply a series name before you can continue. "),
                              forms::vbOKOnly, kTitle);
        return;
    }
    const problemset::RepairedName repaired =
        problemset::repairName(txtSeriesName->text(), problemset::kOutputNameLength);
    if (repaired.cut)
        m.objMsgBox().Display(QStringLiteral("The series name is limited to %1 characters and has been cut to ")
                                      .arg(problemset::kOutputNameLength) +
                                  repaired.name + QLatin1Char('.'),
                              forms::vbOKOnly, kTitle);
    for (int i = 0; i < repaired.replaced; ++i)
        m.objMsgBox().Display(QStringLiteral("A character of the series name that names may not hold has been "
                                             "replaced by an underscore: ") +
                                  repaired.name,
                              forms::vbOKOnly, kTitle);
    d.sDataName = repaired.name.leftJustified(22, QLatin1Char(' '));
    d.iSeasonality = static_cast<int16_t>(udSeasonality->value());
    d.iBeginYear = static_cast<int16_t>(udBegYear->value());
    d.iBeginPeriod = static_cast<int16_t>(udBegPeriod->value());
    d.iObservationCount = static_cast<int16_t>(udNumObservations->value());
    accept();
}

void SeriesProp::cmdCancel_Click() { reject(); }

void SeriesProp::reject() {
    WorkbenchData& d = wbData();
    d.sDataName = QStringLiteral("_cancel");
    d.iSeasonality = d.iBeginYear = d.iBeginPeriod = 0;
    QDialog::reject();
}
