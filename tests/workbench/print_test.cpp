// File > Print after a whole run: each tab's grid, the graph and a report
// page printed to PDF files, read back with the PDF tools; the page range
// of the print dialog on a grid of many pages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>

#include "platform/chart/GraphControl.h"
#include "tests/support/small_disk.h"
#include "tests/workbench/graph_checks.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "common/help/BrowserView.h"
#include "workbench/print/PrintDlg.h"
#include "workbench/print/PrintExport.h"
#include "workbench/print/grid_print.h"
#include "workbench/print/printer.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using vxtest::WorkbenchTest;

class Printing : public WorkbenchTest {
protected:
    // The program's printer writes the next job to `name` in the application folder.
    QString printTo(const char* name) {
        const QString path = appPath(QLatin1String(name));
        appPrinter().setOutputFormat(QPrinter::PdfFormat);
        appPrinter().setOutputFileName(path);
        return path;
    }
};

QString tool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

QString pdfText(const QString& path) { return tool("pdftotext", {"-layout", path, "-"}); }
int pdfPages(const QString& path) { return static_cast<int>(pdfText(path).count(QLatin1Char('\f'))); }
// Lines of `pdfimages -list` past its two header lines: one per image.
int pdfImages(const QString& path) { return static_cast<int>(tool("pdfimages", {"-list", path}).trimmed().split('\n').size()) - 2; }

// The print dialog of `grid`, with `act` done in it.
void fPrintSheetFor(SpreadGrid& grid, std::function<void(PrintDlg&)> act) {
    forms::ScriptedReplies replies;
    replies.modal([act](QDialog& window) { act(dynamic_cast<PrintDlg&>(window)); });
    fPrintSheet(grid, nullptr, QString());
}

void pressPrint(forms::ScriptedReplies& replies) {
    replies.modal([](QDialog& window) { dynamic_cast<PrintDlg&>(window).Command2->click(); });
}

