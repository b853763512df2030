// The wizard's load: the data set's header decides the options, holidays,
// methods, date pickers and the default span of the intervention pages.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <cmath>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "batch/addseries/frmWizard2.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/problemset/asc_format.h"
#include "engine/core/civil_date.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace {

const QStringList kDailyHolidays = {
    QStringLiteral("M_CHRISTMAS"), QStringLiteral("M_CINCODEMAYO"), QStringLiteral("M_COLUMBUSDAY"),
    QStringLiteral("M_FATHERSDAY"), QStringLiteral("M_GOODFRIDAY"), QStringLiteral("M_HALLOWEEN"),
    QStringLiteral("M_JULY4TH"), QStringLiteral("M_LABORDAY"), QStringLiteral("M_MARDIGRAS"),
    QStringLiteral("M_MARTINLKING"), QStringLiteral("M_MEMORIALDAY"), QStringLiteral("M_MOTHERSDAY"),
    QStringLiteral("M_NEWYEARS"), QStringLiteral("M_PRESIDENTSDAY"), QStringLiteral("M_STPATRICKS"),
    QStringLiteral("M_STVALENTINES"), QStringLiteral("M_THANKSGIVING"), QStringLiteral("M_VETERANSDAY")};

QStringList monthlyHolidays() {
    QStringList out = kDailyHolidays;
    for (const char* name : {"M_CINCODEMAYO", "M_COLUMBUSDAY", "M_MARDIGRAS", "M_MARTINLKING", "M_MOTHERSDAY",
                             "M_PRESIDENTSDAY", "M_VETERANSDAY"})
        out.removeAll(QLatin1String(name));
    return out;
}

QStringList methodsFor(int seasonality, int total) {
    const QStringList dayKinds = {QStringLiteral("Manual"), QStringLiteral("Day"), QStringLiteral("1st of each Month"),
                                  QStringLiteral("15th of each Month"), QStringLiteral("1st and 15th of each Month"),
                                  QStringLiteral("4-4-5")};
    const QStringList effects = {QStringLiteral("MonthlyEffect"), QStringLiteral("QuarterlyEffect")};
    switch (seasonality) {
    case 1: return {QStringLiteral("Manual")};
    case 4: return QStringList{QStringLiteral("Manual"), QStringLiteral("Quarter")} + (total >= 4 ? QStringList{effects[1]} : QStringList{});
    case 5: return dayKinds + (total >= 260 ? effects : QStringList{});
    case 7: return dayKinds + (total >= 365 ? effects : QStringList{});
    case 12:
        return QStringList{QStringLiteral("Manual"), QStringLiteral("Month"), QStringLiteral("4-4-5"),
                           QStringLiteral("Business Days")} + (total >= 12 ? effects : QStringList{});
    case 52: return QStringList{QStringLiteral("Manual"), QStringLiteral("Business Days")} + (total >= 52 ? QStringList{effects[0]} : QStringList{});
    default: return {};
    }
}

// Week 1 starts on the Sunday nearest to 1 January.
QDate firstWeeklyObservation(int year, int period) {
    QDate jan1(year, 1, 1);
    const int weekday = jan1.dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
    const QDate week1 = weekday <= 3 ? jan1.addDays(-weekday) : jan1.addDays(7 - weekday);
    return week1.addDays(7LL * (period - 1));
}

int16_t toInt16(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
    if (value < -32768.5 || value > 32767.5) throw forms::RuntimeError(forms::ERR_OVERFLOW);
    return static_cast<int16_t>(std::lround(value));
}

}  // namespace

void frmWizard2::seasonalityRefused() {
    tellUser(QStringLiteral("Generated series can only be created for datasets that have a seasonality of 1, 4, 5, 7, "
                            "12, or 52(holidays only).\r\nPlease cancel process."),
             forms::vbOKOnly, QStringLiteral("FYI"));
    for (QCheckBox* box : {chkAddLevel, chkAddPulse, chkAddSP, chkAddTrend, chkAddHoliday, chkAddUserDef})
        box->setEnabled(false);
    for (int i : {Back, Next, Finish}) cmdNav[static_cast<std::size_t>(i)]->setEnabled(false);
    steps->hide();
    setWindowTitle(QStringLiteral("Add Series Wizard - Options"));
}

