// Series > Add as a person uses it: interventions, holidays and user-defined
// series added through their dialogs, the values of the new columns, the
// file Save writes with them, the limits, and detected pulses combined
// into one input series.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "common/forecast/frmProgress.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "tools/problem_set_file.h"
#include "workbench/dialogs/frmGen_Int.h"
#include "workbench/dialogs/frmMethod.h"
#include "workbench/dialogs/frmSelHolidays.h"
#include "workbench/dialogs/frmUserDefSeries.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

// A set of one series: `observations` values from (year, period), with
// forecasts and retained values.
void writeSet(const QString& path, const QString& name, int seasonality, int year, int period, int observations,
              int retained, int forecasts) {
    // The history is computed from `t` alone, so each run gets the same file. For t = 1 the value
    // is 100 + 3 + 0.5 + 2 = 105.5, the last term being 7919 % 13. The counts set here must agree
    // with the vectors pushed below.
    problemset::ProblemSet set;
    set.dataProp(1) = 1;
    set.dataProp(2) = static_cast<int16_t>(seasonality);
    set.dataProp(3) = static_cast<int16_t>(year);
    set.dataProp(4) = static_cast<int16_t>(period);
    set.dataProp(5) = static_cast<int16_t>(observations);
    set.dataProp(7) = static_cast<int16_t>(retained);
    set.dataProp(8) = static_cast<int16_t>(forecasts);
    set.names << name;
    // Type 0 marks the output series; the tests below expect the same 0 at its place in
    // `iDataTypes`.
    set.types.push_back(0);
    std::vector<double> y;
    for (int t = 0; t < observations; ++t) y.push_back(100 + t % 12 * 3 + t * 0.5 + (t * 7919 % 13));
    set.history.push_back(y);
    std::vector<double> r;
    for (int t = 0; t < retained; ++t) r.push_back(100 + t);
    set.retained.push_back(r);
    problemset::writeProblemSet(path, set, problemset::WriteForm{});
}

// Row 0 holds the column headers and series columns count from 1, so 0 is free to mean "not
// found". Headers are trimmed before the comparison, so padding in the grid does not matter.
int columnNamed(const SpreadGrid& grid, const QString& name) {
    for (int c = 1; c <= grid.MaxCols(); ++c)
        if (grid.cellText(c, 0).trimmed() == name) return c;
    return 0;
}

// A missing column yields an empty vector instead of an error. `rowsHolding` turns that into an
// empty list too, so a test that must tell "absent" from "no ones" checks the size or the header
// as well.
std::vector<double> column(const SpreadGrid& grid, const QString& name) {
    std::vector<double> values;
    const int c = columnNamed(grid, name);
    if (c == 0) return values;
    for (int r = 1; r <= grid.MaxRows(); ++r) values.push_back(grid.cellValue(c, r));
    return values;
}

// Rows (from 1) that hold `value`.
std::vector<int> rowsHolding(const std::vector<double>& values, double value = 1) {
    // The comparison is exact, which suits columns that hold whole numbers such as 0 and 1.
    // Indexes are shifted by one so that results read as grid rows and thus as observation
    // numbers.
    std::vector<int> rows;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) rows.push_back(static_cast<int>(i) + 1);
    return rows;
}


// The path is queued before the Open handler is called, because the file dialog is answered from
// `replies` while that handler is still running. Callers check `bDataLoaded` themselves, as a
// failed load is not reported here.
std::unique_ptr<frmtamberly> openSet(forms::ScriptedReplies& replies, const QString& path) {
    auto w = std::make_unique<frmtamberly>();
    w->Form_Load();
    w->resize(1280, 800);
    replies.file(path);
    w->mnu_File_Open_Click();
    return w;
}

// The position in the submenu chooses the kind: 0 is a level shift, 1 a pulse, 2 a seasonal pulse
// and 3 a trend. Reordering the menu would make these tests open the wrong dialog.
QAction* interventionItem(frmtamberly& w, int kind) { return w.mnu_series_add_gen_series->actions()[kind]; }

// The intervention dialog answered with start and end periods.
void answerIntervention(forms::ScriptedReplies& replies, int y1, int p1, int y2 = 0, int p2 = 0,
                        const char* screen = nullptr) {
    // The reply runs later, when the menu item opens the dialog and this function has already
    // returned, so its arguments are captured by copy. The cast is to a reference and throws if
    // another kind of dialog opens.
    replies.modal([=](QDialog& window) {
        auto& d = dynamic_cast<frmGen_Int&>(window);
        d.Text1->setText(QString::number(y1));
        d.Text2->setText(QString::number(p1));
        // The end boxes are enabled just for kinds that have an end, such as a level shift or a
        // trend. For a pulse the end stays untouched, and the zeros passed by default are not
        // typed.
        if (d.Text3->isEnabled()) {
            d.Text3->setText(QString::number(y2));
            d.Text4->setText(QString::number(p2));
        }
        if (screen) vxtest::grab(d, screen);
        d.Command1_Click();
    });
}

