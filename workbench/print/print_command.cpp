// File > Print: what the current tab shows goes to the program's printer.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTreeWidget>
#include <memory>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/print/PrintDlg.h"
#include "workbench/print/PrintExport.h"
#include "workbench/print/printer.h"
#include "workbench/print/printer_output.h"

namespace {

// A grid's cell editor is a child widget that takes the focus itself, so descendants count as the
// control. No focus at all gives false.
bool within(const QWidget* focus, const QWidget* control) {
    return focus && (focus == control || control->isAncestorOf(focus));
}

// Each list under its caption, one entry a line.
QString listsText(std::initializer_list<std::pair<const QLabel*, const QListWidget*>> lists) {
    // Entries are indented by four spaces under their caption, and an empty line closes each list.
    QStringList lines;
    for (const auto& [caption, list] : lists) {
        lines << caption->text();
        for (int i = 0; i < list->count(); ++i) lines << QStringLiteral("    ") + list->item(i)->text();
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

// A page of text goes to the printer the person confirms, page by page on
// the print's own painter, so that a printer that cannot start is told.
void printText(const QTextDocument& document, QWidget* parent) {
    // This is the shared printer, so what the person picks in the dialog stays for later prints.
    // Leaving on a cancel comes before the painter begins, so no print job is started.
    QPrinter& printer = appPrinter();
    QPrintDialog dialog(&printer, parent);
    if (forms::showModal(dialog) != QDialog::Accepted) return;
    QPainter painter;
    beginPrint(painter, printer);
    // The layout changes below are made on a copy, because the caller may pass the document that
    // is on show in a browser tab.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    // Fonts must be measured for the printer before the page size is set in printer pixels; with
    // screen measures the text would come out at the wrong scale and break in other places.
    pages->documentLayout()->setPaintDevice(&printer);
    const QRectF page(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    pages->setPageSize(page.size());
    for (int p = 0; p < pages->pageCount(); ++p) {
        if (p > 0) printer.newPage();
        painter.save();
        // The laid out document is one tall strip. For page p the strip is moved up by p page
        // heights and just that slice is drawn: with a height of 3000, page index 2 shows 6000 to
        // 9000. Save and restore keep the shifts from adding up.
        painter.translate(0, -p * page.height());
        pages->drawContents(&painter, page.translated(0, p * page.height()));
        painter.restore();
    }
    endPrint(painter, printer);
}

}  // namespace

// Chooses what to print by the caption of the current tab. Grids go to fPrintSheet and text to
// printText at once, while a graph is only noted in `graph` and handled after the chain, so that
// both graph tabs share one dialog. A tab that matches no caption prints nothing.
void frmtamberly::mnu_file_print_Click() {
    MainModule& m = vxmain();
    setContext(QStringLiteral("mnu_file_print"));
    m.objMsgBox();
    // Cleared before the graph dialog can run, since its outcome is read from this flag
    // afterwards.
    m.bExit = false;
    try {
        // The captions compared below are the text on the tabs, so renaming a tab means changing
        // its branch here too.
        const QString tab = MainTab->TabCaption(MainTab->Tab());
        // A printed grid says what it is and of which file.
        const QString title = objFileInfo && !objFileInfo->FileName().isEmpty()
                                  ? tab + QStringLiteral(" - ") + objFileInfo->FileName() + objFileInfo->Ext()
                                  : tab;
        GraphControl* graph = nullptr;
        if (tab == QLatin1String("Historical Data")) {
            fPrintSheet(*fpSpread1, this, title);
        } else if (tab == QLatin1String("Future Values")) {
            fPrintSheet(*fpFutureValues, this, title);
        } else if (tab == QLatin1String("Retained Data")) {
            fPrintSheet(*fpRetainedData, this, title);
        } else if (tab == QLatin1String("Auxiliaries")) {
            // No grid for the chosen entry means nothing to print.
            if (SpreadGrid* grid = auxiliariesGrid(cboAuxiliaries->currentText())) fPrintSheet(*grid, this, title);
        } else if (tab == QLatin1String("Interventions")) {
            QTextDocument lists(listsText({{lblDetected, lstOne}, {lblSelected, lstTwo}}));
            printText(lists, this);
        } else if (tab == QLatin1String("Graph")) {
            graph = Graph1;
        } else if (tab == QLatin1String("Reports")) {
            printText(*WebBrowser1->document(), this);
        } else if (tab == QLatin1String("WhatIf")) {
            // This tab shows several things, so the focus decides. focusWidget() gives the
            // window's last focused child, which still names the grid while the menu is in use.
            const QWidget* focus = focusWidget();
            // Either tree item may be null and is tested before use. They come last in the chain,
            // so a grid with the focus wins over a selected graph entry.
            QTreeWidgetItem* baseGraph = node(*TreeView2, 3);
            QTreeWidgetItem* whatIfGraph = node(*TreeView2, 7);
            if (within(focus, fpWhatIfValues))
                fPrintSheet(*fpWhatIfValues, this, title);
            else if (within(focus, fpWIForecasts))
                fPrintSheet(*fpWIForecasts, this, title);
            else if (within(focus, fpSpecifiedValues))
                fPrintSheet(*fpSpecifiedValues, this, title);
            else if ((baseGraph && baseGraph->isSelected()) || (whatIfGraph && whatIfGraph->isSelected()))
                graph = Graph2;
        }
        if (graph) {
            // Graph1 serves the dialog's Copy button; the graph printed below may be Graph2. The
            // dialog object must outlive its closing, because printGraph reads the print options
            // from it.
            PrintExport options(*Graph1, this);
            forms::showModal(options);
            // Cancel, or a Copy that failed, prints nothing.
            if (!m.bExit) printGraph(*graph, options, appPrinter());
        }
    } catch (const forms::RuntimeError& error) {
        // Printer errors, among them the 482 raised by beginPrint and endPrint, get a message of
        // their own here; other numbers go to the general report.
        if (error.number() >= 481 && error.number() <= 486) {
            m.objMsgBox().Display(QStringLiteral("Error ") + QString::number(error.number()) + QStringLiteral(": ") +
                                      error.description() + QStringLiteral("\r\nThe program will now exit this sub."),
                                  forms::vbOKOnly, QStringLiteral("frmtamberly-mnu_file_print"));
        } else {
            ReportError(error);
        }
    }
    // Every failure ends the command only: the program goes on.
    m.bExit = false;
    // Placed after the catch block so that the message box is released after a caught error as
    // well.
    m.releaseMsgBox();
}
