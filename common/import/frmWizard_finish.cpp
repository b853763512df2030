// The workbook import wizard: the row filter, Finish with the problem-set
// files, and the hand-over of the new set to the main window.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/import/bulk_import_files.h"
#include "common/import/clsCreateASC.h"
#include "common/import/frmWizard.h"
#include "common/import/import_file_writer.h"
#include "common/problemset/asc_format.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

namespace {

// frmWizard_steps.cpp holds its own copy of this limit for the field count label, and the notice
// in Do_Finish spells out 150, so a change has to reach all three places.
constexpr int kMaxSeries = 150;
constexpr int kMaxRows = 10000;
constexpr int kHeaderLines = 11;  // three objective codes and eight data properties
const QString kImportTitle = QStringLiteral("Import Excel File");

}  // namespace

// Five type codes count as text and every other code as numeric: 5, which DispDataType shows as
// Double, gives true, and 129, shown as Char, gives false. Filter_Selection and do_step_6 both
// pass the result into the TableFilter, so the row count shown and the final query treat the
// chosen value alike.
bool frmWizard::filterIsNumeric(int iDataType) {
    return iDataType != 129 && iDataType != 130 && iDataType != 200 && iDataType != 201 && iDataType != 202;
}

// ---------------------------------------------------------------------------
// Step 4: the row filter

void frmWizard::do_step_4() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Step 4"));
    // The button stays off while the table is read. UpdateRecordCnt turns it on again if the rows
    // fit, so it remains off if opening the table throws.
    cmdNav[3]->setEnabled(false);
    importgrid->show();
    cboFieldSelect->clear();
    cboValueSelect->clear();
    cboValueSelect->setEnabled(false);
    cboFieldSelect->addItem(QString());
    // These fields are the ones do_step_3 left in urst, so the list shows series names after
    // renaming. It has to be filled before urst is opened again below.
    for (const data::RecordField& field : urst.fields)
        if (field.type != data::kDate) cboFieldSelect->addItem(field.name);
    colFields.forEach([](ImpField& field) { field.filter = false; });
    OpenImpTable(data::TableQuery{selectedTable(), fieldList(), -1, false, std::nullopt}, urst);
    UpdateRecordCnt();
    bindGrid(urst);
    // The earlier choice is shown again, not applied, until a list is clicked.
    cboFieldSelect->setCurrentIndex(-1);
    if (cboFieldSelect->findText(rememberedField_) >= 0) cboFieldSelect->setCurrentText(rememberedField_);
    // With nothing remembered both texts are empty. LoadValues then returns at once, and the value
    // list stays empty and disabled.
    if (cboFieldSelect->currentText() == rememberedField_) {
        LoadValues();
        if (cboValueSelect->findText(rememberedValue_) >= 0) {
            cboValueSelect->setCurrentText(rememberedValue_);
            cboValueSelect->setEnabled(true);
        }
    }
}

void frmWizard::cboFieldSelect_Click() {
    cboValueSelect->setEnabled(true);
    cboValueSelect->clear();
    LoadValues();
    guarded(QStringLiteral("Filter_Selection"), [this] { Filter_Selection(); });
    if (closed_) return;
    // The filter column cannot also be the output series, so a new filter field drops the earlier
    // output choice and its remembered copy. do_step_5 builds the list again.
    cboOutputSeries->clear();
    cboOutputSeries->setCurrentText(QString());
    txtOutSeriesName->clear();
    rememberedOutput_.clear();
    if (cboFieldSelect->currentText().isEmpty()) {
        cmdNav[3]->setEnabled(true);
        cboValueSelect->setEnabled(false);
    } else {
        // Filter_Selection may just have enabled the button through UpdateRecordCnt. It is held
        // off until a value is clicked, when cboValueSelect_Click filters again and the row count
        // decides.
        cmdNav[3]->setEnabled(false);
    }
}

void frmWizard::cboValueSelect_Click() {
    guarded(QStringLiteral("Filter_Selection"), [this] { Filter_Selection(); });
}

