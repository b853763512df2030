// The bulk import wizard: the summary page, Finish with the problem-set
// files, and the hand-over of the combined file to the main window.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/import/frmWizardBP.h"
#include "common/import/import_file_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

namespace {

// The label goes into the page as markup while the value is escaped, so a file named A&B.csv is
// shown as typed instead of being read as HTML.
QString div(const QString& label, const QString& value) {
    return QStringLiteral("<div>") + label + value.toHtmlEscaped() + QStringLiteral("</div>");
}

}  // namespace

// Collects the state of the controls afresh at each call, so the plan follows the latest edits.
// Row 0 of VelxSNSpread holds the names and row 1 the tick boxes; both items must exist in each
// column, as do_step_2 creates them, because neither pointer is tested here.
bulkimport::ImportRequest frmWizardBP::request() const {
    bulkimport::ImportRequest r;
    r.seriesInRows = seriesInRows_;
    r.namesInFirstLine = namesInFirstLine_;
    r.fields = {txtSeasonality->text(), txtBegYear->text(), txtBegPeriod->text(), txtObservations->text(),
                txtImpForecast->text()};
    // Unticked series are passed on as well, with their flag and their position in the source.
    for (int d = 0; d < VelxSNSpread->columnCount(); ++d)
        r.series.push_back({VelxSNSpread->item(0, d)->text(), VelxSNSpread->item(1, d)->checkState() == Qt::Checked, d});
    r.outputSeries = cboOutputSeries->currentText();
    r.outputName = txtOutSeriesName->text();
    r.directory = txtDirectory->text();
    r.combinedFile = !batch();
    return r;
}

// An empty text from planImport means the plan is accepted; any other text is the reason for the
// refusal and is shown to the user as it stands.
bool frmWizardBP::checkRequest(bulkimport::ImportPlan& plan) {
    const QString refused = bulkimport::planImport(sheet(), request(), plan);
    if (refused.isEmpty()) return true;
    forms::MsgBox(refused, forms::vbOKOnly, QStringLiteral("Import Wizard"));
    return false;
}

QString frmWizardBP::summaryPage(int ticked) const {
    QString page = QStringLiteral("<html><head></head><body><div style='font-size:%1px; font-weight: bold;' "
                                  "align=center>Import Summary</div><hr><div align=left><div style='font-weight: "
                                  "bold;'>File Information</div>")
                       .arg(batch() ? 18 : 16);
    page += div(QStringLiteral("Path:   "), source_.Drive() + source_.FullPath());
    page += div(QStringLiteral("Filename:   "), source_.FileName() + source_.Ext());
    page += div(QStringLiteral("Number of Series: "), QString::number(ticked));
    page += QStringLiteral("<div>&nbsp;</div><div style='font-weight: bold;'>Series Properties</div>");
    if (batch()) {
        page += div(QStringLiteral("Major: "), txtBegYear->text());
        page += div(QStringLiteral("Minor: "), txtBegPeriod->text());
        page += div(QStringLiteral("Seasonality: "), txtSeasonality->text());
        page += div(QStringLiteral("Forecasts: "), txtImpForecast->text());
        page += QStringLiteral("<div>&nbsp;</div>");
    } else {
        page += div(QStringLiteral("Output Series Name: "), txtOutSeriesName->text());
        page += div(QStringLiteral("Seasonality: "), txtSeasonality->text());
        page += div(QStringLiteral("Observations: "), txtObservations->text());
        page += div(QStringLiteral("Forecasts: "), txtImpForecast->text());
        page += div(QStringLiteral("Major Period: "), txtBegYear->text());
        page += div(QStringLiteral("Minor Period: "), txtBegPeriod->text());
        page += div(QStringLiteral("Directory: "), txtDirectory->text());
    }
    page += QStringLiteral("</div></body></html>");
    return page;
}

// The ticks are counted and the page is rebuilt at each visit, so going back and changing a choice
// shows up here.
void frmWizardBP::do_step_6() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("Step 6"));
    VelxSNSpread->hide();
    int ticked = 0;
    for (int d = 0; d < VelxSNSpread->columnCount(); ++d)
        if (VelxSNSpread->item(1, d)->checkState() == Qt::Checked) ++ticked;
    wbSummary->setHtml(summaryPage(ticked));
    wbSummary->show();
    lblStatus->hide();
}

