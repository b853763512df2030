// The add-generated-series road from the batch window, offscreen: the file
// picker, the wizard's steps, the manual grid, rwf.his, the generator over
// the chosen files, the report of the files it refused, the adjusted-files
// dialog that puts every file back; and the adjusted set through the engine.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "batch/addseries/frmAdjSeries.h"
#include "batch/addseries/frmSelAdjSeries.h"
#include "batch/addseries/frmSelectSeries.h"
#include "batch/addseries/frmWizard2.h"
#include "batch/addseries/selections_writer.h"
#include "batch/addseries/user_data_grid.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/run_driver.h"
#include "batch/startup/batch_startup.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/generator_fixture.h"
#include "tests/batch/simulated_sets.h"

namespace vxtest {
namespace {

// Fixture with a project of three input files in an app folder. SetUp writes the inputs and
// proj.xml, start() brings up the main window, and each test scripts its dialogs before triggering
// the menu action that opens them.
class AddSeriesRoad : public BatchTest {
public:
    // The base class setup runs first. The input files and the out folder are in place before
    // Build writes proj.xml, which the tests then open through the File menu.
    void SetUp() override {
        BatchTest::SetUp();
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        write(QStringLiteral("ENGINE.GO"), quickRules());
        // The seasonalities 7, 12 and 52 differ, so choices made for MONTHLY.asc do not fit the
        // other two files. The first test relies on this for its report of unadjusted files.
        originals = {{"DAILY.asc", simulatedSet(7, 70, false, 3)},
                     {"MONTHLY.asc", simulatedSet(12, 48, false, 1)},
                     {"WEEKLY.asc", simulatedSet(52, 104, false, 2)}};
        cBatchFile p;
        p.BatchName = QStringLiteral("proj.xml");
        p.setInDirectory(appPath("in"));
        p.setOutDirectory(appPath("out"));
        // The map iterates in name order, so the project lists DAILY, MONTHLY, WEEKLY. The same
        // bytes go to disk and stay in originals for later comparison.
        for (const auto& [name, content] : originals) {
            write(QStringLiteral("in/") + name, content);
            p.Add_File(name, 0, 0, "00/00/00");
        }
        QDir().mkpath(appPath("out"));
        p.Build(appPath("proj.xml"));
    }
    // The window closes before the base class tears down, the reverse of the setup order.
    void TearDown() override {
        closeBatchWindow();
        BatchTest::TearDown();
    }
    // The scripted replies here cover startup alone and are gone before a test creates its own. An
    // empty result from Main is expected before the main window is dereferenced.
    frmMain& start() {
        forms::ScriptedReplies replies;
        EXPECT_FALSE(Main({"/NS"}).has_value());
        return *mainWindow();
    }
    // Keeps the order in which messages were shown, so last() on the result is the most recent
    // one.
    static QStringList texts(const forms::ScriptedReplies& r) {
        QStringList t;
        for (const forms::Shown& s : r.shown()) t << s.text;
        return t;
    }
    // File name to exact bytes as first written; the baseline for checking that a file was left
    // alone or put back.
    std::map<QString, QByteArray> originals;
};

// Replaces the selection instead of adding to it: rows not in names are deselected. A name the
// list lacks is ignored, and rows are visited in list order, whatever the order of names.
void select(QListWidget& list, const QStringList& names) {
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(names.contains(list.item(i)->text()));
}

// The boxes run start year, start period, end year, end period, so {"2002", "1", "2003", "6"}
// means 2002/1 to 2003/6. kind is the page index, and texts must hold at least four entries.
void setBoxes(frmWizard2& w, int kind, const QStringList& texts) {
    for (int b = 0; b < 4; ++b) w.interventions[static_cast<std::size_t>(kind)].txt[static_cast<std::size_t>(b)]->setText(texts[b]);
}

// Opens the project; the file picker of Add Generated Series then takes MONTHLY.asc.
void openAndPickMonthly(frmMain& w, forms::ScriptedReplies& replies, const QString& project) {
    // The file reply is queued before the trigger because the open action asks for it while it
    // runs.
    replies.file(project);
    w.mnuFileOpen->trigger();
    // This handler is queued, not run, here: it waits until the caller triggers Add Generated
    // Series. The cast to a reference throws if a different dialog comes up, so a wrong order of
    // dialogs cannot pass unnoticed.
    replies.modal([](QDialog& d) {
        auto& picker = dynamic_cast<frmSelectSeries&>(d);
        EXPECT_EQ(picker.lstRoster->count(), 3);
        select(*picker.lstRoster, {"MONTHLY.asc"});
        picker.cmdAdd_Click();
        picker.cmdNext_Click();
    });
}

// Every step in view once, saved under docs/screens when VX_SCREENS_DIR is set.
void screen(frmWizard2& w, const char* name) { grab(w, name); }

// The wizard with the message it gave over its lower right, as the person sees them.
void screenWithMessage(frmWizard2& w, const forms::Shown& shown, const char* name) {
    // Lets pending layout and paint events finish, so the grab shows the current state.
    QCoreApplication::processEvents();
    QImage picture = w.grab().toImage();
    // The box is rendered without being shown or executed, so nothing waits for an answer.
    // Trimming drops the line break that ends the message text.
    QMessageBox box(QMessageBox::NoIcon, shown.title, QString(shown.text).trimmed(), QMessageBox::Ok);
    box.adjustSize();
    const QImage message = box.grab().toImage();
    // The box with a title strip and a frame, as a window manager draws it.
    const int strip = 22;
    // Two extra pixels each way leave a one-pixel border around the message. With the offsets of
    // 20 and 50, the frame ends 18 pixels from the right edge and 48 from the bottom.
    const QRect frame(picture.width() - message.width() - 20, picture.height() - message.height() - strip - 50, message.width() + 2,
                      message.height() + strip + 2);
    QPainter painter(&picture);
    painter.fillRect(frame, QColor(70, 90, 140));
    painter.setPen(Qt::white);
    // Taking the message height and the two border pixels off the bottom leaves the 22-pixel
    // strip, in which the title is centred vertically.
    painter.drawText(frame.adjusted(8, 0, 0, -message.height() - 2), Qt::AlignVCenter, shown.title);
    painter.drawImage(frame.left() + 1, frame.top() + strip + 1, message);
    // Ended explicitly because the painter would otherwise still be active on the picture when
    // keepScreen receives it.
    painter.end();
    keepScreen(picture, name);
}

// Handlers are queued in the order the dialogs appear: file picker, wizard, manual grid, choice of
// files. One menu trigger then runs them all, and the checks after it look at the files left on
// disk.
TEST_F(AddSeriesRoad, TheWizardAddsSeriesToTheProjectAndDoNotSaveRestoresEveryFile) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    openAndPickMonthly(w, replies, appPath("proj.xml"));
    ASSERT_TRUE(w.ctrlBatch);