// Fills cboValueSelect from one column of the table. The chosen text may be the new name or the
// original heading, but the query needs the original heading, so the field is looked up in
// colFields first. Callers clear the list beforehand, because values are appended here.
void frmWizard::LoadValues() {
    const QString chosen = cboFieldSelect->currentText();
    if (chosen.isEmpty()) return;
    std::optional<data::FieldPick> pick;
    colFields.forEach([&](const ImpField& field) {
        // The first selected field that matches wins; later matches and skipped fields are passed
        // over.
        if (pick || field.Skip != 0) return;
        if (field.NewName.toString().trimmed() == chosen || field.FieldName.toString().trimmed() == chosen)
            pick = data::FieldPick{field.FieldName.toString(), seriesName(field)};
    });
    if (!pick) return;  // a text that names no selected column gives no values
    data::RecordSet values;
    OpenImpTable(data::TableQuery{selectedTable(), {*pick}, -1, true, std::nullopt}, values);
    // Null cells give no entry. Doubles use the same 15-digit form as cellText, so the list reads
    // like the grid: 1234567 stays 1234567, where six digits would give 1.23457e+06.
    for (const auto& row : values.rows)
        if (!row.front().isNull())
            cboValueSelect->addItem(row.front().typeId() == QMetaType::Double
                                        ? QString::number(row.front().toDouble(), 'g', 15)
                                        : row.front().toString());
}

// Marks the filter field in colFields, reads the matching rows into urst, and then refreshes the
// grid and the count. The marks outlast this call: do_step_5 keeps the marked field out of the
// output list and do_step_6 keeps it out of the final columns.
void frmWizard::Filter_Selection() {
    vxmain().setContext(QStringLiteral("frmWizard"), QStringLiteral("Filter_Selection"));
    const QString chosen = cboFieldSelect->currentText().trimmed();
    QString filterName;
    int filterType = 0;
    colFields.forEach([&](ImpField& field) {
        field.filter = false;
        if (field.Skip != 0) return;
        if (chosen == field.NewName.toString() || chosen == field.FieldName.toString()) {
            filterName = field.FieldName.toString();
            // An empty choice equals the empty NewName of each field that was not renamed, so the
            // mark and the type are set for a real choice only. The query below likewise needs a
            // value as well as a name before it filters.
            if (!chosen.isEmpty()) {
                field.filter = true;
                filterType = field.FieldType.toInt();
            }
        }
    });
    // The filter column is still among these fields, so the grid shows it here although the
    // finished set will not contain it.
    data::TableQuery query{selectedTable(), fieldList(), -1, false, std::nullopt};
    // The value is looked up, never put into a query's text.
    if (!cboValueSelect->currentText().isEmpty() && !filterName.isEmpty())
        query.filter = data::TableFilter{filterName, cboValueSelect->currentText(), filterIsNumeric(filterType)};
    OpenImpTable(query, urst);
    bindGrid(urst);
    UpdateRecordCnt();
}

void frmWizard::UpdateRecordCnt() {
    const int n = urst.recordCount();
    // Exactly 10000 rows are accepted and 10001 are not. This method also sets cmdNav[3], so a
    // caller that wants another state must set it afterwards, as cboFieldSelect_Click and
    // do_step_5 do.
    const bool over = n > kMaxRows;
    imgLed[0]->setVisible(over);
    imgLed[1]->setVisible(!over);
    cmdNav[3]->setEnabled(!over);
    lblRecordCount->setText((over ? QStringLiteral("Exceeded the Maximum number of Observations!")
                                  : QStringLiteral("The number of Observations selected.")) +
                            QStringLiteral("\r\nCurrent = %1\r\nMaximum = %2").arg(n).arg(kMaxRows));
}

// ---------------------------------------------------------------------------
// Finish

