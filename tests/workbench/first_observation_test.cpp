// The first-observation date of a daily or working-day set: a daily output
// series carries the date in its name; a working-day date must fall on the
// weekday of the beginning period.
#include <QDate>
#include <QDateEdit>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/caption_widths.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/dialogs/SeriesProp.h"
#include "workbench/dialogs/frmFirstobservation.h"

namespace {

using FirstObservation = vxtest::WorkbenchTest;

TEST_F(FirstObservation, TheDateIsTakenByTheSetsCalendar) {
    const struct {
        int seasonality, beginPeriod;
        QDate date;
        const char* before;     // the output series' name before
        const char* name;       // the output series' name afterwards
        const char* firstDate;  // sFirstObsDate afterwards
        bool closed;            // OK closed the dialog
        const char* title;      // the message shown, if any
    } cases[] = {
        {7, 1, QDate(2001, 12, 31), "SALES", "__123101SALES", "12/31/2001", true, "For Your Information"},
        // a date inside the name is replaced, not cut in two
        {7, 1, QDate(2010, 1, 1), "D__010110", "__010110D", "01/01/2010", true, "For Your Information"},
        {7, 1, QDate(2010, 1, 1), "DEMAND_2", "__010110DEMAND", "01/01/2010", true, "For Your Information"},
        {5, 1, QDate(2024, 1, 1), "SALES", "SALES", "01/01/2024", true, ""},   // a Monday, period 1
        {5, 5, QDate(2024, 1, 5), "SALES", "SALES", "01/05/2024", true, ""},   // a Friday, period 5
        {5, 1, QDate(2024, 1, 2), "SALES", "SALES", "", false, "FYI"},         // a Tuesday is refused
        {5, 6, QDate(2024, 1, 6), "SALES", "SALES", "", false, "FYI"},         // no working day is period 6
        {12, 1, QDate(2024, 1, 2), "SALES", "SALES", "", true, ""},            // other calendars keep no date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString() + " seasonality " + std::to_string(c.seasonality));
        forms::ScriptedReplies replies;
        clSeriesProperties& p = vxmain().objSeriesProperties();
        p.setSeasonality(static_cast<int16_t>(c.seasonality));
        p.BeginningPeriod = static_cast<int16_t>(c.beginPeriod);
        wbData().sFirstObsDate.clear();
        QString header = QString::fromLatin1(c.before);
        frmFirstobservation dialog([&] { return header; }, [&](const QString& name) { header = name; });
        dialog.DTPicker1->setDate(c.date);
        dialog.setResult(-1);
        dialog.cmdOK_Click();
        EXPECT_EQ(header, c.name);
        EXPECT_EQ(wbData().sFirstObsDate, c.firstDate);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closed);
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), *c.title ? 1u : 0u);
        if (*c.title) {
            EXPECT_EQ(shown[0].title, c.title);
        }
        if (c.seasonality == 7) {
            EXPECT_EQ(shown[0].text, QStringLiteral("The name of the output series has been changed to incorporate the "
                                                    "date of the first observation in your data: ") +
                                         QLatin1String(c.name) + QStringLiteral("\r\n"));
        }
    }
}

// A set without a date in its name is offered 1 January 2001 to ten days
// ago, so the prefix's two-digit year reads back as the year chosen; a
// name's own date is shown as it reads.
TEST_F(FirstObservation, ThePickerOffersOnlyDatesThePrefixKeeps) {
    vxmain().objSeriesProperties().setSeasonality(7);
    const QDate latest = QDate::currentDate().addDays(-10);
    const struct {
        const char* name;
        QDate typed;  // invalid: nothing typed
        QDate shown;
    } cases[] = {{"SALES", QDate(), QDate(2001, 1, 1)},
                 {"SALES", QDate(1975, 1, 1), QDate(2001, 1, 1)},
                 {"SALES", QDate::currentDate(), latest},
                 {"SALES", QDate(2010, 6, 1), QDate(2010, 6, 1)},
                 {"__070485SALES", QDate(), QDate(1985, 7, 4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.typed.toString().toStdString()));
        QString header = QString::fromLatin1(c.name);
        frmFirstobservation dialog([&] { return header; }, [&](const QString& name) { header = name; });
        if (c.typed.isValid()) dialog.DTPicker1->setDate(c.typed);
        EXPECT_EQ(dialog.DTPicker1->date(), c.shown);
    }
    forms::ScriptedReplies replies;
    QString header = QStringLiteral("SALES");
    frmFirstobservation dialog([&] { return header; }, [&](const QString& name) { header = name; });
    dialog.DTPicker1->setDate(QDate(1975, 1, 1));
    dialog.cmdOK_Click();
    EXPECT_EQ(header, "__010101SALES") << "never a prefix that reads back as 2075";
}

// Small windows are as wide as their title and the title bar's buttons,
// so the window manager does not shorten the title.
TEST_F(FirstObservation, SmallWindowsShowTheirWholeTitle) {
    frmFirstobservation first([] { return QStringLiteral("SALES"); }, [](const QString&) {});
    SeriesProp properties;
    for (QWidget* window : std::initializer_list<QWidget*>{&first, &properties}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->adjustSize();
        EXPECT_GE(window->width(), window->fontMetrics().horizontalAdvance(window->windowTitle()) + forms::kTitleBarRoom);
    }
}

}  // namespace