    // Row 2 gets 5 and row 5 gets 7.25; the G_PROMO history is checked against these positions.
    // The grid handler captures the list by reference, so it has to outlive the trigger below.
    const QStringList typed = {"0", "0", "5", "0", "0", "7.25"};  // the rest stay 0
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard2&>(d);
        EXPECT_EQ(wz.windowTitle(), "Add Series Wizard - Options");
        screen(wz, "batch-addseries-0-options");
        // click() is used so that the boxes act as they do for a person. The four ticks decide
        // which steps Next visits: level, pulse, holidays, user defined.
        for (QCheckBox* box : {wz.chkAddLevel, wz.chkAddPulse, wz.chkAddHoliday, wz.chkAddUserDef}) box->click();
        wz.cmdNav_Click(frmWizard2::Next);
        EXPECT_EQ(wz.interventionPages->currentIndex(), frmWizard2::Level);
        // The default span: January 2001 to the last of the 12 forecast months, December 2005.
        EXPECT_EQ(wz.interventions[0].txt[2]->text(), "2005");
        EXPECT_EQ(wz.interventions[0].txt[3]->text(), "12");
        // A starting year before the data is refused when the box is left; the
        // focus goes back to it with its text selected.
        setBoxes(wz, frmWizard2::Level, {"1990", "1", "2003", "6"});
        QLineEdit* year = wz.interventions[frmWizard2::Level].txt[0];
        // The count taken beforehand shows that leaving the box gives exactly one message, apart
        // from any shown earlier.
        const std::size_t before = replies.shown().size();
        // Setting the text does not move the focus, so the check on leaving the box is provoked
        // with a hand-made event. sendEvent delivers it at once, and the message is already
        // recorded when it returns.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(year, &out);
        ASSERT_EQ(replies.shown().size(), before + 1);
        const forms::Shown refusal = replies.shown().back();
        EXPECT_EQ(refusal.text, "'Starting Year' cannot be less than the original starting year, 2001\r\n");
        EXPECT_EQ(wz.focusWidget(), year);
        EXPECT_EQ(year->selectedText(), "1990");
        screenWithMessage(wz, refusal, "batch-addseries-1-level-refused");
        setBoxes(wz, frmWizard2::Level, {"2002", "1", "2003", "6"});
        screen(wz, "batch-addseries-1-level");
        wz.cmdNav_Click(frmWizard2::Next);
        EXPECT_EQ(wz.interventionPages->currentIndex(), frmWizard2::Pulse);
        setBoxes(wz, frmWizard2::Pulse, {"2003", "6", "2003", "6"});
        screen(wz, "batch-addseries-1-pulse");
        wz.cmdNav_Click(frmWizard2::Next);
        EXPECT_EQ(wz.windowTitle(), "Add Series Wizard - Holidays");
        EXPECT_EQ(wz.lstHolidays1->count(), 11);
        // The order of the two names does not matter, since select walks the rows of the list.
        select(*wz.lstHolidays1, {"M_CHRISTMAS", "M_JULY4TH"});
        wz.cmdSelect_Click();
        screen(wz, "batch-addseries-2-holidays");
        wz.cmdNav_Click(frmWizard2::Next);
        EXPECT_EQ(wz.windowTitle(), "Add Series Wizard - User Defined");
        wz.txtUserDef1->setText("PROMO");
        // The click handler is called directly; it brings the data type page into view within the
        // same wizard step.
        wz.cboUserDef1_Click();
        EXPECT_EQ(wz.userPages->currentWidget(), wz.fraDatatype);
        wz.optDataType[0]->setChecked(true);
        screen(wz, "batch-addseries-3-datatype");
        wz.cmdNav_Click(frmWizard2::Next);  // as Back: type 0 fixes the method
        EXPECT_EQ(wz.cboUserDef1->currentText(), "0");
        EXPECT_EQ(wz.cboUserDef2->currentText(), "Manual");
        screen(wz, "batch-addseries-3-userdef");
        wz.cmdNav_Click(frmWizard2::Next);
        EXPECT_EQ(wz.windowTitle(), "Add Series Wizard - Finished!");
        // One level, one pulse, two holidays and one user-defined series make five.
        EXPECT_EQ(wz.iNewSeriesCount, 5);
        screen(wz, "batch-addseries-5-finished");
        wz.cmdNav_Click(frmWizard2::Finish);
    });
    replies.modal([&](QDialog& d) {
        auto& grid = dynamic_cast<UserDataGrid&>(d);
        EXPECT_EQ(grid.windowTitle(), " Data Type 0 Input Series");
        ASSERT_EQ(grid.spdData->rowCount(), 48);
        // The data starts at 2001/1, so row 12, the 13th observation, is 2002/1. Column 0 holds
        // this label and column 1 the value.
        EXPECT_EQ(grid.spdData->item(12, 0)->text(), "   13   2002/1");
        // The refusal leaves the grid open, which is why the same handler can type the values and
        // press OK again.
        grid.cmdOK_Click();  // all zeros: refused
        for (int r = 0; r < typed.size(); ++r) grid.spdData->item(r, 1)->setText(typed[r]);
        grab(grid, "batch-addseries-manual-grid");
        grid.cmdOK_Click();
    });
    replies.modal([&](QDialog& d) {
        auto& adjust = dynamic_cast<frmSelAdjSeries&>(d);
        // All three files are offered for adjusting, including the two whose seasonality does not
        // match, so that the report has something to refuse.
        adjust.chkAddAll->click();
        adjust.picker->moveToChosen();
        adjust.cmdNext_Click();
    });
    // Runs the whole chain of dialogs before returning; everything below sees the finished result.
    w.mnu_Select_Generated_Series->trigger();
    const QStringList shown = texts(replies);
    EXPECT_TRUE(shown.contains("You must enter your data.")) << shown.join("|").toStdString();
    // The weekly and daily sets differ in seasonality from the one the choices were made for.
    const QString report = shown.last();
    EXPECT_TRUE(report.startsWith("FYI! The following ASC file(s) were partially or totally unadjusted")) << report.toStdString();
    EXPECT_TRUE(report.contains("DAILY.asc") && report.contains("WEEKLY.asc") && !report.contains("MONTHLY.asc"))
        << report.toStdString();
    // Zero pending replies means that each scripted dialog did come up.
    EXPECT_EQ(replies.pending(), 0);

    // The selections file reads back as the wizard wrote it.
    const QString his = appPath("in/rwf.his");
    vxgen::Selections sel;
    QString error;
    ASSERT_TRUE(vxgen::loadSelections(his, sel, error)) << error.toStdString();
    EXPECT_EQ(sel[vxgen::NumberOfNewSeries], "5");
    EXPECT_EQ(sel[vxgen::BPSeaonality], "12");
    EXPECT_EQ(sel[vxgen::LevelEndPeriod], "6");
    EXPECT_EQ(sel[vxgen::SPStartYear], "");
    EXPECT_EQ(sel.holidays, (QStringList{"M_JULY4TH", "M_CHRISTMAS"}));
    EXPECT_EQ(sel[vxgen::Dateof1stHolidayObservation], "00/00/01");
    EXPECT_EQ(sel[vxgen::UserDefMethod], "Manual");
    EXPECT_EQ(sel[vxgen::DateOfFirstObservation], "00/00/01");
    const QString again = appPath("again.his");
    // Writing the loaded selections again must give the same bytes, so reading loses nothing that
    // the writer puts out.
    ASSERT_TRUE(addseries::writeSelections(again, sel, sel.holidays, forms::App().Path));
    EXPECT_EQ(read("again.his"), read("in/rwf.his"));

    // The monthly file carries the new series ahead of its output series.
    const vxtools::ProblemSetFile adjusted = vxtools::readProblemSetFile(appPath("in/MONTHLY.asc").toStdString());
    ASSERT_EQ(adjusted.refusal, "");
    const problemset::ProblemSet& set = adjusted.set;
    // The number in a generated name matches the 1-based start of its series: 2002/1 is
    // observation 13, and 2003/6 is 24 + 6 = 30. The inputs come before SALES, the output series.
    EXPECT_EQ(set.names, (QStringList{"IIL00013SALES", "IIP00030SALES", "G_PROMO", "M_CHRISTMAS", "M_JULY4TH", "SALES"}));
    std::vector<int> level;
    // 2002/1 to 2003/6 inclusive covers the 0-based positions 12 to 29, that is 18 ones.
    for (int i = 12; i < 30; ++i) level.push_back(i);
    EXPECT_EQ(onesAt(seriesNamed(set, "IIL00013SALES").history), level);
    EXPECT_EQ(onesAt(seriesNamed(set, "IIP00030SALES").history), (std::vector<int>{29}));
    // July is month 7, so position 6, then every 12 months through the four years of history;
    // December likewise starts at 11.
    EXPECT_EQ(onesAt(seriesNamed(set, "M_JULY4TH").history), (std::vector<int>{6, 18, 30, 42}));
    EXPECT_EQ(onesAt(seriesNamed(set, "M_CHRISTMAS").history), (std::vector<int>{11, 23, 35, 47}));
    std::vector<double> manual(48, 0.0);
    manual[2] = 5;
    manual[5] = 7.25;
    EXPECT_EQ(seriesNamed(set, "G_PROMO").history, manual);
    // A refused file must keep its exact bytes, not merely the same series.
    EXPECT_EQ(read("in/DAILY.asc"), originals["DAILY.asc"]);
    EXPECT_EQ(read("in/WEEKLY.asc"), originals["WEEKLY.asc"]);

    // The adjusted set forecasts with its new inputs in the final model.
    {
        BatchData& data = batchData();
        // The run needs different settings in this shared state. The copy is put back afterwards,
        // so that closing the project works with the state the window had.
        const BatchData kept = data;
        data.bCommandLine = true;
        QDir().mkpath(appPath("engine"));
        // The engine gets its own copy in a separate folder, leaving the project's inputs as they
        // were for the restore check below.
        QFile::copy(appPath("in/MONTHLY.asc"), appPath("engine/MONTHLY.asc"));
        cBatchFile p;
        p.BatchName = QStringLiteral("RUN.xml");
        p.setInDirectory(appPath("engine"));
        p.setOutDirectory(appPath("engine"));
        p.Add_File(QStringLiteral("MONTHLY.asc"), 0, 0, QString());
        p.Build(appPath("engine/RUN.xml"));
        data.sOutputPath = appPath("engine/OUTPUT/");
        QDir().mkpath(data.sOutputPath);
        batchrun::RunOptions options;
        const batchrun::RunSummary s = batchrun::runProject(p, appPath("engine/RUN.xml"), options, nullptr);
        EXPECT_EQ(s.finished, 1) << read("Process Errors.Err").toStdString();
        const QByteArray equation = read("engine/OUTPUT/MONTHLYEQUATION.TXT");
        // A name found in the equation output shows that the series was kept in the final model,
        // not just read as an input.
        for (const char* name : {"IIL00013SALES", "IIP00030SALES", "G_PROMO", "M_JULY4TH", "M_CHRISTMAS"})
            EXPECT_TRUE(equation.contains(name)) << name << "\n" << equation.toStdString();
        data = kept;
    }

    // Closing the project asks about the adjusted file; Do Not Save puts every file back.
    EXPECT_TRUE(vxmain().objSeriesProperties().Dirty);
    replies.modal([&](QDialog& d) {
        auto& kept = dynamic_cast<frmAdjSeries&>(d);
        // DAILY.asc and WEEKLY.asc were refused and so not changed, which leaves one file to ask
        // about.
        EXPECT_EQ(kept.picker->rosterNames(), QStringList{"MONTHLY.asc"});
        grab(kept, "batch-addseries-adjusted-files");
        kept.Option1[1]->click();
        kept.cmdNext_Click();
    });
    w.mnuFileClose->trigger();
    EXPECT_EQ(replies.pending(), 0);
    // Covers all three files: MONTHLY.asc has to be restored, the other two must still be
    // untouched.
    for (const auto& [name, content] : originals) EXPECT_EQ(read(QStringLiteral("in/") + name), content) << name.toStdString();
    EXPECT_TRUE(QDir(appPath("in/ASCBACKUP")).entryList(QDir::Files).isEmpty());
}

