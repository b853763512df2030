/*
 * Collects the name, data type and input method of a new series, or of a whole family of effect
 * series, and leaves the names to be added in wbData(). Form_Load sets the starting date and the
 * methods that suit the seasonality and length of the set. Choosing a type or method then opens
 * further windows and may fill in the name, type and family names. OK validates these choices, and
 * its handling of a family depends on the names that the method choice stored earlier. bExit in
 * vxmain() passes cancellation between the dialogs.
 */
#include "workbench/dialogs/frmUserDefSeries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/calendar/us_holidays.h"
#include "common/foundation/Log.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/generated/period_methods.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/dialogs/frmMethod.h"
#include "workbench/dialogs/frmSelHolidays.h"
#include "workbench/grids/grid_rows.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Compared with the existing number of series plus those about to be added. The scan for a DATE
// column in Form_Load uses the same number as a literal.
constexpr int kMaxSeries = 150;
// With the two-character prefix G_ or M_ that the header checks below put in front, a name of 20
// characters comes to 22, the limit of the Series Information sheet.
constexpr int kMaxName = 20;

bool appFileExists(const QString& name) { return QFileInfo::exists(forms::App().Path + QLatin1Char('/') + name); }

vxcal::CivilDate civil(const QDate& d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

// In pulse mode Form_Load fixes the type and method, which leaves the name to enter and, for dated
// seasonalities, the date of the first observation.
frmUserDefSeries::frmUserDefSeries(frmtamberly& window, bool pulses)
    : QDialog(&window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral("Name"), this)),
      Label2(new QLabel(QStringLiteral("Type(0, 1, 2, or 3)"), this)),
      Label3(new QLabel(QStringLiteral("Enter date of 1st observation(mm/dd/yyyy)"), this)),
      Label4(new QLabel(QStringLiteral("Input Method"), this)),
      Text1(new QLineEdit(QStringLiteral(" "), this)),
      Combo1(new QComboBox(this)),
      Combo2(new QComboBox(this)),
      DTPicker1(new QDateEdit(QDate(2004, 7, 13), this)),
      Command1(new QPushButton(QStringLiteral("OK"), this)),
      Command2(new QPushButton(QStringLiteral("Cancel"), this)),
      window_(window),
      grid_(*window.fpSpread1),
      pulses_(pulses) {
    setObjectName(QStringLiteral("frmUserDefSeries"));
    setWindowTitle(QStringLiteral("User Defined Series"));
    // Editable boxes with read-only line edits let the code show texts that are not in the list,
    // such as "Select type", while the user still cannot type into them.
    Combo1->setEditable(true);
    Combo2->setEditable(true);
    Combo1->lineEdit()->setReadOnly(true);
    Combo2->lineEdit()->setReadOnly(true);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // The star lets the box be empty, so Command1_Click has to test for a missing name. Blanks are
    // not accepted.
    Text1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[()+\\-0-9A-Za-z_]*")), Text1));
    connect(Text1, &QLineEdit::editingFinished, this, [this] { Text1->setText(Text1->text().toUpper()); });
    auto* form = new QFormLayout;
    form->addRow(Label1, Text1);
    form->addRow(Label2, Combo1);
    form->addRow(Label3, DTPicker1);
    form->addRow(Label4, Combo2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // activated fires only when the user picks an entry, even the one already current. Texts set
    // by the code do not run these handlers, and the single entry of Combo1 can be chosen again
    // and again.
    connect(Combo1, &QComboBox::activated, this, &frmUserDefSeries::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &frmUserDefSeries::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmUserDefSeries::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmUserDefSeries::Command2_Click);
    Form_Load();
    // The date row may be hidden: the window fits what it shows.
    resize(430, sizeHint().height());
}

// s is the seasonality and t the number of periods, forecasts included. Effects are offered only
// when the series is long enough: at seasonality 7, 100 periods allow DailyEffect, but
// MonthlyEffect needs 365. "Manual" must stay first because refuseMethod falls back to entry 0.
QStringList frmUserDefSeries::offeredMethods(int s, int t) {
    QStringList items{QStringLiteral("Manual")};
    switch (s) {
        case 4:
            items << "Quarter";
            if (t >= 4) items << "QuarterlyEffect";
            break;
        case 5:
        case 7:
            items << "Day" << "1st of each Month" << "15th of each Month" << "1st and 15th of each Month"
                  << "Last day of each Month" << "4-4-5";
            if (t >= s) items << "DailyEffect";
            // The longer effects need 260 periods at seasonality 5 and 365 at seasonality 7.
            if (t >= (s == 5 ? 260 : 365)) items << "MonthlyEffect" << "QuarterlyEffect" << "WeeklyEffect";
            break;
        case 12:
            items << "Month" << "4-4-5" << "Business Days";
            if (t >= 12) items << "MonthlyEffect" << "QuarterlyEffect";
            break;
        case 52:
            items << "Business Days";
            if (t >= 52) items << "MonthlyEffect" << "WeeklyEffect";
            break;
        default: break;
    }
    return items;
}

void frmUserDefSeries::fyi(const QString& text) {
    forms::MsgBox(text + QStringLiteral("\r\n\r\n"), forms::vbOKOnly, QStringLiteral("FYI"));
}

// Works from general to special: the limit, the date, pulse mode, then the lists. The early
// returns leave the lists unfilled, since at the limit nothing can be added and in pulse mode
// nothing is chosen.
void frmUserDefSeries::Form_Load() {
    MainModule& m = vxmain();
    const clSeriesProperties& p = m.objSeriesProperties();
    Text1->clear();
    if (p.NumberOfSeries() + 1 > kMaxSeries) {
        fyi(QStringLiteral("Adding a new Series will exceed the maximum number of series allowed in a data set."));
        // Raises the same flag as Cancel.
        if (pulses_) m.bExit = true;
        return;
    }
    const int s = p.Seasonality();
    const bool calendar = s == 5 || s == 7 || s == 12 || s == 52;
    // A stored first date settles this at column 2. When there is none, the scan goes on to the
    // DATE column and takes its first value. Either way the picker is locked, because the date is
    // then given by the set.
    for (int col = 2; calendar && col <= 150; ++col) {
        const bool dateColumn = grid_.cellText(col, 0).trimmed() == QLatin1String("DATE");
        const QString text = dateColumn ? grid_.cellText(col, 1) : wbData().sFirstObsDate;
        if (!dateColumn && text.isEmpty()) continue;
        if (const std::optional<int> day = dayOfDateText(text)) DTPicker1->setDate(dateOfDay(*day));
        DTPicker1->setEnabled(false);
        break;
    }
    // Seasonality 12 takes part in the date search above but shows no date row, as only daily and
    // weekly sets ask for the date.
    const bool dated = s == 5 || s == 7 || s == 52;
    Label3->setVisible(dated);
    DTPicker1->setVisible(dated);
    // Weekly sets derive the date from the beginning year and week, replacing what the scan found:
    // week 3 begins 7 * 2 = 14 days after the Sunday of week 1.
    if (s == 52)
        DTPicker1->setDate(
            frmSelHolidays::weekOneSunday(p.BeginningYear.trimmed().toInt()).addDays(7 * (p.BeginningPeriod - 1)));
    if (pulses_) {
        Combo2->setEditText(QStringLiteral("Manual"));
        Combo2->setEnabled(false);
        Combo1->setEditText(QStringLiteral("1"));
        Combo1->setEnabled(false);
        return;
    }
    const int periods = p.NumberOfObservations() + p.NumberOfForecasts;
    // With retained values only Manual is left for these seasonalities, so the box is fixed to it.
    const bool noList = p.NumberOfRetainedValues >= 1 && (s == 4 || s == 5 || s == 7 || s == 12 || s == 52);
    if (noList) {
        Combo2->addItem(QStringLiteral("Manual"));
        Combo2->setEditText(QStringLiteral("Manual"));
        Combo2->setEnabled(false);
    } else {
        Combo2->addItems(offeredMethods(s, periods));
        Combo2->setEditText(QStringLiteral("Select method"));
    }
    // The only entry serves as a button: choosing it runs Combo1_Click, which opens the type
    // picker.
    Combo1->addItem(QStringLiteral("DataTypes"));
    Combo1->setEditText(QStringLiteral("Select type"));
}

void frmUserDefSeries::Combo1_Click() {
    MainModule& m = vxmain();
    // Choosing the entry has already changed the shown text to "DataTypes", so that text is turned
    // back into the prompt before it can be restored.
    const QString before = Combo1->currentText() == QLatin1String("DataTypes") ? QStringLiteral("Select type")
                                                                               : Combo1->currentText();
    // No type can be chosen until a name is entered.
    if (Text1->text().trimmed().isEmpty()) {
        Combo1->setEditText(before);
        return;
    }
    // The picker may report a cancel through bExit, so the flag is cleared before it runs. It is
    // cleared again after a cancel, or it would count as a cancel of this dialog.
    m.bExit = false;
    frmDataType picker(this);
    forms::showModal(picker);
    if (m.bExit || picker.result() != QDialog::Accepted) {
        m.bExit = false;
        Combo1->setEditText(QStringLiteral("Select type"));
        return;
    }
    const int type = picker.chosen();
    Combo1->setEditText(QString::number(type));
    if (type == 0) {
        // The advisory is shown only while its marker file is absent from the program folder.
        if (!appFileExists(QStringLiteral("TAMBERL1.VXF"))) {
            frmMethod advisory(frmMethod::Advisory, QStringLiteral("DataType 0"), this);
            advisory.setAdvisoryMarker(QStringLiteral("TAMBERL1.VXF"));
            forms::showModal(advisory);
        }
        // A series of type 0 can only be entered by hand; any other type opens the method box
        // again.
        Combo2->setEditText(QStringLiteral("Manual"));
        Combo2->setEnabled(false);
    } else {
        Combo2->setEnabled(true);
    }
}

// Two kinds of match: with containsPrefix the text may stand anywhere in the header and case is
// ignored, which finds any numbered member of a family; without it the whole trimmed header must
// be equal. Column 1, the output series, is searched too.
bool frmUserDefSeries::headerExists(const QString& name, bool containsPrefix) const {
    for (int col = 1; col <= grid_.MaxCols(); ++col) {
        const QString header = grid_.cellText(col, 0).trimmed();
        if (containsPrefix ? header.contains(name, Qt::CaseInsensitive) : header == name) return true;
    }
    return false;
}

// Falls back to Manual. Setting the index does not emit activated, so Combo2_Click is called
// directly to give Manual its usual handling. That branch never refuses, so the calls cannot go
// round in a circle.
void frmUserDefSeries::refuseMethod() {
    Combo2->setCurrentIndex(0);
    Combo2->setEditText(Combo2->itemText(0));
    Combo2_Click();
}

void frmUserDefSeries::Combo2_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    const QString method = Combo2->currentText();
    const int s = p.Seasonality();
    // Opens one page of frmMethod and waits for it; its dialog result is not looked at here. At
    // seasonality 5 weekdays 0 and 6 are hidden and 1 is checked, so the page starts with a
    // visible choice.
    const auto pick = [&](frmMethod::Page page, const QString& caption) {
        frmMethod window(page, caption, this);
        if (page == frmMethod::Weekday && s == 5) {
            window.weekdays[0]->setVisible(false);
            window.weekdays[6]->setVisible(false);
            window.weekdays[1]->setChecked(true);
        }
        if (page == frmMethod::Advisory) window.setAdvisoryMarker(QStringLiteral("TAMBERL2.VXF"));
        forms::showModal(window);
    };
    if (method == QLatin1String("Day")) {
        if (s == 7 || s == 5) pick(frmMethod::Weekday, s == 7 ? QStringLiteral("Seven Days") : QStringLiteral("Five Days"));
    } else if (method == QLatin1String("Month")) {
        pick(frmMethod::Month, QStringLiteral("Month"));
    } else if (method == QLatin1String("Manual")) {
        if (!appFileExists(QStringLiteral("TAMBERL2.VXF"))) pick(frmMethod::Advisory, QStringLiteral("Manual"));
    } else if (method == QLatin1String("Quarter")) {
        // An empty stem means the method is not an effect, and the chain goes on to the remaining
        // methods.
        pick(frmMethod::Quarter, QStringLiteral("Quarter"));
    } else if (const std::string_view stem = vxgen::effectStem(method.toStdString()); !stem.empty()) {
        const QString base = QString::fromLatin1(stem.data(), static_cast<int>(stem.size()));
        const QString shown = method;
        // One member is enough to refuse the method, so a family is never added on top of its own
        // remains.
        if (headerExists(QStringLiteral("G_") + base, true)) {
            forms::MsgBox(shown + QStringLiteral(" variables already exist.\r\n"), forms::vbOKOnly,
                          QStringLiteral("Variables Exist"));
            refuseMethod();
            return;
        }
        vxgen::FamilyStart start;
        start.seasonality = s;
        start.beginPeriod = p.BeginningPeriod;
        start.firstDate = civil(DTPicker1->date());
        // Steps are counted from the first period, hence the minus 1. With 24 observations and 6
        // future values this is 29, but QuarterlyEffect leaves the future values out and gets 23.
        start.steps = method == QLatin1String("QuarterlyEffect")
                          ? p.NumberOfObservations() - 1
                          : p.NumberOfObservations() + p.NumberOfFurtureValues - 1;
        d.sUserDefSeriesNames.clear();
        // Each number the family returns is appended to the stem to make one series name.
        for (int n : vxgen::effectFamily(method.toStdString(), start)) d.sUserDefSeriesNames << base + QString::number(n);
        // The whole family has to fit: 140 existing series and 11 new ones make 151 and are
        // refused.
        if (d.sUserDefSeriesNames.size() + p.NumberOfSeries() > kMaxSeries) {
            const QString first = method == QLatin1String("MonthlyEffect")
                                      ? QStringLiteral("Adding monthly variables would exceed the maximum series allowed.")
                                      : QStringLiteral("Adding ") + method +
                                            QStringLiteral(" variables would exceed the maximum series allowed.");
            forms::MsgBox(first + QStringLiteral("\r\nTherefore, this method cannot be used.\r\n"), forms::vbOKOnly,
                          QStringLiteral("Validation Error"));
            refuseMethod();
            return;
        }
        // The box gets the bare stem, without a number. Command1_Click recognises a family by this
        // name and then keeps the list of names stored above.
        Text1->setText(base);
        Combo1->setEditText(QStringLiteral("1"));
        d.iObjectives(1) = 200;
    } else if (method == QLatin1String("Business Days")) {
        // Only the name and type are set here; Command1_Click stores the name in the list and
        // tests for an existing G_BUSDAYS.
        Text1->setText(QStringLiteral("BUSDAYS"));
        Combo1->setEditText(QStringLiteral("1"));
        forms::MsgBox(QStringLiteral("This option determines the number of weekdays in each period less the number of "
                                     "any of the programs standard holidays that occur in that period .\r\n\r\n"
                                     "The standard holidays are as follows:\r\nNew Years\r\nMartin Luther King Day\r\n"
                                     "St. Valentine Day\r\nSt. Patricks Day\r\nMemorial Day\r\nMothers Day\r\n"
                                     "Fathers Day\r\nJuly 4th\r\nLabor Day\r\nHalloween\r\nVeterans Day\r\n"
                                     "Thanksgiving Day\r\nChristmas Day\r\n\r\nIf this is not sufficient to your "
                                     "purpose, you may wish to select a Manual method and enter the days yourself\r\n"),
                      forms::vbOKOnly, QStringLiteral("For Your Information"));
    } else if (method == QLatin1String("4-4-5")) {
        d.sUserDefSeriesNames = QStringList{QStringLiteral("4-4-5")};
        // A single series is added, so the set may hold at most 149 before it.
        if (1 + p.NumberOfSeries() > kMaxSeries) {
            forms::MsgBox(QStringLiteral("Adding 4-4-5 variables would exceed the maximum series allowed.\r\nTherefore, "
                                         "this method cannot be used.\r\n"),
                          forms::vbOKOnly, QStringLiteral("Validation Error"));
            refuseMethod();
            return;
        }
        Text1->setText(QStringLiteral("4-4-5"));
        Combo1->setEditText(QStringLiteral("1"));
        d.iObjectives(1) = 200;
    }
}