bool frmWizard::checkBeforeWriting() {
    // The texts go in as typed, and the row count is turned into text to join them. The count
    // comes from urst, so do_step_6 must have run its final query before this.
    const bulkimport::PropertyFields fields{txtSeasonality->text(), txtBegYear->text(), txtBegPeriod->text(),
                                            QString::number(urst.recordCount()), txtImpForecast->text()};
    QString refused = bulkimport::checkFields(fields);
    QSet<QString> seen;
    for (int f = 0; refused.isEmpty() && f < urst.fieldCount(); ++f) {
        const QString name = urst.fields[f].name.trimmed();
        // do_step_6 puts the output series last, and that position alone selects the output name
        // length here. Changing the column order there would apply the wrong limit.
        const bool output = f == urst.fieldCount() - 1;
        refused = name.isEmpty() ? QStringLiteral("Please enter the name of the output series.")
                                 : bulkimport::seriesNameMessage(name, output ? problemset::kOutputNameLength
                                                                              : problemset::kInputNameLength);
        // The per-series files are named in upper case, so names differ in more than case.
        if (refused.isEmpty() && seen.contains(name.toUpper())) refused = bulkimport::duplicateNameMessage(name);
        // Upper case makes Sales and SALES collide, as both would be written to SALES.ASC.
        seen.insert(name.toUpper());
    }
    if (refused.isEmpty()) return true;
    forms::MsgBox(refused, forms::vbOKOnly, QStringLiteral("Import Wizard"));
    return false;
}

void frmWizard::Do_Finish() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Finish"));
    // Every value is checked before a file is begun; the person may correct it.
    if (!checkBeforeWriting()) return;
    // This flag is what tells Do_Finish that Write_File failed, so a value left from an earlier
    // attempt must not survive into this one.
    bAscWriteFailed = false;
    QString fileName, filterIndex;
    for (;;) {
        hide();
        if (ShowSaveDialog(filterIndex, fileName, QStringLiteral("Veltrix File (*.asc)|*.asc"), QString()) ==
            kDialogCancelled) {
            reject();
            return;
        }
        // The extension is added before the existence test, so the name tested is the name
        // written. Answering No to the overwrite question goes round the loop and asks for a name
        // again.
        fileName = withAscExtension(fileName);
        if (!FileExists(fileName)) break;
        const int answer = forms::MsgBox(
            QStringLiteral("The file you have selected already exists would you like to over write it?"),
            forms::vbYesNoCancel, kImportTitle);
        if (answer == forms::vbYes) break;
        if (answer == forms::vbCancel) {
            reject();
            return;
        }
    }
    clSeriesProperties clsProp;
    clsProp.BeginningPeriod = static_cast<int16_t>(txtBegPeriod->text().toInt());
    clsProp.BeginningYear = txtBegYear->text();
    clsProp.setSeasonality(static_cast<int16_t>(txtSeasonality->text().toInt()));
    clsProp.NumberOfForecasts = static_cast<int16_t>(txtImpForecast->text().toInt());
    clsProp.NumberOfFurtureValues = 0;
    clsProp.NumberOfRetainedValues = 0;
    // A count at the 10000-row limit fits the 16-bit field, which ends at 32767.
    clsProp.setNumberOfObservations(static_cast<int16_t>(urst.recordCount()));
    clsProp.setNumberOfSeries(static_cast<int16_t>(urst.fieldCount()));

    clsCreateASC writer;
    // The writer is given the addresses of urst and the local clsProp, so both must stay alive and
    // unchanged until Write_File returns.
    writer.ADO_Recordset = &urst;
    writer.SeriesProperties = &clsProp;
    writer.FileName = fileName;
    writer.Write_File(QString());
    if (bAscWriteFailed) {
        QFile::remove(fileName);
        bAscWriteFailed = false;
        reject();
        return;
    }
    // The text is built again in memory from the same records and properties, so the per-series
    // files can be cut from it without reading the combined file back.
    QByteArray combined;
    clsCreateASC::fileText(urst, clsProp, combined);
    // At 151 series or more the combined file is removed and the per-series files are the result.
    // From 2 to 150 both kinds are kept, and a single series needs just the combined file.
    if (urst.fieldCount() > kMaxSeries) {
        forms::MsgBox(QStringLiteral("Since the number of series exceeds the maximum series allowed in a Causal "
                                     "series, 150, only an individual asc file will be generated for each series in "
                                     "the spreadsheet."),
                      forms::vbOKOnly, kImportTitle);
        const bool written = Create_individual_ASC_files(combined);
        QFile::remove(fileName);
        if (!written) {
            reject();
            return;
        }
    } else {
        if (urst.fieldCount() > 1 && !Create_individual_ASC_files(combined)) {
            QFile::remove(fileName);
            reject();
            return;
        }
        forms::MsgBox(fileName + QStringLiteral(" was created."), forms::vbOKOnly, forms::App().Title);
    }
    // handOver reads combined_, so it is set first.
    combined_ = fileName;
    handOver();
    accept();
}