TEST_F(Printing, EachTabsGridTheGraphAndAReportPageGoToThePrinter) {
    copyFixture(QStringLiteral("STORES.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    vxtest::runSet(w, replies, appPath("STORES.ASC"));
    ASSERT_GT(wbData().iMOdelP(1), 0);

    struct Case {
        const char* tab;
        SpreadGrid* grid;
        const char* file;
        const char* view;  // the Auxiliaries view shown
    } grids[] = {{"Historical Data", w.fpSpread1, "history.pdf", ""},
                 {"Future Values", w.fpFutureValues, "future.pdf", ""},
                 {"Retained Data", w.fpRetainedData, "retained.pdf", ""},
                 {"Auxiliaries", w.fpActFit, "actfit.pdf", "Actual/Fit"},
                 {"Auxiliaries", w.fpForecast, "forecastdata.pdf", "Forecast Data"}};
    for (const Case& c : grids) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.view);
        QString tab = QLatin1String(c.tab);
        w.tabManager->selectTab(tab);
        if (*c.view) {
            w.cboAuxiliaries->setCurrentText(QLatin1String(c.view));
            ASSERT_EQ(w.cboAuxiliaries->currentText(), QLatin1String(c.view));
        }
        const QString pdf = printTo(c.file);
        pressPrint(replies);
        w.mnu_file_print->trigger();
        const QString text = pdfText(pdf);
        ASSERT_FALSE(text.isEmpty());
        // Blanks inside a cell, as in a row label, are laid out as the page's columns allow.
        const QString words = text.simplified();
        for (int col = 1; col <= c.grid->MaxCols(); ++col) {
            EXPECT_TRUE(words.contains(c.grid->cellText(col, 0).simplified())) << col;
            for (int row = 1; row <= c.grid->MaxRows(); ++row) {
                const QString value = c.grid->cellText(col, row).simplified();
                if (!value.isEmpty()) { EXPECT_TRUE(words.contains(value)) << "row " << row << " col " << col; }
            }
        }
        EXPECT_EQ(pdfImages(pdf), 0) << "a grid prints as text";
        // Each page says what it shows, of which file, and which page it is.
        EXPECT_TRUE(text.contains(QLatin1String(c.tab) + QStringLiteral(" - STORES.ASC"))) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of %1").arg(pdfPages(pdf)))) << text.toStdString();
    }

    // The graph: the options dialog, then one page holding the picture.
    QString graphTab = QStringLiteral("Graph");
    w.tabManager->selectTab(graphTab);
    const QString graphPdf = printTo("graph.pdf");
    replies.modal([](QDialog& window) {
        auto& options = dynamic_cast<PrintExport&>(window);
        options.Check1[3]->setChecked(true);  // full page
        options.Command1->click();
    });
    w.mnu_file_print->trigger();
    EXPECT_EQ(pdfPages(graphPdf), 1);
    EXPECT_EQ(pdfImages(graphPdf), 1);
    // The picture has the graph's own shape, not the page's.
    const QStringList image = tool("pdfimages", {"-list", graphPdf}).trimmed().split('\n').value(2).simplified().split(' ');
    ASSERT_GE(image.size(), 5);
    const double shape = image[3].toDouble() / image[4].toDouble();
    EXPECT_NEAR(shape, double(w.Graph1->width()) / w.Graph1->height(), 0.01) << image.join(' ').toStdString();
    // Cancel prints nothing.
    const QString cancelled = printTo("cancelled.pdf");
    replies.modal([](QDialog& window) { dynamic_cast<PrintExport&>(window).Command4->click(); });
    w.mnu_file_print->trigger();
    EXPECT_FALSE(QFile::exists(cancelled));

    // The report page the Reports tab shows, through the print dialog.
    QString reports = QStringLiteral("Reports");
    w.tabManager->selectTab(reports);
    const QString page = w.WebBrowser1->toPlainText().simplified().left(30);
    ASSERT_FALSE(page.isEmpty());
    const QString reportPdf = printTo("report.pdf");
    replies.modal([](QDialog& window) { window.accept(); });
    w.mnu_file_print->trigger();
    EXPECT_TRUE(pdfText(reportPdf).simplified().contains(page)) << page.toStdString();

    // The Interventions tab: the detected and the selected interventions, each list under its caption.
    QString interventions = QStringLiteral("Interventions");
    w.tabManager->selectTab(interventions);
    const QString listsPdf = printTo("interventions.pdf");
    replies.modal([](QDialog& window) { window.accept(); });
    w.mnu_file_print->trigger();
    const QString lists = pdfText(listsPdf);
    EXPECT_TRUE(lists.contains(QStringLiteral("Detected"))) << lists.toStdString();
    EXPECT_TRUE(lists.contains(QStringLiteral("Selected"))) << lists.toStdString();
    for (int i = 0; i < w.lstOne->count(); ++i) EXPECT_TRUE(lists.contains(w.lstOne->item(i)->text().trimmed())) << i;

    // A picture of a printed page for the documentation.
    const QByteArray screens = qgetenv("VX_SCREENS_DIR");
    if (!screens.isEmpty()) {
        for (const char* printed : {"history", "graph"})
            tool("pdftoppm", {"-png", "-r", "60", "-singlefile", appPath(QLatin1String(printed) + QStringLiteral(".pdf")),
                             QString::fromLocal8Bit(screens) + (printed == std::string("graph") ? "/printed-graph" : "/printed-historical-data")});
    }
}

// "Landscape" turns the page: the graph, wider than high, fills most of a
// landscape page, and of a portrait one only its top part.
TEST_F(Printing, ALandscapeGraphPrintsOnALandscapePage) {
    copyFixture(QStringLiteral("STORES.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    vxtest::runSet(w, replies, appPath("STORES.ASC"));
    QString graphTab = QStringLiteral("Graph");
    w.tabManager->selectTab(graphTab);
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape);
        const QString pdf = printTo(landscape ? "landscape.pdf" : "portrait.pdf");
        replies.modal([landscape, &replies](QDialog& window) {
            auto& options = dynamic_cast<PrintExport&>(window);
            // The printer set up first, as a person may.
            replies.modal([](QDialog& setup) { setup.accept(); });
            options.Command2->click();
            options.Check1[2]->setChecked(landscape);
            options.Command1->click();
        });
        w.mnu_file_print->trigger();
        const QStringList size = tool("pdfinfo", {pdf}).split('\n').filter(QStringLiteral("Page size")).value(0).simplified().split(' ');
        ASSERT_GE(size.size(), 5) << size.join(' ').toStdString();
        const double width = size[2].toDouble(), height = size[4].toDouble();
        EXPECT_EQ(width > height, landscape) << width << " x " << height;
        // The page as a picture: the rows the graph's ink reaches.
        tool("pdftoppm", {"-png", "-r", "30", "-singlefile", pdf, appPath("page")});
        const QImage page(appPath("page.png"));
        ASSERT_FALSE(page.isNull());
        int lowest = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 200) lowest = y;
        const double reach = double(lowest) / page.height();
        if (landscape) {
            EXPECT_GT(reach, 0.6) << "the graph reaches down the landscape page";
            const QByteArray screens = qgetenv("VX_SCREENS_DIR");
            if (!screens.isEmpty()) page.save(QString::fromLocal8Bit(screens) + "/printed-graph-landscape.png");
        } else {
            EXPECT_LT(reach, 0.5) << "a portrait page keeps the graph's shape in its upper part";
        }
    }
}

