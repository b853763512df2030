// Finish: the grid windows of a manual user-defined series, then the
// selections file from the wizard's controls.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "batch/addseries/frmWizard2.h"
#include "batch/addseries/selections_writer.h"
#include "batch/addseries/user_data_grid.h"
#include "batch/messages.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/sys/file_lookup.h"

namespace {

constexpr int kGridDecimals = 6;

// The 1-based number of the button that is on; empty when none is.
template <std::size_t N>
QString chosenNumber(const std::array<QRadioButton*, N>& group, const std::array<int, N>& numbers) {
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked()) return QString::number(numbers[i]);
    return {};
}

}  // namespace

void frmWizard2::UserDef_History_Input_Series(UserDataGrid& grid) {
    MainModule& m = vxmain();
    m.bExit = false;
    m.iDecimals = kGridDecimals;
    grid.layOut(txtUserDef1->text(), 1, clsBPProp.NumberOfObservations(), m.iDecimals,
                static_cast<int16_t>(clsBPProp.BeginningYear.toInt()), clsBPProp.BeginningPeriod, clsBPProp.Seasonality(),
                true);
    forms::showModal(grid);
    if (m.bExit) chkAddUserDef->setChecked(false);
}

void frmWizard2::UserDef_ManualFV_Input_Series() {
    MainModule& m = vxmain();
    if (clsBPProp.NumberOfFurtureValues == 0) clsBPProp.NumberOfFurtureValues = clsBPProp.NumberOfForecasts;
    UserDataGrid& grid = frmUserDefManualFV();
    grid.layOut({}, clsBPProp.NumberOfObservations() + 1, clsBPProp.NumberOfFurtureValues, m.iDecimals,
                static_cast<int16_t>(clsBPProp.BeginningYear.toInt()), clsBPProp.BeginningPeriod, clsBPProp.Seasonality(),
                false);
    forms::showModal(grid);
    if (m.bExit) chkAddUserDef->setChecked(false);
}

void frmWizard2::Do_Finish() {
    const bool manual = chkAddUserDef->isChecked() && cboUserDef2->currentText() == QStringLiteral("Manual");
    if (manual && cboUserDef1->currentText() == QStringLiteral("0")) {
        hide();
        UserDef_History_Input_Series(frmUserDefData());
    } else if (manual && cboUserDef1->currentText().trimmed().toDouble() > 0) {
        hide();
        UserDef_History_Input_Series(frmUserDefManualData());
        UserDef_ManualFV_Input_Series();
    }
    const qsizetype slash = std::max(sInputPath.lastIndexOf(QLatin1Char('/')), sInputPath.lastIndexOf(QLatin1Char('\\')));
    sSelectionsFile = sInputPath.left(slash + 1) + QStringLiteral("rwf.his");
    BuildXML(sSelectionsFile);
}

void frmWizard2::BuildXML(const QString& path) {
    using namespace vxgen;
    Selections sel;
    const auto set = [&](SelectionField f, const QString& text) { sel[f] = text; };
    set(FirstObjective, QString::number(iGenObjectives[1]));
    set(SecondObjective, QString::number(iGenObjectives[2]));
    set(ThirdObjective, QString::number(iGenObjectives[3]));
    set(NumberOfNewSeries, QString::number(iNewSeriesCount));
    set(BPSeaonality, QString::number(clsBPProp.Seasonality()));
    set(MajorPeriod, clsBPProp.BeginningYear);
    set(MinorPeriod, QString::number(clsBPProp.BeginningPeriod));
    for (std::size_t k = 0; k < interventions.size(); ++k)
        if (interventions[k].option->isChecked())
            for (int b = 0; b < 4; ++b)
                set(static_cast<SelectionField>(LevelStartYear + 4 * static_cast<int>(k) + b),
                    interventions[k].txt[static_cast<std::size_t>(b)]->text());
    const int s = clsBPProp.Seasonality();
    const bool dated = s == 5 || s == 7 || s == 52;
    const auto dateText = [](const QDateEdit* picker) { return picker->date().toString(QStringLiteral("MM/dd/yyyy")); };
    const bool holidays = chkAddHoliday->isChecked();
    set(Dateof1stHolidayObservation, holidays && dated ? dateText(dtpHolidays) : QStringLiteral("00/00/01"));
    set(NumberofHolidaysSelected, QString::number(holidays ? lstHolidays2->count() : 0));
    QStringList holidayElements;
    for (int i = lstHolidays2->count() - 1; i >= 0; --i) holidayElements << lstHolidays2->item(i)->text().trimmed();
    if (chkAddUserDef->isChecked()) {
        const QString method = cboUserDef2->currentText();
        set(UserDefName, txtUserDef1->text());
        set(UserDefType, cboUserDef1->currentText());
        set(UserDefMethod, method);
        set(DateOfFirstObservation, dated ? dateText(dtpUserDef) : QStringLiteral("00/00/01"));
        if (method == QStringLiteral("Day") && (s == 5 || s == 7))
            set(SelectedDay, chosenNumber(OptionDay, std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
        if (method == QStringLiteral("Month"))
            set(SelectedMonth, chosenNumber(OptionMonth, std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11, 12}));
        if (method == QStringLiteral("Quarter")) set(SelectedQuarter, chosenNumber(OptionQuarter, std::array<int, 4>{1, 2, 3, 4}));
    }
    addseries::writeSelections(sys::resolvePath(path), sel, holidayElements, forms::App().Path);
    if (!QFileInfo::exists(sys::resolvePath(path)))
        tellUser(path + QStringLiteral(" was not made."), forms::vbOKOnly);
}

vxgen::ManualEntry frmWizard2::manualEntry() const {
    vxgen::ManualEntry entry;
    const QString type = cboUserDef1->currentText();
    if (type == QStringLiteral("0")) {
        if (userDefData_) entry.history = userDefData_->values();
    } else {
        if (userDefManualData_) entry.history = userDefManualData_->values();
        if (userDefManualFV_) entry.future = userDefManualFV_->values();
    }
    return entry;
}