// Plans first, so a refused request is reported before a file name is asked for. The workbench
// then needs a name for the combined file; the batch program goes straight to writing with
// combined_ still empty. False covers a refusal, a cancelled save dialog and a failed write.
bool frmWizardBP::Finish() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("Finish"));
    bulkimport::ImportPlan plan;
    if (!checkRequest(plan)) return false;
    if (batch()) return writeImport(plan);
    QString fileName, filterIndex;
    for (;;) {
        if (ShowSaveDialog(filterIndex, fileName, QStringLiteral("Veltrix File (*.asc)|*.asc"), QString()) ==
            kDialogCancelled)
            return false;
        // The extension is settled before the existence test, so the name tested is the one that
        // will be written. Both No and Cancel in the overwrite question lead back to the save
        // dialog; only Yes accepts an existing file.
        fileName = withAscExtension(fileName);
        if (!FileExists(fileName)) break;
        if (forms::MsgBox(QStringLiteral("The file you have selected already exists would you like to over write it?"),
                          forms::vbYesNoCancel, QStringLiteral("Import Excel File")) == forms::vbYes)
            break;
    }
    clFileInfo chosen;
    chosen.parsepath(fileName);
    lblOperation->setText(QStringLiteral("Writing ") + chosen.FileName() + chosen.Ext());
    // Must be set before writeImport, which decides by this field whether a combined file is part
    // of the group.
    combined_ = fileName;
    return writeImport(plan);
}

bool frmWizardBP::writeImport(const bulkimport::ImportPlan& plan) {
    // Binding the reference to a member of the temporary request keeps that whole temporary alive
    // until the method ends.
    const bulkimport::PropertyFields& fields = request().fields;
    std::vector<std::pair<QString, QByteArray>> files;
    // The combined file, when there is one, has to be the first entry: the loop that fills
    // seriesFiles_ relies on that position.
    if (!combined_.isEmpty()) files.emplace_back(combined_, bulkimport::combinedFileText(plan, fields));
    const QDir folder(txtDirectory->text().trimmed());
    for (const bulkimport::ImportSeries& series : plan.single)
        files.emplace_back(folder.filePath(series.name + QStringLiteral(".asc")),
                           bulkimport::seriesFileText(series, fields));
    wbSummary->hide();
    lblStatus->show();
    // The buttons are disabled before events are processed, so a click handled there cannot start
    // another navigation step. Processing events also lets the status text appear before the
    // writing begins.
    for (QPushButton* button : cmdNav) button->setEnabled(false);
    QCoreApplication::processEvents();

    bulkimport::FileWriteFailure failure;
    if (!bulkimport::writeFileGroup(files, failure)) {
        // After a failure combinedFile() must not name a file that was not kept.
        combined_.clear();
        lblOperation->setText(QStringLiteral("Import stopped"));
        forms::MsgBox(failure.denied ? QStringLiteral("The file you have selected appears to be Open by another "
                                                      "application.\r\nPlease close the file and try to import it "
                                                      "again.")
                                     : QStringLiteral("The file %1 could not be written: %2\r\nNo files were kept.")
                                           .arg(failure.path, failure.reason),
                      forms::vbOKOnly, QStringLiteral("Error with Import File"));
        return false;
    }
    // Skips the combined file at index 0. With a combined file and three series, files has four
    // entries and 1 to 3 are recorded; in the batch program recording starts at 0.
    for (size_t i = combined_.isEmpty() ? 0 : 1; i < files.size(); ++i) seriesFiles_ << files[i].first;
    if (!batch()) vxmain().objSeriesProperties().Dirty = false;
    lblSName->clear();
    lblOperation->setText(QStringLiteral("Finished importing %1 series.").arg(plan.counted));
    // Relative paths resolve against the program's folder again from here on, whatever the current
    // folder was before.
    QDir::setCurrent(forms::App().Path);
    return true;
}

// Leaves OK as the only way on, which leads to cmdOK_Click and the hand-over.
void frmWizardBP::Do_Exit() {
    for (QPushButton* button : cmdNav) button->hide();
    cmdOK->show();
}

void frmWizardBP::cmdOK_Click() {
    // The batch program takes nothing over: the files are written.
    if (batch()) {
        accept();
        return;
    }
    MainModule& m = vxmain();
    clFileInfo chosen;
    chosen.parsepath(combined_);
    lblOperation->setText(QStringLiteral("Writing to Historical Data"));
    lblSName->setText(chosen.FileName() + chosen.Ext());
    cmdOK->setEnabled(false);
    // Cleared first, so that a true value after ResetItems was set during that call. In that case
    // the report files stay, the combined file is not loaded, and the dialog still closes as
    // accepted.
    m.bExit = false;
    host_.ResetItems();
    if (!m.bExit) {
        CleanupReports(m.colReportFiles);
        CleanupReports(m.colGraphFiles);
        if (FileExists(combined_)) host_.LoadData(combined_);
    }
    accept();
}