TEST_F(Printing, APageRangeAndTheSelectedCellsPrintOnlyTheirPart) {
    vxtest::qtApp();
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(300);
    grid.setCellText(1, 0, "ROW");
    grid.setCellText(2, 0, "VALUE");
    for (int r = 1; r <= 300; ++r) {
        grid.setCellText(0, r, QString::number(r));
        grid.setCellText(1, r, QStringLiteral("R%1").arg(r));
        grid.setCellText(2, r, QString::number(r * 1.5));
    }
    const QString all = printTo("all.pdf");
    fPrintSheetFor(grid, [](PrintDlg& dialog) { dialog.Command2->click(); });
    const int pages = pdfPages(all);
    ASSERT_GE(pages, 4) << "300 rows fill several pages";

    const QString some = printTo("pages.pdf");
    fPrintSheetFor(grid, [](PrintDlg& dialog) {
        dialog.Option1[3]->click();
        EXPECT_TRUE(dialog.Text1[0]->isEnabled());
        dialog.Text1[0]->setText("2");
        dialog.Text1[1]->setText("3");
        dialog.Command2->click();
    });
    EXPECT_EQ(pdfPages(some), 2);
    const QString text = pdfText(some);
    EXPECT_FALSE(text.contains(QStringLiteral("R1 "))) << "page 1 is not printed";
    for (int page : {2, 3}) EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("R300")) == (pages <= 3));

    const QString block = printTo("block.pdf");
    grid.view()->setRangeSelected(QTableWidgetSelectionRange(9, 0, 11, 0), true);  // rows 10 to 12 of column 1
    fPrintSheetFor(grid, [](PrintDlg& dialog) {
        dialog.Option1[1]->click();
        dialog.Command2->click();
    });
    const QString selected = pdfText(block);
    EXPECT_EQ(pdfPages(block), 1);
    for (const char* cell : {"R10", "R11", "R12"}) EXPECT_TRUE(selected.contains(QLatin1String(cell))) << cell;
    EXPECT_FALSE(selected.contains(QStringLiteral("R13")));
    EXPECT_FALSE(selected.contains(QStringLiteral("15"))) << "column 2 is not in the block";

    // The current page: the one that holds the grid's current row.
    const QString current = printTo("current.pdf");
    grid.view()->setCurrentCell(199, 0);  // row 200
    fPrintSheetFor(grid, [](PrintDlg& dialog) {
        dialog.Option1[2]->click();
        dialog.Command2->click();
    });
    EXPECT_EQ(pdfPages(current), 1);
    const QString page = pdfText(current);
    EXPECT_TRUE(page.contains(QStringLiteral("R200"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("R1 "))) << "not the first page";
}

// A printer that cannot start is reported, not taken for a printed grid.
TEST_F(Printing, APrinterThatCannotStartIsReported) {
    vxtest::qtApp();
    SpreadGrid grid;
    grid.setMaxCols(1);
    grid.setMaxRows(3);
    for (int r = 1; r <= 3; ++r) grid.setCellText(1, r, QString::number(r));
    appPrinter().setOutputFormat(QPrinter::PdfFormat);
    appPrinter().setOutputFileName(appPath("no such folder/grid.pdf"));
    forms::ScriptedReplies replies;
    replies.modal([](QDialog& window) { dynamic_cast<PrintDlg&>(window).Command2->click(); });
    replies.message(forms::vbOK);
    fPrintSheet(grid, nullptr, QString());
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("482"))) << shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(appPath("no such folder/grid.pdf")));
}