TEST_F(Workbench, InterventionsOfEachKindGoIntoTheThreeGrids) {
    const QString path = appPath("SALES.ASC");
    writeSet(path, "SALES", 12, 2000, 1, 30, 10, 12);
    forms::ScriptedReplies replies;
    auto w = openSet(replies, path);
    ASSERT_TRUE(w->bDataLoaded);

    // Each answer is queued before its menu item is triggered, since `trigger` returns after the
    // dialog has closed. With data from 2000/1, start 2000/4 is observation 4 and end 2000/9 is
    // observation 9.
    answerIntervention(replies, 2000, 4, 2000, 9, "intervention-level");
    interventionItem(*w, 0)->trigger();
    // 2002/6 is 2 * 12 + 6 = 30, the last historical observation, so this pulse tests the edge of
    // the grid.
    answerIntervention(replies, 2002, 6);
    interventionItem(*w, 1)->trigger();
    answerIntervention(replies, 2000, 3, 0, 0, "intervention-seasonal-pulse");
    interventionItem(*w, 2)->trigger();
    // The trend starts at observation 25 (2002/1) and ends at 40 (2003/4), ten periods past the 30
    // historical ones. It therefore has to go on into the future and retained grids.
    answerIntervention(replies, 2002, 1, 2003, 4);
    interventionItem(*w, 3)->trigger();
    // Nothing left in the queue shows that each of the four dialogs did open.
    EXPECT_EQ(replies.pending(), 0);

    // The expected names join a kind prefix, the start observation padded to five digits and the
    // output name. New columns stand to the right of the output in the order they were added.
    const std::vector<QString> names{"SALES", "IIL00004SALES", "IIP00030SALES", "IIS00003SALES", "IIT00025SALES"};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(w->fpSpread1->cellText(c, 0).trimmed(), names[c - 1]);
    const auto announced = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(announced.size(), 4u);
    EXPECT_EQ(announced[0].text, "The intervention series name is IIL00004SALES\r\r");
    EXPECT_EQ(announced[0].buttons, forms::vbInformation);

    const SpreadGrid &h = *w->fpSpread1, &f = *w->fpFutureValues, &r = *w->fpRetainedData;
    EXPECT_EQ(rowsHolding(column(h, "IIL00004SALES")), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rowsHolding(column(h, "IIP00030SALES")), (std::vector<int>{30}));
    // The seasonal pulse repeats every 12 periods from 3: 3, 15, 27 and then 39. With 30
    // historical rows, observation 39 is row 9 of the future grid. The retained rows cover the
    // same periods from 31 on, so they show it in row 9 too.
    EXPECT_EQ(rowsHolding(column(h, "IIS00003SALES")), (std::vector<int>{3, 15, 27}));
    EXPECT_EQ(rowsHolding(column(f, "IIS00003SALES")), (std::vector<int>{9}));
    EXPECT_EQ(rowsHolding(column(r, "IIS00003SALES")), (std::vector<int>{9}));
    EXPECT_TRUE(rowsHolding(column(f, "IIL00004SALES")).empty());
    const std::vector<double> trend = column(h, "IIT00025SALES");
    // The trend counts 1, 2, 3 from its start: row 25 holds 1 and row 30 holds 6.
    for (int t = 1; t <= 30; ++t) EXPECT_EQ(trend[t - 1], t >= 25 ? t - 24 : 0) << t;
    const std::vector<double> futureTrend = column(f, "IIT00025SALES"), retainedTrend = column(r, "IIT00025SALES");
    ASSERT_EQ(futureTrend.size(), 12u);
    ASSERT_EQ(retainedTrend.size(), 10u);
    // The count carries on across the grid border: future row k is observation 30 + k and holds 30
    // + k - 24 = k + 6. Row 1 thus holds 7 and row 10 holds 16.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(futureTrend[k - 1], k + 6) << k;
        EXPECT_EQ(retainedTrend[k - 1], k + 6) << k;
    }
    // Index 10 is future row 11, observation 41, one past the end period. The trend drops back to
    // 0 there and does not stay at 16.
    EXPECT_EQ(futureTrend[10], 0);
    // New columns are locked; the counts and data types follow them.
    EXPECT_TRUE(h.cellFormat(columnNamed(h, "IIT00025SALES"), 1).locked());
    clSeriesProperties& p = vxmain().objSeriesProperties();
    // Four interventions and the output. `iDataTypes` follows the file order, in which the output
    // comes last, so indexes 1 to 4 are the interventions although the output is the first column
    // of the grid.
    EXPECT_EQ(p.NumberOfSeries(), 5);
    EXPECT_EQ(p.NumberOfFurtureValues, 12);
    EXPECT_EQ(w->txtSeries->text(), "5");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(wbData().iDataTypes(i), 1) << i;

    // The same kind at the same start again: refused, nothing changes.
    answerIntervention(replies, 2000, 4, 2000, 9);
    // The dialog itself is answered as before; the refusal comes from the name, which is built
    // from kind, start and output and so repeats the first one. The end period plays no part in
    // the name.
    interventionItem(*w, 0)->trigger();
    EXPECT_EQ(replies.shown().back().text,
              "The indicated series name IIL00004SALESis a duplicate of an existing series. \r\n\r\n");
    EXPECT_EQ(h.MaxCols(), 5);
    EXPECT_EQ(p.NumberOfSeries(), 5);

    // Save writes them; the reader reads them back.
    const QString saved = appPath("SAVED.ASC");
    replies.file(saved);
    w->mnu_file_save_Click();
    const vxtools::ProblemSetFile back = vxtools::readProblemSetFile(saved.toStdString());
    ASSERT_TRUE(back.refusal.empty()) << back.refusal;
    // The file lists the inputs first and the output last, unlike the grid. Index 3 in the checks
    // below is therefore the trend series.
    EXPECT_EQ(back.set.names, (QStringList{"IIL00004SALES", "IIP00030SALES", "IIS00003SALES", "IIT00025SALES", "SALES"}));
    EXPECT_EQ(back.set.types, (std::vector<int16_t>{1, 1, 1, 1, 0}));
    EXPECT_EQ(back.set.history[3], trend);
    EXPECT_EQ(back.set.future[3], futureTrend);
    EXPECT_EQ(back.set.retained[3], retainedTrend);
    w->close();
}

