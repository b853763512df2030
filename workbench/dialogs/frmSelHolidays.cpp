/*
 * The dialog offers the holidays that suit the seasonality, lets the user move them between two
 * lists and settles the date of the first observation. Form_Load, called at the end of the
 * constructor, fills the list and works out the date, locking the picker when a known date is
 * found. OK stores the date for daily and weekly sets, then tests the series limit, the five-day
 * week and an empty choice in that order. Only when all pass are the names left in sSelHolidays
 * and the dialog accepted.
 */
#include "workbench/dialogs/frmSelHolidays.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/calendar/us_holidays.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/list_moves.h"
#include "workbench/grids/observation_dates.h"

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: rgb(192,192,192);"));
    return label;
}

}  // namespace

frmSelHolidays::frmSelHolidays(const QString& seasonalityText, const SpreadGrid& grid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral("Enter date of first observation (mm/dd/yyyy)"), this)),
      Label2(heading(QStringLiteral("Available"), this)),
      Label3(heading(QStringLiteral("Selected"), this)),
      DTPicker1(new QDateEdit(this)),
      List1(new QListWidget(this)),
      List2(new QListWidget(this)),
      Command5(new QPushButton(QStringLiteral("Select All"), this)),
      Command1(new QPushButton(QStringLiteral("Select>"), this)),
      Command2(new QPushButton(QStringLiteral("<Remove"), this)),
      Command3(new QPushButton(QStringLiteral("OK"), this)),
      Command4(new QPushButton(QStringLiteral("Cancel"), this)),
      seasonalityText_(seasonalityText),
      grid_(grid) {
    setObjectName(QStringLiteral("frmSelHolidays"));
    setWindowTitle(QStringLiteral("Select Holidays"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    for (QListWidget* list : {List1, List2}) {
        // Sorting keeps both lists alphabetical whatever order the rows are moved in, so the names
        // handed over on OK are alphabetical too.
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // Push buttons in a dialog become the default when they take the focus; switching that off
    // here keeps Enter on OK.
    for (QPushButton* b : {Command5, Command1, Command2, Command4}) b->setAutoDefault(false);
    Command3->setDefault(true);
    auto* layout = new QGridLayout(this);
    auto* date = new QHBoxLayout;
    date->addWidget(Label1);
    date->addWidget(DTPicker1);
    layout->addLayout(date, 0, 0, 1, 3);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(Label3, 1, 2);
    layout->addWidget(List1, 2, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Command5, Command1, Command2, Command3, Command4}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 1);
    layout->addWidget(List2, 2, 2);
    resize(480, 330);
    connect(Command1, &QPushButton::clicked, this, &frmSelHolidays::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSelHolidays::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmSelHolidays::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmSelHolidays::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmSelHolidays::Command5_Click);
    // Moves directly instead of through Command1_Click, so a double click never brings up the
    // message about highlighting a holiday.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        if (moveHighlighted(*List1, *List2)) Command2->setEnabled(true);
    });
    connect(List2, &QListWidget::itemDoubleClicked, this, &frmSelHolidays::Command2_Click);
    // Has to come last, since it fills and sets the widgets built above.
    Form_Load();
}

// There are three cases: 12 drops the seven monthly names, 5, 7 and 52 keep every holiday, and any
// other value, such as 4, drops two. Text that is not a number converts to 0 and falls in the last
// case.
QStringList frmSelHolidays::offeredHolidays(int seasonality) {
    // Monthly data leave out the holidays of no fixed month or of a weekday;
    // the others the two Monday holidays of recent years.
    static const QStringList monthlyOut{"M_CINCODEMAYO", "M_COLUMBUSDAY", "M_MARDIGRAS",   "M_MARTINLKING",
                                        "M_MOTHERSDAY",  "M_PRESIDENTSDAY", "M_VETERANSDAY"};
    static const QStringList otherOut{"M_MARTINLKING", "M_PRESIDENTSDAY"};
    const bool daily = seasonality == 5 || seasonality == 7 || seasonality == 52;
    QStringList names;
    for (vxcal::Holiday h : vxcal::allHolidays()) {
        const QString name = QString::fromLatin1(vxcal::holidayName(h).data(), vxcal::holidayName(h).size());
        if (seasonality == 12 && monthlyOut.contains(name)) continue;
        if (seasonality != 12 && !daily && otherOut.contains(name)) continue;
        names << name;
    }
    names.sort();
    return names;
}

// Gives the Sunday nearest January 1, at most three days away, so week one starts between December
// 29 and January 4. In 2020 January 1 was a Wednesday (3), which goes back to December 29, 2019;
// in 2021 it was a Friday (5), which goes forward two days to January 3.
QDate frmSelHolidays::weekOneSunday(int year) {
    const QDate first(year, 1, 1);
    const int weekday = first.dayOfWeek();  // Monday 1 ... Sunday 7
    if (weekday == 7) return first;
    if (weekday <= 3) return first.addDays(-weekday);
    return first.addDays(7 - weekday);
}