// An output file that cannot be opened, or one the printer could not write
// to its end, shows the printer error instead of ending in silence.
TEST_F(Printing, AnOutputFileThatCannotBeWrittenShowsThePrinterError) {
    vxtest::qtApp();
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(3000);
    for (int r = 1; r <= 3000; ++r) grid.setCellText(1, r, QStringLiteral("R%1").arg(r));
    QDir().mkpath(appPath("folder.pdf"));
    std::vector<QString> paths = {appPath("nope/out.pdf"), appPath("folder.pdf")};
    vxtest::SmallDisk disk(16384);
    if (disk.available()) {
        disk.fill();
        paths.push_back(QString::fromStdString(disk.path()) + "/out.pdf");
    }
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        appPrinter().setOutputFormat(QPrinter::PdfFormat);
        appPrinter().setOutputFileName(path);
        forms::ScriptedReplies replies;
        pressPrint(replies);
        replies.message(forms::vbOK);
        fPrintSheet(grid, nullptr, QString());
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith("Error 482")) << shown[0].text.toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << "no cut file stays";
    }
}

// Every print that fails shows its error box and the program goes on: the
// printer's own errors say the command ends, a grid's print that fails shows
// the standard box, and a graph's Copy that fails prints nothing. The report
// page and the intervention lists tell a printer that cannot start too.
TEST_F(Printing, ThePrintErrorBoxesSayWhatFollows) {
    copyFixture(QStringLiteral("STORES.ASC"));
    const auto accept = [](QDialog& window, forms::ScriptedReplies&) { window.accept(); };
    const struct {
        const char* what;
        const char* tab;
        std::function<void(QDialog&, forms::ScriptedReplies&)> act;
        const char* starts;
        const char* ends;
    } cases[] = {
        {"a graph on a printer that cannot start", "Graph",
         [](QDialog& window, forms::ScriptedReplies&) { dynamic_cast<PrintExport&>(window).Command1->click(); }, "Error 482: ",
         "The program will now exit this sub."},
        {"a grid on a printer that cannot start", "Historical Data",
         [](QDialog& window, forms::ScriptedReplies&) { dynamic_cast<PrintDlg&>(window).Command2->click(); }, "Error 482: ",
         "The program will now exit."},
        {"a graph's copy to a file that cannot be written", "Graph",
         [this](QDialog& window, forms::ScriptedReplies& replies) {
             auto& options = dynamic_cast<PrintExport&>(window);
             options.option2[1]->setChecked(true);
             replies.file(appPath("nope/pic.svg"));
             replies.message(forms::vbOK);
             options.Command3->click();
         },
         "Error 75: ", "The program will now exit."},
        {"the report page on a printer that cannot start", "Reports", accept, "Error 482: ",
         "The program will now exit this sub."},
        {"the interventions on a printer that cannot start", "Interventions", accept, "Error 482: ",
         "The program will now exit this sub."},
    };
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.show();  // so that a closing would show
    vxtest::runSet(w, replies, appPath("STORES.ASC"));
    ASSERT_GT(wbData().iMOdelP(1), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString tab = QLatin1String(c.tab);
        w.tabManager->selectTab(tab);
        const QString pdf = printTo("nope/out.pdf");
        replies.modal([&](QDialog& window) { c.act(window, replies); });
        replies.message(forms::vbOK);
        const std::size_t before = replies.shown(forms::DialogKind::Message).size();
        w.mnu_file_print->trigger();
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_TRUE(shown.back().text.startsWith(QLatin1String(c.starts))) << shown.back().text.toStdString();
        EXPECT_TRUE(shown.back().text.endsWith(QLatin1String(c.ends))) << shown.back().text.toStdString();
        EXPECT_TRUE(w.isVisible()) << "the program goes on";
        EXPECT_FALSE(vxmain().bExit);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(Printing, PageSetupShowsMarginsInInchesAndWritesTwips) {
    vxtest::qtApp();
    SpreadGrid grid;
    gridPrint(grid).marginLeft = 1440;
    pagesetup setup(grid);
    EXPECT_EQ(setup.pagemargin[0]->text(), "1.00");
    setup.pagemargin[2]->setText("0.50");
    setup.porientation[1]->setChecked(true);
    setup.Command2[0]->click();
    EXPECT_DOUBLE_EQ(gridPrint(grid).marginTop, 720);
    EXPECT_EQ(gridPrint(grid).orientation, 2);
    gridPrint(grid) = GridPrint{};
}

}  // namespace