// Splits the combined text into one file per series, each with a full header of its own. Every
// text is built before the first file is written. False means the person has already been told,
// and Do_Finish then removes the combined file and rejects the dialog.
bool frmWizard::Create_individual_ASC_files(const QByteArray& combined) {
    vxmain().setContext(QStringLiteral("frmWizard"), QStringLiteral("Create_individual_ASC_files"));
    // The per-series files take their lines from the combined file's text.
    const QList<QByteArray> lines = combined.split('\n');
    auto line = [&](int index) { return QString::fromLatin1(lines.at(index)).remove(QLatin1Char('\r')); };
    const int series = urst.fieldCount(), observations = urst.recordCount();
    // After the 11 header lines come two lines per series, beginning with all the names, and then
    // the values series by series. With 3 series of 24 observations the names are at index 11 to
    // 13, the values start at 11 + 6 = 17, and the second series takes 41 to 64.
    const int names = kHeaderLines, values = names + 2 * series;
    // The files go beside the workbook, not into the folder picked in the save dialog.
    const QDir folder(workbook_.Drive() + workbook_.FullPath());
    std::vector<std::pair<QString, QByteArray>> files;
    for (int i = 0; i < series; ++i) {
        const QString name = line(names + i);
        QByteArray text;
        // These are the same 11 header lines for a set of one series, followed by its two series
        // lines. Their order and number must keep step with kHeaderLines and the layout above.
        for (const QString& header :
             {problemset::numberLine(0), problemset::numberLine(0), problemset::numberLine(0), QStringLiteral("1"),
              problemset::countLine(txtSeasonality->text().toInt()), txtBegYear->text().trimmed(),
              txtBegPeriod->text().trimmed(), problemset::countLine(observations), problemset::countLine(0),
              problemset::countLine(0), problemset::countLine(txtImpForecast->text().toInt()), name,
              QStringLiteral("0")})
            text += header.toLatin1() + "\r\n";
        // Value lines are copied as they stand, including the carriage return that the split left
        // on them, so just the line feed is put back.
        for (int v = 0; v < observations; ++v) text += lines.at(values + i * observations + v) + '\n';
        // The name is trimmed for the file name but not inside the text. Upper case applies to the
        // file name and leaves the folder as it is.
        files.emplace_back(folder.filePath((name.trimmed() + QStringLiteral(".ASC")).toUpper()), text);
    }
    bulkimport::FileWriteFailure failure;
    if (bulkimport::writeFileGroup(files, failure)) return true;
    forms::MsgBox(QStringLiteral("The file %1 could not be written: %2\r\nNo files were kept.")
                      .arg(failure.path, failure.reason),
                  forms::vbOKOnly, QStringLiteral("Error with Import File"));
    return false;
}

void frmWizard::handOver() {
    // Stopping early in this method leaves the new files on disk without loading them, and
    // Do_Finish still accepts the dialog.
    MainModule& m = vxmain();
    // A changed set is offered for saving before it is cleared.
    if (m.objSeriesProperties().Dirty && host_.SaveChanges && !host_.SaveChanges()) return;
    // Cleared before ResetItems and read after it, so that a stop requested during the reset is
    // noticed and an old one is not.
    m.bExit = false;
    if (host_.ResetItems) host_.ResetItems();
    if (m.bExit) return;
    CleanupReports(m.colReportFiles);
    CleanupReports(m.colGraphFiles);
    // When the series exceeded the limit, Do_Finish removed the combined file, so this test fails
    // and nothing is loaded.
    if (FileExists(combined_) && host_.LoadData) host_.LoadData(combined_);
}
