/*
 * Asks for the calendar date of the first observation, proposing the one encoded in the output
 * series' name where there is one. On OK the date is checked against the seasonality, stored in
 * the shared workbench data and, for a seasonality of 7, written into the output name. The name is
 * read and written through the two functions given to the constructor, so the dialog needs no
 * knowledge of the grid. Failures reach the caller through the shared bExit flag.
 */
#include "workbench/dialogs/frmFirstobservation.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/date_prefix.h"
#include "platform/forms/caption_widths.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "workbench/grids/observation_dates.h"

frmFirstobservation::frmFirstobservation(std::function<QString()> outputHeader,
                                         std::function<void(const QString&)> setOutputHeader, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      DTPicker1(new QDateEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      outputHeader_(std::move(outputHeader)),
      setOutputHeader_(std::move(setOutputHeader)) {
    setWindowTitle(QStringLiteral("Enter Date of First Observation"));
    forms::fitWidthToTitle(this);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(DTPicker1);
    row->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmFirstobservation::cmdOK_Click);
    // Calls outputHeader_, so that function has to work already while the dialog is being
    // constructed.
    Form_Load();
}

void frmFirstobservation::Form_Load() {
    vxmain().bExit = false;
    const QString name = outputHeader_().trimmed();
    // A date is taken from the name only if it starts with two underscores. Both steps, prefix to
    // text and text to day, may yield nothing, and the fallback below then applies.
    const std::optional<QString> prefixed = name.startsWith(QLatin1String("__")) ? datePrefixText(name) : std::nullopt;
    const std::optional<int> day = prefixed ? dayOfDateText(*prefixed) : std::nullopt;
    if (day) {
        DTPicker1->setDate(dateOfDay(*day));
        // Leaves before the date range is set, so a date from the name is not limited to 2001 and
        // later.
        return;
    }
    // A first date the two-digit year of the name's prefix reads back as it was.
    DTPicker1->setDate(QDate(2001, 1, 1));
    // The latest date offered is ten days before today.
    DTPicker1->setDateRange(QDate(2001, 1, 1), QDate::currentDate().addDays(-10));
}

void frmFirstobservation::cmdOK_Click() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("frmFirstobservation"), QStringLiteral("cmdOK_Click"));
    try {
        const QDate date = DTPicker1->date();
        if (!date.isValid()) {
            m.objMsgBox().Display(QStringLiteral("You must enter the calendar date of the first observation in your data."),
                                  forms::vbOKOnly, QStringLiteral("For Your Information"));
            return;
        }
        const int seasonality = m.objSeriesProperties().Seasonality();
        // With any other seasonality the date is not used: the dialog is accepted without storing
        // it or touching the name.
        if (seasonality != 5 && seasonality != 7) {
            accept();
            return;
        }
        // Stored ahead of the weekday check, which has to clear it again on refusal.
        wbData().sFirstObsDate = date.toString(QStringLiteral("MM/dd/yyyy"));
        // Working days: the date's weekday must be the beginning period (1 Monday .. 5 Friday).
        const int period = m.objSeriesProperties().BeginningPeriod;
        // QDate also counts weekdays from 1 for Monday, so the two numbers compare directly. 3
        // January 2001, a Wednesday, passes with a beginning period of 3. A Saturday gives 6 and
        // can never match a period from 1 to 5.
        if (seasonality == 5 && (period < 1 || period > 5 || date.dayOfWeek() != period)) {
            m.objMsgBox().Display(
                QStringLiteral("For series with a seasonality of 5, \"Holidays\" and \"UserDefined\" series may only be "
                               "calculated if the days in the week are Monday through Friday. Based on the date you "
                               "have indicated, this is not the case.\r\n\r\nIf your work week is Monday through "
                               "Friday, please make sure that day in your date corresponds to your indicated "
                               "beginning(Minor) period (e.g. 1 = Monday, 2 = Tuesday, 3 = Wednesday,4 = Thursday, "
                               "and 5 = Friday). If not, select \"Cancel\".\r\n\r\n"),
                forms::vbOKOnly, QStringLiteral("FYI"));
            // Keeps a refused date from staying behind in the shared data. The dialog remains open
            // for another try.
            wbData().sFirstObsDate.clear();
            DTPicker1->setFocus();
            return;
        }
        const QString name = outputHeader_().trimmed();
        // A name that already starts with the underscores is kept, so confirming again does not
        // add a second prefix. A seasonality of 5 leaves the name alone.
        if (seasonality == 7 && !name.startsWith(QLatin1String("__"))) {
            const QString dated = problemset::datedOutputName(date, name);
            setOutputHeader_(dated);
            m.objMsgBox().Display(QStringLiteral("The name of the output series has been changed to incorporate the "
                                                 "date of the first observation in your data: ") +
                                      dated + QStringLiteral("\r\n"),
                                  forms::vbOKOnly, QStringLiteral("For Your Information"));
        }
        accept();
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // Tells the caller that the dialog ended on an error. A refused date does not set this
        // flag.
        m.bExit = true;
        reject();
    }
}