TEST_F(Workbench, HolidaysOfAMonthlyAndADailySet) {
    // Row numbers are observation numbers. In the monthly case December 2000 and 2001 are rows 12
    // and 24, and December 2002 is 36, future row 6. In the daily case row 1 is 20 December, so
    // Christmas is row 6 and New Year's Day row 13. The 14 future days run from 3 to 16 January
    // and hold neither.
    const struct {
        QString file, name;
        int seasonality, year, period, observations, forecasts;
        QStringList holidays;
        QString firstDate;  // the date column's first row
        std::vector<std::vector<int>> rows;  // per holiday, alphabetical: the historical rows holding 1
        std::vector<std::vector<int>> future;
        int type;
    } cases[] = {
        // Monthly from 2000/1: Easter 2000 and 2001 in April, 2002 on 31 March.
        {"MONTHLY.ASC", "SALES", 12, 2000, 1, 30, 12, {"M_GOODFRIDAY", "M_CHRISTMAS"}, "1/2000",
         {{12, 24}, {4, 16, 27}}, {{6}, {10}}, 1},
        // Daily from Thursday 20 December 2001 (a name dated by its prefix).
        {"DAILY.ASC", "__122001SHOP", 7, 2001, 4, 14, 14, {"M_NEWYEARS", "M_CHRISTMAS"}, "12/20/2001",
         {{6}, {13}}, {{}, {}}, 3},
    };
    for (const auto& c : cases) {
        const QString path = appPath(c.file);
        writeSet(path, c.name, c.seasonality, c.year, c.period, c.observations, 0, c.forecasts);
        forms::ScriptedReplies replies;
        auto w = openSet(replies, path);
        ASSERT_TRUE(w->bDataLoaded) << c.file.toStdString();
        // Capturing by reference works here because the reply runs inside the `trigger` call
        // below, while `c` is still in scope.
        replies.modal([&](QDialog& window) {
            auto& d = dynamic_cast<frmSelHolidays&>(window);
            // The dialog offers 11 holidays for monthly data and 18 for daily data.
            EXPECT_EQ(d.List1->count(), c.seasonality == 12 ? 11 : 18);
            for (int i = 0; i < d.List1->count(); ++i)
                d.List1->item(i)->setSelected(c.holidays.contains(d.List1->item(i)->text()));
            // `Command1_Click` takes the marked holidays over into the choice and `Command3_Click`
            // accepts it. Without the first call there would be nothing chosen to accept.
            d.Command1_Click();
            vxtest::grab(d, c.seasonality == 12 ? "holidays-monthly" : "holidays-daily");
            d.Command3_Click();
        });
        w->mnu_series_add_holidays->trigger();
        const SpreadGrid &h = *w->fpSpread1, &f = *w->fpFutureValues;
        // The holiday columns come out in alphabetical order whatever order they were chosen in,
        // and the expected rows in `cases` are listed the same way.
        QStringList sorted = c.holidays;
        sorted.sort();
        // The output, two holidays and the date column make four columns. The date column is not a
        // series, so `NumberOfSeries` is 3.
        ASSERT_EQ(h.MaxCols(), 4) << c.file.toStdString();
        EXPECT_EQ(h.cellText(2, 0), sorted[0]);
        EXPECT_EQ(h.cellText(3, 0), sorted[1]);
        EXPECT_EQ(h.cellText(4, 0), "DATE");
        EXPECT_EQ(h.cellText(4, 1), c.firstDate);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(rowsHolding(column(h, sorted[k])), c.rows[k]) << sorted[k].toStdString();
            EXPECT_EQ(rowsHolding(column(f, sorted[k])), c.future[k]) << sorted[k].toStdString();
            EXPECT_EQ(wbData().iDataTypes(k + 1), c.type);
        }
        // Index 3 is the output, which follows the two holidays in file order.
        EXPECT_EQ(wbData().iDataTypes(3), 0);
        EXPECT_EQ(vxmain().objSeriesProperties().NumberOfSeries(), 3);
        EXPECT_EQ(f.cellText(f.MaxCols(), 0), "DATE");
        // A second choice replaces the first, with a notice.
        replies.modal([&](QDialog& window) {
            auto& d = dynamic_cast<frmSelHolidays&>(window);
            // `Command5_Click` chooses every holiday on offer, so nothing has to be marked in the
            // list first.
            d.Command5_Click();
            d.Command3_Click();
        });
        w->mnu_series_add_holidays->trigger();
        EXPECT_EQ(replies.shown().back().text, "All previously selected holidays have been deleted.") ;
        // The full list plus the output and the date column: 13 columns for monthly data and 20
        // for daily. If the first two holidays were kept beside the new ones, the grid would be
        // two columns wider.
        EXPECT_EQ(h.MaxCols(), (c.seasonality == 12 ? 11 : 18) + 2);
        const QString saved = appPath("SAVED_" + c.file);
        replies.file(saved);
        w->mnu_file_save_Click();
        const vxtools::ProblemSetFile back = vxtools::readProblemSetFile(saved.toStdString());
        ASSERT_TRUE(back.refusal.empty()) << back.refusal;
        EXPECT_EQ(back.set.names.size(), h.MaxCols() - 1);
        EXPECT_FALSE(back.set.names.contains("DATE"));
        w->close();
    }
}