// The holidays offered follow the seasonality text given to the constructor, while the date
// handling follows the seasonality in the series properties.
void frmSelHolidays::Form_Load() {
    MainModule& m = vxmain();
    const clSeriesProperties& p = m.objSeriesProperties();
    List1->addItems(offeredHolidays(seasonalityText_.trimmed().toInt()));
    Command2->setEnabled(false);
    m.bExit = false;
    const int s = p.Seasonality();
    DTPicker1->setMaximumDate(QDate::currentDate().addDays(-10));
    // Daily sets may begin before 2001: a known first date must be shown.
    DTPicker1->setMinimumDate(QDate(1800, 1, 1));
    DTPicker1->setDate(QDate(2001, 1, 1));
    const bool dated = s != 12;
    Label1->setVisible(dated);
    DTPicker1->setVisible(dated);
    // A weekly set starts at its beginning period counted in weeks from week one: year 2021 and
    // period 3 give January 3 plus 14 days, January 17.
    if (s == 52)
        DTPicker1->setDate(weekOneSunday(p.BeginningYear.trimmed().toInt()).addDays(7 * (p.BeginningPeriod - 1)));
    if (s == 5 || s == 7 || s == 12 || s == 52) {
        const QString known = wbData().sFirstObsDate;
        // With a first date already stored, the loop ends at column 2, using that column's own
        // date if it is headed DATE and the stored one otherwise. With none stored, it goes on to
        // the first DATE header up to column 150; if there is none, the picker stays open for the
        // user.
        for (int col = 2; col <= 150; ++col) {
            const bool dateColumn = grid_.cellText(col, 0).trimmed() == QLatin1String("DATE");
            const QString text = dateColumn ? grid_.cellText(col, 1) : known;
            if (!dateColumn && known.isEmpty()) continue;
            // Row 1 under the header holds the first observation. Text that yields no day leaves
            // the date set earlier.
            if (const std::optional<int> day = dayOfDateText(text)) DTPicker1->setDate(dateOfDay(*day));
            DTPicker1->setEnabled(false);
            break;
        }
    }
}

void frmSelHolidays::Command1_Click() {
    if (!moveHighlighted(*List1, *List2)) {
        forms::MsgBox(QStringLiteral("You must highlight one of the available holidays before you press the \"Select\" "
                                     "button!"),
                      forms::vbOKOnly, QStringLiteral("Option Error"));
        return;
    }
    Command2->setEnabled(true);
}

// Also serves a double click in the Selected list. Nothing highlighted means nothing moves, and no
// message is shown.
void frmSelHolidays::Command2_Click() {
    moveHighlighted(*List2, *List1);
    if (List2->count() == 0) Command2->setEnabled(false);
}

void frmSelHolidays::Command5_Click() {
    // moveHighlighted takes only highlighted rows, so all of them are highlighted first. With
    // nothing left to move, the Remove button keeps its state.
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setSelected(true);
    if (moveHighlighted(*List1, *List2)) Command2->setEnabled(true);
}

void frmSelHolidays::Command4_Click() {
    // The load cleared this flag, so finding it set afterwards tells the caller that the user
    // cancelled.
    vxmain().bExit = true;
    reject();
}

void frmSelHolidays::Command3_Click() {
    MainModule& m = vxmain();
    clSeriesProperties& p = m.objSeriesProperties();
    const int s = p.Seasonality();
    const bool dated = s == 5 || s == 7 || s == 52;
    // Stored before the checks, so a refusal over the limit or an empty choice keeps the date. The
    // next load of this dialog can read it back.
    if (dated) wbData().sFirstObsDate = DTPicker1->date().toString(QStringLiteral("MM/dd/yyyy"));
    const int chosen = List2->count();
    // A total of exactly 150 passes. With 140 series and 14 chosen the total is 154, and the
    // message asks for 4 fewer.
    if (p.NumberOfSeries() + chosen > 150) {
        forms::MsgBox(QStringLiteral("By adding the %1 selected series you would exceed the maximum number of series in "
                                     "a model, 150. You must reduce your selection by %2 series.")
                          .arg(chosen)
                          .arg(p.NumberOfSeries() + chosen - 150),
                      forms::vbOKOnly, QStringLiteral("Process Error"));
        return;
    }
    if (s == 5) {
        const int period = p.BeginningPeriod;
        // The beginning period must be the weekday of the first date, Monday 1 to Friday 5 as Qt
        // counts them. Period 3 passes only with a Wednesday, and a weekend date never passes.
        if (period < 1 || period > 5 || DTPicker1->date().dayOfWeek() != period) {
            forms::MsgBox(QStringLiteral("For series with a seasonality of 5, \"Holidays\" may only be calculated if the "
                                         "days in the week are Monday through Friday. Based on the date you have "
                                         "indicated, this is not the case; therefore we cannot proceed.\r\n\r\n"),
                          forms::vbOKOnly, QStringLiteral("FYI"));
            // The load may have locked the picker, so it is opened again for a correction.
            // Clearing the stored date keeps the refused one from being taken as known at the next
            // load.
            DTPicker1->setEnabled(true);
            DTPicker1->setFocus();
            wbData().sFirstObsDate.clear();
            return;
        }
    }
    if (chosen == 0) {
        forms::MsgBox(QStringLiteral("You must select a series before processing can continue."), forms::vbOKOnly,
                      QStringLiteral("Process Error"));
        return;
    }
    // Emptied first so that names from an earlier OK are not kept beside the new ones.
    sSelHolidays.clear();
    for (int i = 0; i < chosen; ++i) sSelHolidays << List2->item(i)->text();
    // Zero counts as not yet set and takes the number of forecasts, so 0 with 12 forecasts becomes
    // 12; any other count is kept.
    if (p.NumberOfFurtureValues == 0) p.NumberOfFurtureValues = p.NumberOfForecasts;
    accept();
}