// Series added to some files only make those causal beside univariate
// ones, which a run refuses: the person is told which files stay as they
// are before anything is written, and may go back.
TEST_F(AddSeriesRoad, AddingToSomeFilesSaysWhichStayUnivariate) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    openAndPickMonthly(w, replies, appPath("proj.xml"));
    ASSERT_TRUE(w.ctrlBatch);
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard2&>(d);
        // With a single kind ticked, Next goes straight to the pulse page and from there to the
        // finish.
        wz.chkAddPulse->click();
        wz.cmdNav_Click(frmWizard2::Next);
        setBoxes(wz, frmWizard2::Pulse, {"2003", "6", "2003", "6"});
        wz.cmdNav_Click(frmWizard2::Next);
        ASSERT_EQ(wz.windowTitle(), "Add Series Wizard - Finished!");
        wz.cmdNav_Click(frmWizard2::Finish);
    });
    // Filled inside the handler and checked once the trigger has returned, hence declared out
    // here.
    QString question;
    replies.modal([&](QDialog& d) {
        auto& adjust = dynamic_cast<frmSelAdjSeries&>(d);
        // Choosing one of the three files is what raises the question; the other two would stay
        // univariate.
        select(*adjust.lstRoster, {"MONTHLY.asc"});
        adjust.picker->moveToChosen();
        // Each answer is queued just before the click that asks: first No, to look at the
        // untouched file, then Yes on the same open dialog.
        replies.message(forms::vbNo);
        adjust.cmdNext_Click();
        question = texts(replies).last();
        EXPECT_EQ(read("in/MONTHLY.asc"), originals["MONTHLY.asc"]) << "No writes nothing";
        EXPECT_TRUE(adjust.isVisible()) << "and leaves the choice open";
        replies.message(forms::vbYes);
        adjust.cmdNext_Click();
    });
    replies.modal([&](QDialog& d) { dynamic_cast<frmAdjSeries&>(d).cmdNext_Click(); });
    w.mnu_Select_Generated_Series->trigger();
    // The question has to name the files that stay as they are, not the one being adjusted.
    EXPECT_TRUE(question.contains("makes them causal") && question.contains("DAILY.asc") && question.contains("WEEKLY.asc") &&
                !question.contains("MONTHLY.asc"))
        << question.toStdString();
    EXPECT_NE(read("in/MONTHLY.asc"), originals["MONTHLY.asc"]) << "Yes adjusts the chosen file";
}

}  // namespace
}  // namespace vxtest