// What a person does in the user-defined series dialog: name, data type
// through its picker, method (and the method's page), OK.
struct UserDefined {
    QString name;        // typed; empty when the method names the series
    int type;            // -1: the method sets it
    QString method;
    int pick = 0;        // the method page's option, from 1
    const char* screen = nullptr;
    QDate firstDate = {};  // typed into the date box when valid
};

void answerUserDefined(forms::ScriptedReplies& replies, const UserDefined& u) {
    // `u` is captured by copy because callers pass temporaries that are gone when the reply runs.
    // `replies` is captured by reference, since the replies for the nested dialogs have to go into
    // the same queue.
    replies.modal([&replies, u](QDialog& window) {
        auto& d = dynamic_cast<frmUserDefSeries&>(window);
        d.Text1->setText(u.name);
        if (u.firstDate.isValid()) d.DTPicker1->setDate(u.firstDate);
        if (u.type >= 0) {
            // The picker opens from inside `Combo1_Click`, so its reply must be queued before that
            // call, while the outer dialog is still being answered.
            replies.modal([u](QDialog& picker) {
                auto& t = dynamic_cast<frmDataType&>(picker);
                t.types[static_cast<std::size_t>(u.type)]->setChecked(true);
                if (u.screen) vxtest::grab(t, "datatype-picker");
                t.Command1->click();
            });
            d.Combo1->setCurrentIndex(0);
            d.Combo1_Click();
        }
        const int index = d.Combo2->findText(u.method);
        // A failed assertion leaves the lambda at once, so the dialog is not confirmed with a
        // method that is not in its list.
        ASSERT_GE(index, 0) << u.method.toStdString();
        // A reply for the method page is queued just for methods that open one. "4-4-5" or
        // "MonthlyEffect" open no page, and a reply queued for them would be left over for the
        // next dialog.
        if (u.pick > 0 || u.method == "Manual")
            replies.modal([u](QDialog& page) {
                auto& m = dynamic_cast<frmMethod&>(page);
                // The page has one group of radio buttons for the chosen method, and the loop
                // finds it by skipping the empty ones. For "Manual" `pick` is 0, so the index
                // `pick - 1` is valid there just because none of the three groups is filled.
                for (auto* list : {&m.weekdays, &m.months, &m.quarters})
                    if (!list->empty()) (*list)[static_cast<std::size_t>(u.pick - 1)]->setChecked(true);
                if (u.screen) vxtest::grab(m, u.screen);
                m.OK->click();
            });
        // The method is set after name and data type, and the page has been answered by the time
        // `Combo2_Click` returns. OK is pressed last, when the form is complete.
        d.Combo2->setCurrentIndex(index);
        d.Combo2_Click();
        if (u.screen && u.pick == 0) vxtest::grab(d, u.screen);
        d.Command1_Click();
    });
}