// The checks run from the entries to the grid: name, type, method, starting day, then duplicates.
// Series are removed only after all of these have passed, so a refused entry leaves the grid as it
// was.
void frmUserDefSeries::Command1_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    const int s = p.Seasonality();
    // Form_Load reads this text back the next time the dialog opens and then locks the picker to
    // it.
    if (s == 5 || s == 7 || s == 52) d.sFirstObsDate = DTPicker1->date().toString(QStringLiteral("MM/dd/yyyy"));
    // Upper case is applied again here, so the comparisons below do not depend on the box having
    // lost the focus first.
    const QString name = Text1->text().trimmed().toUpper();
    const auto refuseName = [&](const QString& text) {
        fyi(text);
        Text1->clear();
        Text1->setFocus();
    };
    if (name.isEmpty()) return refuseName(QStringLiteral("You must enter a name for the series before processing can continue."));
    if (name.size() > kMaxName)
        return refuseName(QStringLiteral("The series name is limited to %1 characters. Please adjust the name accordingly")
                              .arg(kMaxName));
    const QString type = Combo1->currentText(), method = Combo2->currentText();
    if (type == QLatin1String("Select type")) {
        fyi(QStringLiteral("You must enter a datatype for the series before processing can continue."));
        Combo1->setFocus();
        return;
    }
    // Type 0 needs no method, since it is treated as manual whatever the method box shows.
    if (type != QLatin1String("0") && method == QLatin1String("Select method")) {
        fyi(QStringLiteral("You must enter an input method for the series before processing can continue."));
        Combo2->setFocus();
        return;
    }
    // dayOfWeek counts Monday as 1, so a beginning period of 3 needs a starting date that is a
    // Wednesday. Only the two effects that depend on the weekday are held to this.
    if ((method == QLatin1String("WeeklyEffect") || method == QLatin1String("DailyEffect")) && s == 5 &&
        DTPicker1->date().dayOfWeek() != p.BeginningPeriod) {
        fyi(QStringLiteral("For series with a seasonality of 5, \"DailyEffect\" and \"WeeklyEffect\" may only be "
                           "calculated if the day (Monday through Friday) of the starting date matches the minor "
                           "period. Based on the date you have indicated, this is not the case; therefore we cannot "
                           "proceed.\r\n\r\nPlease correct your starting date. Otherwise, we cannot process your series."));
        // Form_Load may have locked the picker, and without unlocking it the user could not
        // correct the date.
        DTPicker1->setEnabled(true);
        DTPicker1->setFocus();
        return;
    }
    const bool manual = type == QLatin1String("0") || method == QLatin1String("Manual");
    const QString duplicate =
        QStringLiteral("The indicated series name is a duplicate of an existing series. Please choose a new name.");
    // A manual name that reads as a holiday series would go with the next holiday choice.
    const bool holidayName = vxcal::holidayByName((QStringLiteral("M_") + name).toStdString()).has_value();
    // The name is tried with M_ in front, both against the calendar's holidays and against the
    // headers already in the grid.
    if (manual && (holidayName || headerExists(QStringLiteral("M_") + name, false))) {
        refuseName(duplicate);
        Combo1->setEditText(QStringLiteral("Select type"));
        Combo2->setEditText(QStringLiteral("Select method"));
        return;
    }
    // Generated series are looked up with G_ in front. A family's own stem normally passes,
    // because its members' headers also carry a number and the match here is exact.
    if (!manual && headerExists(QStringLiteral("G_") + name, false)) {
        if (name == QLatin1String("BUSDAYS")) {
            Text1->clear();
            Combo1->setEditText(QStringLiteral("Select type"));
            Combo2->setEditText(QStringLiteral("Select method"));
            Text1->setFocus();
            fyi(QStringLiteral("\"G_BusDays\" already exists"));
        } else {
            refuseName(duplicate);
        }
        return;
    }
    // Monthly and quarterly effects exclude each other, so adding one family first removes the
    // other. If the old results cannot be discarded afterwards, the dialog closes as rejected and
    // nothing is added.
    if (name == QLatin1String("MONTHLYEFFECT") || name == QLatin1String("QUARTERLYEFFECT")) {
        const QString other = name == QLatin1String("MONTHLYEFFECT") ? QStringLiteral("G_QUARTERLYEFFECT")
                                                                     : QStringLiteral("G_MONTHLYEFFECT");
        if (!removeEffectFamily(other)) {
            reject();
            return;
        }
    }
    const bool family = name == QLatin1String("MONTHLYEFFECT") || name == QLatin1String("QUARTERLYEFFECT") ||
                        name == QLatin1String("WEEKLYEFFECT") || name == QLatin1String("DAILYEFFECT");
    // A family was counted against the limit and its names stored when its method was chosen. Any
    // other series is checked here and becomes the only name in the list, replacing whatever an
    // earlier method choice left there.
    if (!family) {
        if (p.NumberOfSeries() + 1 > kMaxSeries) {
            forms::MsgBox(QStringLiteral("Adding this variable would exceed the maximum series allowed.\r\n"),
                          forms::vbOKOnly, QStringLiteral("Validation Error"));
            m.bExit = true;
            reject();
            return;
        }
        d.sUserDefSeriesNames = QStringList{name};
    }
    Text1->setText(name);
    accept();
}