bool frmWizard2::Form_Load(const QString& dataSet) {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("frmWizard2"), QStringLiteral("Form_Load"));
    iNewSeriesCount = 0;
    m.bExit = false;
    bCounted = {};
    bHolidaysChosen = bUserDefCounted = bFinishAllowed = false;
    cmdNav[Help]->setEnabled(false);
    cmdNav[Help]->hide();
    steps->show();
    iGenObjectives = {};
    sReadNames.clear();
    clsBPProp = clSeriesProperties();
    for (QCheckBox* box : {chkAddLevel, chkAddPulse, chkAddSP, chkAddTrend, chkAddHoliday, chkAddUserDef}) {
        box->setChecked(false);
        box->setEnabled(true);
    }
    lstHolidays1->clear();
    lstHolidays2->clear();
    txtUserDef1->clear();
    cboUserDef2->setEnabled(true);
    try {
        const QStringList lines = batchrun::readAscLines(sys::resolvePath(dataSet));
        if (lines.size() < 11) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
        clsBPProp.setNumberOfSeries(toInt16(lines[3]));
        clsBPProp.setSeasonality(toInt16(lines[4]));
        // Day data count their years from 1 whatever the file says, as the
        // generator reads them; the choices must name the same periods.
        clsBPProp.BeginningYear = problemset::isDaySeasonality(toInt16(lines[4])) ? QStringLiteral("1") : lines[5].trimmed();
        clsBPProp.BeginningPeriod = toInt16(lines[6]);
        clsBPProp.setNumberOfObservations(toInt16(lines[7]));
        clsBPProp.NumberOfFurtureValues = toInt16(lines[8]);
        toInt16(lines[9]);
        clsBPProp.NumberOfForecasts = toInt16(lines[10]);
        const int n = clsBPProp.NumberOfSeries();
        if (n > 150) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        if (lines.size() < 11 + 2 * n) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
        for (int i = 0; i < n; ++i) sReadNames << lines[11 + i].trimmed();
    } catch (const forms::RuntimeError& error) {
        reportError(error);
        return false;
    }
    const int s = clsBPProp.Seasonality();
    if (s != 1 && s != 4 && s != 5 && s != 7 && s != 12 && s != 52) {
        seasonalityRefused();
        return true;
    }
    if (s == 1) {
        chkAddSP->setEnabled(false);
        chkAddUserDef->setEnabled(false);
    }
    chkAddHoliday->setEnabled(s == 5 || s == 7 || s == 12);
    cboUserDef1->clear();
    cboUserDef1->addItem(QStringLiteral("DataTypes"));
    cboUserDef1->setEditText(QStringLiteral("Select Type"));
    const QDate today = QDate::currentDate();
    const bool dated = s == 5 || s == 7 || s == 52;
    if (s == 5 || s == 7) lstHolidays1->addItems(kDailyHolidays);
    if (s == 12) lstHolidays1->addItems(monthlyHolidays());
    dtpHolidays->setVisible(s == 5 || s == 7);
    lblHolidays1->setVisible(s == 5 || s == 7);
    dtpHolidays->setEnabled(s == 5 || s == 7);
    dtpUserDef->setVisible(dated);
    lblUserDef3->setVisible(dated);
    dtpUserDef->setEnabled(dated);
    for (QDateEdit* picker : {dtpHolidays, dtpUserDef}) {
        picker->setMaximumDate(dated && s != 52 ? today : QDate(9999, 12, 31));
        picker->setDate(s == 52 ? firstWeeklyObservation(clsBPProp.BeginningYear.toInt(), clsBPProp.BeginningPeriod) : today);
    }
    cboUserDef2->clear();
    cboUserDef2->addItems(methodsFor(s, clsBPProp.NumberOfObservations() + clsBPProp.NumberOfForecasts));
    cboUserDef2->setEditText(QStringLiteral("Select Method"));
    for (InterventionPage& ip : interventions) ip.label6->setText(QStringLiteral("Seasonality = %1").arg(s));

    try {
        iGenSeasonality = static_cast<int16_t>(s);
        iGenBegYear = toInt16(clsBPProp.BeginningYear);
        iGenBegPeriod = s == 1 ? 0 : clsBPProp.BeginningPeriod;
        if (clsBPProp.NumberOfFurtureValues == 0) clsBPProp.NumberOfFurtureValues = clsBPProp.NumberOfForecasts;
        iGenNumPeriods = static_cast<int16_t>(clsBPProp.NumberOfObservations() + clsBPProp.NumberOfFurtureValues);
        int16_t endYear = 0, endPeriod = 0;
        EndPeriod(iGenBegYear, clsBPProp.BeginningPeriod, static_cast<int16_t>(s), iGenNumPeriods, endYear, endPeriod);
        iGenEndYear = endYear;
        iGenEndPeriod = s == 1 ? 0 : endPeriod;
    } catch (const forms::RuntimeError& error) {
        reportError(error);
        return false;
    }
    for (InterventionPage& ip : interventions) {
        ip.txt[0]->setText(clsBPProp.BeginningYear);
        ip.txt[1]->setText(QString::number(iGenBegPeriod));
        ip.txt[2]->setText(QString::number(iGenEndYear));
        ip.txt[3]->setText(QString::number(iGenEndPeriod));
        ip.txt[1]->setEnabled(s != 1);
        ip.txt[3]->setEnabled(s != 1);
    }
    chkAddSP->setEnabled(s != 1);
    interventionPages->setCurrentIndex(0);
    userPages->setCurrentWidget(fraUserDef);
    iCurStep = 0;
    ShowStep(0);
    return true;
}

bool frmWizard2::showFor(const QString& dataSet, const QString& inputPath) {
    sInputPath = inputPath;
    if (!Form_Load(dataSet)) return false;
    return forms::showModal(*this) == QDialog::Accepted;
}