TEST_F(Workbench, UserDefinedSeriesOfEachMethod) {
    // M2 picks month 3: rows 3, 15 and 27, then 39, which is future row 9. Q1 picks quarter 2:
    // rows 2, 6 and 10, then 14, future row 2. In the daily sets row 1 is Thursday 20 December, so
    // D3's Wednesdays are rows 7 and 14. "Day" option 4 means Wednesday, counted from Sunday,
    // while G_DAILYEFFECT4 marks Thursdays, counted from Monday.
    const struct {
        const char* file;
        QString output;
        int seasonality, year, period, observations, forecasts;
        UserDefined series;
        QString column;
        std::vector<int> rows;        // historical rows holding 1 (empty: see values)
        std::vector<int> futureRows;  // future rows holding 1
        std::vector<double> firstValues;  // the first historical values, when not a 0/1 series
    } cases[] = {
        {"M1.ASC", "SALES", 12, 2000, 1, 30, 12, {"PROMO", 1, "Manual", 0, "userdef-manual"}, "M_PROMO", {}, {}, {0, 0, 0}},
        {"M2.ASC", "SALES", 12, 2000, 1, 30, 12, {"MARCH", 1, "Month", 3, "method-month"}, "G_MARCH", {3, 15, 27}, {9}, {}},
        {"M3.ASC", "SALES", 12, 2000, 1, 30, 12, {"", -1, "4-4-5"}, "G_4-4-5", {}, {}, {4, 4, 5, 4, 4, 5}},
        {"M4.ASC", "SALES", 12, 2000, 1, 30, 12, {"", -1, "Business Days"}, "G_BUSDAYS", {}, {}, {19, 19, 22}},
        {"M5.ASC", "SALES", 12, 2000, 1, 30, 12, {"", -1, "MonthlyEffect"}, "G_MONTHLYEFFECT1", {1, 13, 25}, {7}, {}},
        {"Q1.ASC", "UNITS", 4, 2001, 1, 12, 4, {"SPRING", 2, "Quarter", 2, "method-quarter"}, "G_SPRING", {2, 6, 10}, {2}, {}},
        {"D1.ASC", "__122001SHOP", 7, 2001, 4, 14, 7, {"FIRST", 1, "1st of each Month", 0, "userdef-daily"}, "G_FIRST", {13}, {}, {}},
        {"D2.ASC", "__122001SHOP", 7, 2001, 4, 14, 7, {"LAST", 3, "Last day of each Month"}, "G_LAST", {12}, {}, {}},
        {"D3.ASC", "__122001SHOP", 7, 2001, 4, 14, 7, {"WEDS", 1, "Day", 4, "method-weekday"}, "G_WEDS", {7, 14}, {7}, {}},
        {"D4.ASC", "__122001SHOP", 7, 2001, 4, 14, 7, {"", -1, "DailyEffect"}, "G_DAILYEFFECT4", {1, 8}, {1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = appPath(QLatin1String(c.file));
        writeSet(path, c.output, c.seasonality, c.year, c.period, c.observations, 0, c.forecasts);
        forms::ScriptedReplies replies;
        auto w = openSet(replies, path);
        ASSERT_TRUE(w->bDataLoaded);
        answerUserDefined(replies, c.series);
        w->mnu_series_add_userdef->trigger();
        const SpreadGrid &h = *w->fpSpread1, &f = *w->fpFutureValues;
        const std::vector<double> values = column(h, c.column), future = column(f, c.column);
        // An absent column would come back empty, so this size check must come before the
        // comparisons that index into `values`.
        ASSERT_EQ(values.size(), static_cast<std::size_t>(c.observations)) << c.column.toStdString();
        // An empty `firstValues` means a 0/1 series, compared by the rows that hold 1. Otherwise
        // just the leading values are compared, such as 4, 4, 5, 4, 4, 5 for one half-year of
        // "4-4-5".
        if (c.firstValues.empty()) {
            EXPECT_EQ(rowsHolding(values), c.rows);
            EXPECT_EQ(rowsHolding(future), c.futureRows);
        } else {
            for (std::size_t i = 0; i < c.firstValues.size(); ++i) EXPECT_EQ(values[i], c.firstValues[i]) << i;
        }
        const int col = columnNamed(h, c.column);
        // Series computed by a method get the prefix "G_" and are locked; a manual one gets "M_"
        // and stays open for typing.
        EXPECT_EQ(h.cellFormat(col, 1).locked(), c.column.startsWith("G_"));
        EXPECT_EQ(h.cellText(h.MaxCols(), 0), "DATE");
        // A method that names its own series also sets its type, which is 1 in these cases. The
        // index is `col - 1` because the output takes column 1 of the grid but the last place in
        // `iDataTypes`.
        EXPECT_EQ(wbData().iDataTypes(col - 1), c.series.type < 0 ? 1 : c.series.type);
        // Save writes the new series; the date column stays out.
        const QString saved = appPath(QStringLiteral("SAVED_") + QLatin1String(c.file));
        replies.file(saved);
        w->mnu_file_save_Click();
        const vxtools::ProblemSetFile back = vxtools::readProblemSetFile(saved.toStdString());
        ASSERT_TRUE(back.refusal.empty()) << back.refusal;
        const qsizetype k = back.set.names.indexOf(c.column);
        ASSERT_GE(k, 0);
        // The place in the file is looked up by name, as the file does not keep the grid's column
        // order.
        EXPECT_EQ(back.set.history[static_cast<std::size_t>(k)], values);
        EXPECT_FALSE(back.set.names.contains("DATE"));
        w->close();
    }
}

// Adding one effect family where the other is present takes the other's
// columns out of both grids, with their data types and counts; a manual
// series between them keeps its place and type.
TEST_F(Workbench, MonthlyAndQuarterlyEffectsAreNotKeptSideBySide) {
    // The counts are one less than the number of periods in a cycle: 11 effects for 12 months and
    // 3 for 4 quarters.
    const struct {
        const char* file;
        QString first, second, gone, kept;
        int keptCount;
    } cases[] = {
        {"EXQ.ASC", "QuarterlyEffect", "MonthlyEffect", "G_QUARTERLYEFFECT", "G_MONTHLYEFFECT", 11},
        {"EXM.ASC", "MonthlyEffect", "QuarterlyEffect", "G_MONTHLYEFFECT", "G_QUARTERLYEFFECT", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = appPath(QLatin1String(c.file));
        writeSet(path, "SALES", 12, 2000, 1, 30, 0, 12);
        forms::ScriptedReplies replies;
        auto w = openSet(replies, path);
        ASSERT_TRUE(w->bDataLoaded);
        answerUserDefined(replies, {"", -1, c.first});
        w->mnu_series_add_userdef->trigger();
        // Type 2 differs from the 1 of the effect series. If removing columns shifted the types
        // wrongly, the manual series would show it.
        answerUserDefined(replies, {"PROMO", 2, "Manual"});
        w->mnu_series_add_userdef->trigger();
        answerUserDefined(replies, {"", -1, c.second});
        w->mnu_series_add_userdef->trigger();

        const SpreadGrid &h = *w->fpSpread1, &f = *w->fpFutureValues;
        // Effect headers end in a running number, so they are matched by their stem.
        const auto headers = [](const SpreadGrid& grid, const QString& stem) {
            QStringList found;
            for (int col = 1; col <= grid.MaxCols(); ++col)
                if (grid.cellText(col, 0).contains(stem)) found << grid.cellText(col, 0).trimmed();
            return found;
        };
        EXPECT_TRUE(headers(h, c.gone).isEmpty());
        EXPECT_TRUE(headers(f, c.gone).isEmpty());
        EXPECT_EQ(headers(h, c.kept).size(), c.keptCount);
        EXPECT_EQ(headers(f, c.kept).size(), c.keptCount);
        const clSeriesProperties& p = vxmain().objSeriesProperties();
        // The output, the manual series and the effects that are kept: 2 + 11 = 13 or 2 + 3 = 5.
        // The grid's count, the stored property and the text box must agree on it.
        const int series = 2 + c.keptCount;
        EXPECT_EQ(p.NumberOfSeries(), series);
        EXPECT_EQ(wbData().DataProp(1), series);
        EXPECT_EQ(w->txtSeries->text(), QString::number(series));
        // This count leaves out the output, so it is one less than the number of series.
        EXPECT_EQ(p.QualfiedSeries, series - 1);
        EXPECT_EQ(h.MaxCols(), series + 1);
        EXPECT_EQ(h.cellText(h.MaxCols(), 0), "DATE");
        EXPECT_EQ(f.MaxCols(), series);
        EXPECT_EQ(p.NumberOfFurtureValues, 12);
        // The column is found by name because the removal of the first effect family can change
        // its position.
        const int promo = columnNamed(h, "M_PROMO");
        ASSERT_GT(promo, 0);
        EXPECT_EQ(wbData().iDataTypes(promo - 1), 2);
        for (int col = 2; col <= series; ++col)
            if (col != promo) { EXPECT_EQ(wbData().iDataTypes(col - 1), 1) << col; }
        EXPECT_EQ(wbData().iDataTypes(series), 0) << "the output series, last in the file";
        // The kept family still marks its own months or quarters.
        const std::vector<int> marked = c.keptCount == 11 ? std::vector<int>{1, 13, 25}
                                                          : std::vector<int>{1, 2, 3, 13, 14, 15, 25, 26, 27};
        // The first monthly effect marks each January: 1, 13 and 25. The first quarterly effect
        // marks the three months of each first quarter: 1 to 3, 13 to 15 and 25 to 27.
        EXPECT_EQ(rowsHolding(column(h, c.kept + "1")), marked);
        const QString saved = appPath(QStringLiteral("SAVED_") + QLatin1String(c.file));
        replies.file(saved);
        w->mnu_file_save_Click();
        const vxtools::ProblemSetFile back = vxtools::readProblemSetFile(saved.toStdString());
        ASSERT_TRUE(back.refusal.empty()) << back.refusal;
        // The output is counted in the file and the date column is not, so the number of names
        // equals `series`.
        EXPECT_EQ(back.set.names.size(), series);
        EXPECT_TRUE(back.set.names.filter(c.gone).isEmpty());
        w->close();
    }
}

// Future rows of a business-day set carry their dates, going on after the
// last historical Friday with the Monday.
TEST_F(Workbench, BusinessDayFutureRowsCarryTheirDates) {
    const QString path = appPath("BD.ASC");
    writeSet(path, "SHOP", 5, 2001, 1, 10, 0, 5);
    forms::ScriptedReplies replies;
    auto w = openSet(replies, path);
    ASSERT_TRUE(w->bDataLoaded);
    // The name "SHOP" carries no date, so the first one is typed into the dialog. Row 1 is Monday
    // 3 December 2001, and with five days a week row 10 is Friday 14 December.
    answerUserDefined(replies, {"PROMO", 1, "Manual", 0, nullptr, QDate(2001, 12, 3)});
    w->mnu_series_add_userdef->trigger();
    const SpreadGrid &h = *w->fpSpread1, &f = *w->fpFutureValues;
    ASSERT_EQ(h.cellText(h.MaxCols(), 0), "DATE");
    EXPECT_EQ(h.cellText(h.MaxCols(), 10), "12/14/2001");
    const QStringList dates = {"12/17/2001", "12/18/2001", "12/19/2001", "12/20/2001", "12/21/2001"};
    ASSERT_EQ(f.MaxRows(), 5);
    // Column 0 holds the row label: the observation number set right in five places, three spaces
    // and the date. Row 1 reads "   11   12/17/2001", the numbering going on from the 10
    // historical rows.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(f.cellText(0, r).endsWith(QStringLiteral("   ") + dates[r - 1])) << f.cellText(0, r).toStdString();
        EXPECT_TRUE(f.cellText(0, r).startsWith(QString::number(10 + r).rightJustified(5, QLatin1Char(' '))));
    }
    w->close();
}

TEST_F(Workbench, NamesAndCountsOverTheLimitsChangeNothing) {
    const QString path = appPath("SALES.ASC");
    writeSet(path, "SALES", 12, 2000, 1, 30, 0, 12);
    forms::ScriptedReplies replies;
    auto w = openSet(replies, path);
    ASSERT_TRUE(w->bDataLoaded);
    const SpreadGrid& h = *w->fpSpread1;

    // A name of 21 characters: the dialog refuses it and stays open.
    QString shown;
    replies.modal([&](QDialog& window) {
        auto& d = dynamic_cast<frmUserDefSeries&>(window);
        d.Text1->setText(QString(21, QLatin1Char('A')));
        // Type and method are written as edit text without calling the click handlers, so neither
        // the picker nor the method page opens and no nested reply is needed.
        d.Combo1->setEditText("1");
        d.Combo2->setEditText("Manual");
        d.Command1_Click();
        EXPECT_TRUE(d.isVisible());
        // The refusal empties the name box but keeps the window open, so the reply has to leave
        // through `Command2_Click`.
        EXPECT_TRUE(d.Text1->text().isEmpty());
        d.Command2_Click();
    });
    w->mnu_series_add_userdef->trigger();
    EXPECT_EQ(replies.shown().back().text,
              "The series name is limited to 20 characters. Please adjust the name accordingly\r\n\r\n");
    EXPECT_EQ(h.MaxCols(), 1);

    clSeriesProperties& p = vxmain().objSeriesProperties();
    // The count is set directly and no columns are added, so the limit is reached while the grid
    // still has one column. At 150 there is no room for even one more series.
    p.setNumberOfSeries(150);
    replies.modal([](QDialog&) {});
    interventionItem(*w, 0)->trigger();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text,
              "Adding a new Series will exceed the maximum number of series in a data set.\r\n");
    EXPECT_EQ(h.MaxCols(), 1);

    // 145 + 8 = 153 is three over the limit of 150, which is the number the message asks to take
    // away.
    p.setNumberOfSeries(145);
    replies.modal([](QDialog& window) {
        auto& d = dynamic_cast<frmSelHolidays&>(window);
        for (int i = 0; i < 8; ++i) d.List1->item(i)->setSelected(true);
        d.Command1_Click();
        d.Command3_Click();
        // The choice is refused as a whole: none of the eight is added, though five would fit, and
        // the dialog stays open until `Command4_Click`.
        EXPECT_TRUE(d.isVisible());
        d.Command4_Click();
    });
    w->mnu_series_add_holidays->trigger();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text,
              "By adding the 8 selected series you would exceed the maximum number of series in a model, 150. You "
              "must reduce your selection by 3 series.");
    EXPECT_EQ(h.MaxCols(), 1);
    w->close();
}