// Removes every input series whose header contains the stem, ignoring case, and then discards old
// results. The return value reports only the discarding, and the columns are already gone when it
// is false.
bool frmUserDefSeries::removeEffectFamily(const QString& stem) {
    const int date = dateColumnOf(grid_);
    // An upper bound on the removals, as each pass takes out at most one series: a DATE column at
    // 6 gives 5 passes. Passes that find nothing do no harm.
    const int passes = date > 0 ? date - 1 : grid_.MaxCols();
    for (int pass = 0; pass < passes; ++pass) {
        // Column 1 is the output series, which stays whatever its name.
        for (int col = 2; col <= grid_.MaxCols(); ++col) {
            const QString header = grid_.cellText(col, 0).trimmed();
            if (!header.contains(stem, Qt::CaseInsensitive)) continue;
            // The inner loop stops after a removal and the next pass starts again at column 2, so
            // no column number is carried over a change of the grid.
            window_.removeSeries(header);
            break;
        }
    }
    return window_.discardStaleResults(vxmain().objSeriesProperties().NumberOfForecastsReturned > 0);
}

// bExit is set as well as the dialog result, so code that looks only at the shared flag also sees
// the cancel.
void frmUserDefSeries::Command2_Click() {
    vxmain().bExit = true;
    reject();
}