// Pulses of a run's final model, as the read-back lists them.
void listPulses(frmtamberly& w, const std::vector<int>& observations) {
    // The arrays are filled first because `write_intervent_htm` reads them and fills `lstOne`, one
    // entry per pulse. Each pulse takes five values, with its observation number second, so 745
    // places have room for 149 pulses.
    WorkbenchData& d = wbData();
    d.iNumActualDataReturned = vxmain().objSeriesProperties().NumberOfObservations();
    d.dInterventions.assign(745, 0.0);
    std::size_t k = 0;
    for (int obs : observations)
        for (double v : {1.0, static_cast<double>(obs), 1950.0, 1.0, 10.0}) d.dInterventions.raw()[k++] = v;
    // This is the number of values stored, not of pulses: three pulses give 15.
    d.iMOdelP(4) = static_cast<int16_t>(k);
    w.write_intervent_htm();
}

TEST_F(Workbench, DetectedPulsesBecomeOneCombinedSeries) {
    const QString path = appPath("AIRLINE.ASC");
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    forms::ScriptedReplies replies;
    auto w = openSet(replies, path);
    ASSERT_TRUE(w->bDataLoaded);
    listPulses(*w, {12, 40, 77});
    ASSERT_EQ(w->lstOne->count(), 3);
    clSeriesProperties& p = vxmain().objSeriesProperties();

    // 148 series and three pulses, single or to be combined: refused, as
    // every chosen pulse counts.
    const int series = p.NumberOfSeries();
    p.setNumberOfSeries(148);
    for (int i = 0; i < 3; ++i) w->lstOne->item(i)->setSelected(true);
    // `cmd1_Click` moves the marked pulses from `lstOne` to `lstTwo`, the list of those to
    // convert.
    w->cmd1_Click();
    ASSERT_EQ(w->lstTwo->count(), 3);
    // 148 + 3 = 151 is one over the limit. Combining would add a single series, yet the check
    // counts the pulses, so both settings give the same message and leave the list as it was.
    for (const bool combined : {false, true}) {
        SCOPED_TRACE(combined);
        wbData().bCombinePulses = combined;
        w->cmd3_Click();
        EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text,
                  "By adding the 3 detected interventions you would exceed the maximum number of series in a model, 150. "
                  "You must reduce your selection by 1.");
        EXPECT_EQ(w->lstTwo->count(), 3);
    }
    wbData().bCombinePulses = false;
    p.setNumberOfSeries(static_cast<int16_t>(series));

    // Combined: one dialog, one series with the three pulses.
    replies.message(forms::vbYes);
    replies.modal([](QDialog& window) {
        auto& d = dynamic_cast<frmUserDefSeries&>(window);
        EXPECT_EQ(d.windowTitle(), "User Defined Series (Combined Interventions)");
        // Type and method are filled in beforehand, and the method cannot be changed because the
        // values come from the pulses. Just the name is left to enter.
        EXPECT_EQ(d.Combo1->currentText(), "1");
        EXPECT_EQ(d.Combo2->currentText(), "Manual");
        EXPECT_FALSE(d.Combo2->isEnabled());
        d.Text1->setText("EVENTS");
        vxtest::grab(d, "userdef-combined-pulses");
        d.Command1_Click();
    });
    w->cmd5_Click();
    EXPECT_EQ(rowsHolding(column(*w->fpSpread1, "M_EVENTS")), (std::vector<int>{12, 40, 77}));
    EXPECT_EQ(p.NumberOfSeries(), series + 1);
    EXPECT_EQ(w->lstTwo->count(), 0);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text,
              "You must must supply the future values for M_EVENTS.");
    EXPECT_FALSE(wbData().bCombinePulses);
    w->close();
}

// The engine runs with the generated series as inputs: it is handed their
// names and values from the grids, and the run ends with forecasts.
TEST_F(Workbench, TheEngineRunsWithGeneratedInputs) {
    const QString path = appPath("SALES.ASC");
    writeSet(path, "SALES", 12, 2000, 1, 48, 0, 12);
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
    forms::ScriptedReplies replies;
    auto w = openSet(replies, path);
    ASSERT_TRUE(w->bDataLoaded);
    // 2001/6 is 12 + 6 = 18, hence the name IIL00018SALES.
    answerIntervention(replies, 2001, 6, 2002, 3);
    interventionItem(*w, 0)->trigger();
    replies.modal([](QDialog& window) {
        auto& d = dynamic_cast<frmSelHolidays&>(window);
        d.List1->findItems("M_CHRISTMAS", Qt::MatchExactly).front()->setSelected(true);
        d.Command1_Click();
        d.Command3_Click();
    });
    w->mnu_series_add_holidays->trigger();
    answerUserDefined(replies, {"", -1, "4-4-5"});
    w->mnu_series_add_userdef->trigger();
    // The list follows the grid, not the order of adding: the "G_" column stands before the
    // holiday although it was added last. Column 1 is the output, so the inputs start at `c + 2`.
    const QStringList inputs{"IIL00018SALES", "G_4-4-5", "M_CHRISTMAS"};
    for (int c = 0; c < 3; ++c) ASSERT_EQ(w->fpSpread1->cellText(c + 2, 0), inputs[c]);

    // The run opens two dialogs in turn, the wizard and then the progress window, and the replies
    // are queued in that order.
    replies.modal(vxtest::finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        // The OK button appears when the run is over. The wait ends with a failure after 120
        // seconds, so a run that hangs does not block the test for good.
        ASSERT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
        progress.btnOK->click();
    });
    // The dialogs above have already produced messages, so the count is taken here and compared
    // after the run. An unchanged count means that the run raised no message.
    const std::size_t before = replies.shown(forms::DialogKind::Message).size();
    ASSERT_EQ(vxmain().objSeriesProperties().NumberOfSeries(), 4);
    w->mnu_forecast_run->trigger();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), before) << replies.shown().back().text.toStdString();
    const WorkbenchData& d = wbData();
    // The engine hands back the series it was given first, then its own.
    ASSERT_GE(d.iNumFVSeries, 4);
    for (int c = 0; c < 3; ++c) {
        // The name accessor counts from 1 while `dFVHistory` counts from 0. Null characters are
        // removed from the name before it is trimmed, or it would not equal the plain text.
        EXPECT_EQ(QString(d.sFVSeriesNames(static_cast<std::size_t>(c + 1))).remove(QChar(0)).trimmed(), inputs[c]);
        const std::vector<double> grid = column(*w->fpSpread1, inputs[c]);
        const std::vector<double>& handed = d.dFVHistory[static_cast<std::size_t>(c)];
        // The returned history may be longer than the grid column, so just its leading part is
        // compared. The size check keeps the range below within bounds.
        ASSERT_GE(handed.size(), grid.size());
        EXPECT_EQ(std::vector<double>(handed.begin(), handed.begin() + static_cast<long>(grid.size())), grid) << c;
    }
    EXPECT_NE(w->fpForecast->cellText(2, 2).trimmed(), "");
    w->close();
}

TEST_F(Workbench, DetectedPulsesBecomeOneSeriesEachUntilADialogIsCancelled) {
    const QString path = appPath("AIRLINE.ASC");
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    forms::ScriptedReplies replies;
    auto w = openSet(replies, path);
    ASSERT_TRUE(w->bDataLoaded);
    listPulses(*w, {12, 40, 77});
    for (int i = 0; i < 3; ++i) w->lstOne->item(i)->setSelected(true);
    w->cmd1_Click();

    // One pulse to combine is refused; a later OK still combines.
    wbData().bCombinePulses = true;
    // `cmd2_Click` moves marked entries back to `lstOne`. Two of the three go back, which leaves
    // one pulse and brings about the refusal.
    w->lstTwo->item(0)->setSelected(true);
    w->lstTwo->item(1)->setSelected(true);
    w->cmd2_Click();
    ASSERT_EQ(w->lstTwo->count(), 1);
    w->cmd3_Click();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text,
              "You must select a minimun of two periods before \"Combine\" processing can continue.");
    // The refusal keeps the flag set, so the choice to combine still stands for the next OK. It is
    // cleared by hand here because the rest of the test wants single series.
    EXPECT_TRUE(wbData().bCombinePulses);
    wbData().bCombinePulses = false;
    // `lstOne` holds the two pulses that were sent back; moving them over again makes three.
    for (int i = 0; i < w->lstOne->count(); ++i) w->lstOne->item(i)->setSelected(true);
    w->cmd1_Click();
    ASSERT_EQ(w->lstTwo->count(), 3);

    // One series per pulse from the last chosen; the second dialog is cancelled.
    QStringList captions;
    replies.modal([&](QDialog& window) {
        auto& d = dynamic_cast<frmUserDefSeries&>(window);
        captions << d.windowTitle();
        d.Text1->setText("FIRSTPULSE");
        d.Command1_Click();
    });
    replies.modal([&](QDialog& window) {
        auto& d = dynamic_cast<frmUserDefSeries&>(window);
        captions << d.windowTitle();
        d.Command2_Click();
    });
    // The text is read before the conversion, because `cmd3_Click` empties the list.
    const QString last = w->lstTwo->item(2)->text();
    w->cmd3_Click();
    // Three pulses but two dialogs: cancelling the second ends the conversion, and the third pulse
    // is not asked about.
    ASSERT_EQ(captions.size(), 2);
    // The second word of the list entry is the period shown in the caption. Empty parts are
    // skipped because the entry may be padded with several spaces.
    EXPECT_EQ(captions[0], QStringLiteral("User Defined Series (Intervention Period %1)")
                               .arg(last.section(' ', 1, 1, QString::SectionSkipEmpty)));
    EXPECT_EQ(rowsHolding(column(*w->fpSpread1, "M_FIRSTPULSE")).size(), 1u);
    // The list of pulses to convert is emptied even after a cancel. The cancelled pulse and the
    // one not reached are back in `lstOne`, while the converted one is gone from both lists.
    EXPECT_EQ(w->lstTwo->count(), 0);
    EXPECT_EQ(w->lstOne->count(), 2);
    // The output, the one converted pulse and the date column.
    EXPECT_EQ(w->fpSpread1->MaxCols(), 3);
    w->close();
}

}  // namespace
