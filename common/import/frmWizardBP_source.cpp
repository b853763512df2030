// The bulk import wizard: choosing and loading the source, its PROPERTIES
// sheet, the sheet, the orientation and the series names.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <cmath>

#include "common/foundation/vxmain.h"
#include "common/import/blank_columns.h"
#include "common/import/field_numbers.h"
#include "common/import/bulk_import_files.h"
#include "common/import/frmWizardBP.h"
#include "common/import/leading_dates.h"
#include "common/import/names_line.h"
#include "common/import/series_names.h"
#include "platform/data/delimited_text.h"
#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_reader.h"
#include "platform/forms/application.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"

namespace {

const QString kImportError = QStringLiteral("Error with Import File");

}  // namespace

// The extension held by source_ includes its dot, and .CSV counts the same as .csv.
bool frmWizardBP::delimitedText() const { return source_.Ext().compare(QStringLiteral(".csv"), Qt::CaseInsensitive) == 0; }

// Falls back to one shared empty sheet when shown_ is -1 or out of range, so callers can read
// cells without testing first. Otherwise the reference points into book_ and must not be kept
// across a reload.
const data::Sheet& frmWizardBP::sheet() const {
    static const data::Sheet empty;
    return shown_ >= 0 && shown_ < static_cast<int>(book_.sheets.size()) ? book_.sheets[shown_] : empty;
}

void frmWizardBP::reportLoadFailure(bool denied) {
    forms::MsgBox(denied ? QStringLiteral("The file you have selected appears to be Open by another application.\r\n"
                                          "Please close the file and try to import it again.")
                         : QStringLiteral("An error has been detected with the file you have selected.\r\n"
                                          "Please check the file and try to import it again."),
                  forms::vbOKOnly, kImportError);
}

// Repeats the open dialog only while loadSource asks for another try. The order afterwards
// matters: properties are read before the fields are filled from them, and a sheet must be shown
// before its orientation is marked.
bool frmWizardBP::Form_Load() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("load"));
    for (;;) {
        forms::FileDialogRequest ask;
        ask.title = QStringLiteral("Open");
        ask.filter = QStringLiteral("Excel Files (*.csv;*.xls;*.xlsx)|*.csv;*.xls;*.xlsx");
        const forms::FileDialogAnswer chosen = forms::showFileDialog(ask);
        if (!chosen.accepted) return false;
        bool tryAgain = false;
        if (loadSource(chosen.fileName, tryAgain)) break;
        if (!tryAgain) return false;
    }
    if (properties_ >= 0) readPropertiesSheet(book_.sheets[properties_]);
    fillPropertyFields();
    chooseFirstDataSheet();
    // Once the date columns are dropped, each remaining column is a series, so the second
    // orientation is preset. The handler is called directly to bring seriesInRows_ and the colours
    // in line with the button.
    if (datedColumns_) {
        optTabular[1]->setChecked(true);
        optTabular_Click(1);
    } else if (cbWSName->isVisibleTo(this)) {
        markOrientation();
    }
    SetStep(0, 2);
    return true;
}

// Returns true with book_ filled. On false, tryAgain separates a wrong kind of file, for which the
// user may choose another, from a file that cannot be opened or read, which ends the wizard.
bool frmWizardBP::loadSource(const QString& path, bool& tryAgain) {
    source_.parsepath(path);
    txtDirectory->setText(QFileInfo(path).absolutePath());
    // A file another program holds cannot be opened here either.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        reportLoadFailure(true);
        return false;
    }
    probe.close();
    const QString ext = QFileInfo(path).suffix().toUpper();
    QString error;
    // Both are reset because an earlier attempt in the same dialog loop may have left values
    // behind.
    book_ = data::Workbook{};
    properties_ = -1;
    if (ext == QLatin1String("CSV")) {
        data::Sheet csv;
        if (!data::readDelimitedText(path, QLatin1Char(','), csv, error, bulkimport::sourceLimits())) {
            reportLoadFailure(false);
            return false;
        }
        // A column of dates before the series gives their calendar and is no series.
        if (const std::optional<bulkimport::LeadingDates> dates = bulkimport::leadingDates(csv)) {
            // The dates must leave the sheet before it is stored, since the later pages take every
            // column as a possible series. What they tell about the calendar goes into the same
            // slots that a PROPERTIES sheet would fill.
            bulkimport::dropLeadingColumns(csv, dates->columns);
            fromSheet_[2] = dates->seasonality;
            fromSheet_[3] = dates->year;
            fromSheet_[4] = dates->period;
            firstDate_ = dates->first;
            datedColumns_ = true;
        }
        book_.sheets.push_back(std::move(csv));
        // A CSV has a single sheet, so there is nothing to choose. Form_Load also reads this
        // hidden state to tell a CSV from a workbook.
        cbWSName->hide();
        lblWSName->hide();
        return true;
    }
    const bool xls = ext == QLatin1String("XLS"), xlsx = ext == QLatin1String("XLSX");
    if (!xls && !xlsx) {
        forms::MsgBox(QStringLiteral("Currently only files with an extention of XLS or XLSX are supported."),
                      forms::vbOKOnly, forms::App().Title);
        tryAgain = true;
        return false;
    }
    // The extension alone is not enough: the content is tested too, so a renamed file gets its own
    // message and another try instead of a general load error.
    if (xls ? !data::isXlsFile(path) : !data::isXlsxFile(path)) {
        forms::MsgBox(QStringLiteral("The selected file does not appear to have the correct formatting for an Excel ") +
                          (xls ? QStringLiteral("XLS") : QStringLiteral("XLSX")) + QStringLiteral(" file."),
                      forms::vbOKOnly, forms::App().Title);
        tryAgain = true;
        return false;
    }
    // A workbook of more than 101 sheets is treated like an unreadable one.
    if (!(xls ? data::readXls(path, book_, error) : data::readXlsx(path, book_, error)) || book_.sheets.size() > 101) {
        reportLoadFailure(false);
        return false;
    }
    cbWSName->clear();
    while (sheetTabs->count() > 0) sheetTabs->removeTab(0);
    // Each combo entry carries its sheet index as data because PROPERTIES is left out of the list.
    // With the sheets A, PROPERTIES, B, entry 1 is B and carries 2. The tabs do include
    // PROPERTIES, but hidden, so a tab's index equals its sheet's index.
    for (int k = 0; k < static_cast<int>(book_.sheets.size()); ++k) {
        const bool properties = book_.sheets[k].name.toUpper() == QLatin1String("PROPERTIES");
        if (properties)
            properties_ = k;
        else
            cbWSName->addItem(book_.sheets[k].name, k);
        sheetTabs->addTab(book_.sheets[k].name);
        sheetTabs->setTabVisible(k, !properties);
    }
    sheetTabs->setVisible(xlsx);
    cbWSName->setEnabled(true);
    return true;
}

// Fills fromSheet_ from rows of key and value. A wrong header leaves the array untouched, so the
// defaults apply.
void frmWizardBP::readPropertiesSheet(const data::Sheet& properties) {
    if (properties.cell(0, 0).toUpper() != QLatin1String("PROPERTIES")) {
        forms::MsgBox(QStringLiteral("Error reading properties sheet, the header was not correct.\r\n"
                                     "Default values will be used."),
                      forms::vbOKOnly, forms::App().Title);
        return;
    }
    const std::pair<const char*, int> keys[] = {{"SEASONALITY", 2}, {"MAJOR", 3}, {"MINOR", 4}, {"FORECASTS", 8}};
    // Starts at the header row, which matches no key, and ends at the first row with an empty key,
    // so entries below a gap are not read. When a key appears twice, the later usable value wins.
    for (int row = 0; !properties.cell(row, 0).trimmed().isEmpty(); ++row) {
        const QString key = properties.cell(row, 0).toUpper();
        for (const auto& [name, item] : keys) {
            if (key != QLatin1String(name)) continue;
            // Zero counts as not given. The limit of 32767.5 keeps the rounded result within 16
            // bits: 32767.4 becomes 32767, while 32767.5 would round to 32768 and is ignored. Of
            // the halves, 2.5 gives 2 and 3.5 gives 4.
            const double value = bulkimport::leadingNumber(properties.cell(row, 1));
            // Halves go to the even neighbour, as the 16-bit conversion does.
            if (value != 0 && std::abs(value) < 32767.5) fromSheet_[item] = static_cast<int16_t>(std::nearbyint(value));
        }
    }
}

// A zero in fromSheet_ means that the source gave no value, and the default is shown instead.
void frmWizardBP::fillPropertyFields() {
    auto value = [this](int item) { return QString::number(fromSheet_[item] != 0 ? fromSheet_[item] : defaults_[item]); };
    txtSeasonality->setText(value(2));
    txtBegYear->setText(value(3));
    // Reads back the seasonality just written, so that field must be filled first. With a
    // seasonality of 1 a major period has no minor periods, and the field is left as it is.
    if (txtSeasonality->text() != QLatin1String("1")) txtBegPeriod->setText(value(4));
    txtImpForecast->setText(value(8));
}

// Makes the sheet current for sheet() and all checks built on it, then redraws the grid. An index
// of -1 shows an empty grid.
void frmWizardBP::showSheet(int index) {
    shown_ = index;
    const data::Sheet& s = sheet();
    // The grid is emptied first because the loop below skips empty cells, which would otherwise
    // leave text of the previous sheet standing.
    VelxSpread->setMaxCols(0);
    VelxSpread->setMaxRows(0);
    // A grid cell costs far more than a cell read: the grid shows a part.
    const int rows = std::min(s.rowCount(), bulkimport::kPreviewRows);
    // Only the grid is cut to the preview size; counting and planning still read the whole sheet.
    // Rows may differ in length, so the loop also stops at each row's own end. Grid cells count
    // from 1, so the sheet's cell 0, 0 lands in column 1, row 1.
    const int cols = std::min(s.columnCount(), bulkimport::kPreviewColumns);
    VelxSpread->setMaxCols(cols);
    VelxSpread->setMaxRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < std::min(static_cast<int>(s.rows[r].size()), cols); ++c)
            if (!s.rows[r][c].isEmpty()) VelxSpread->setCellText(c + 1, r + 1, s.rows[r][c]);
    lblPreview->setText(bulkimport::previewNote(s));
    // Keeps the grid shown or hidden as it was, but applies the rule for the note again, as its
    // text may have become empty or filled.
    showPreview(!VelxSpread->isHidden());
}

void frmWizardBP::showPreview(bool visible) {
    VelxSpread->setVisible(visible);
    lblPreview->setVisible(visible && !lblPreview->text().isEmpty());
}

// Stops at the first sheet that is not blank. When all are blank, the last one tried stays on
// show, and without any data sheet the grid is empty.
void frmWizardBP::chooseFirstDataSheet() {
    int last = -1;
    for (int k = 0; k < static_cast<int>(book_.sheets.size()); ++k) {
        if (k == properties_) continue;
        last = k;
        // Has to come before CheckSheet, which judges the sheet on show.
        showSheet(k);
        cbWSName->setCurrentIndex(cbWSName->findData(k));
        showSheetTab(k);
        if (!CheckSheet()) return;
    }
    if (last < 0) showSheet(-1);
}

// Looks only at the top left block of 3 rows by 10 columns, 30 cells. Three filled cells leave 27
// empty and the sheet passes; with two filled cells 28 are empty and it counts as blank.
bool frmWizardBP::CheckSheet() const {
    int empty = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c)
            if (sheet().cell(r, c).trimmed().isEmpty()) ++empty;
    return empty > 27;
}

// Counts along the first column or row up to its first blank cell. With x, y, a blank and z the
// result is 2, so z is not offered as a series.
int frmWizardBP::CheckNumOfSeries() const {
    const data::Sheet& s = sheet();
    const int limit = seriesInRows_ ? s.rowCount() : s.columnCount();
    int count = 0;
    while (count < limit && !(seriesInRows_ ? s.cell(count, 0) : s.cell(0, count)).trimmed().isEmpty()) ++count;
    return count;
}

// Besides answering, it tells the user about the blank cell, so a call has a visible effect.
bool frmWizardBP::CkBlankR1C1() {
    if (!sheet().cell(0, 0).trimmed().isEmpty()) return false;
    forms::MsgBox(QStringLiteral("It appears that the first row or column is blank.\r\nIf you have selected that the "
                                 "first row/column doesn't contain header information this cell must contain a "
                                 "series name to continue."),
                  forms::vbOKOnly, QStringLiteral("First row/col Blank?"));
    return true;
}

// Index 0 stands for series in rows, 1 for series in columns.
void frmWizardBP::optTabular_Click(int index) {
    seriesInRows_ = index == 0;
    markOrientation();
}

// With series in rows, column 2 turns white and row 2 green; with series in columns it is the
// other way round. The white pass thus also clears the green line left by the other orientation.
void frmWizardBP::markOrientation() {
    constexpr int kWhite = 0xFFFFFF, kGreen = 0x00FF00;  // red + 256 green + 65536 blue
    const int rows = VelxSpread->MaxRows(), cols = VelxSpread->MaxCols();
    auto paint = [&](bool column, int colour) {
        if (column)
            VelxSpread->setBlock(2, 1, 2, rows);
        else
            VelxSpread->setBlock(1, 2, cols, 2);
        VelxSpread->setBackColor(colour);
    };
    VelxSpread->setBlockMode(true);
    // The green line is painted last, so it wins where the two cross.
    paint(seriesInRows_, kWhite);
    paint(!seriesInRows_, kGreen);
    VelxSpread->setBlockMode(false);
    // Moves the grid's current cell back to the top left once block mode is off.
    VelxSpread->setCol(1);
    VelxSpread->setRow(1);
}

void frmWizardBP::showSheetTab(int index) {
    // Setting the tab from code would otherwise emit the change signal, and sheetTabs_Change calls
    // this method itself.
    const QSignalBlocker quiet(sheetTabs);
    if (index >= 0 && index < sheetTabs->count()) sheetTabs->setCurrentIndex(index);
}

void frmWizardBP::sheetTabs_Change(int tab) {
    // Qt reports -1 when a tab bar has no current tab.
    if (tab < 0 || tab == properties_) return;
    showSheet(tab);
    showSheetTab(tab);
    markOrientation();
    // The tab gives a sheet index, so the combo entry is looked up by its data and not by
    // position.
    cbWSName->setCurrentIndex(cbWSName->findData(tab));
    cmdNav[3]->setEnabled(!CheckSheet());
}

void frmWizardBP::cbWSName_Click() {
    // The entry's data is the sheet index, which differs from the entry's position once PROPERTIES
    // has been left out before it.
    showSheet(cbWSName->currentData().toInt());
    showSheetTab(shown_);
    markOrientation();
    cmdNav[3]->setEnabled(!CheckSheet());
    if (CheckSheet())
        forms::MsgBox(QStringLiteral("The selected sheet appears to be blank.\r\nPlease Select a sheet with data to "
                                     "continue.\r\n"),
                      forms::vbOKOnly, forms::App().Title);
}

// Without names in the first line the first cell must be filled, since counting the series starts
// there; Next stays disabled while it is blank. With names ticked no such test is made here.
void frmWizardBP::cbSeriesNames_Click() {
    namesInFirstLine_ = cbSeriesNames->isChecked();
    if (namesInFirstLine_) {
        cmdNav[3]->setEnabled(true);
        return;
    }
    cmdNav[3]->setEnabled(!CkBlankR1C1());
}

void frmWizardBP::selectAll(bool ticked) {
    for (int d = 0; d < VelxSNSpread->columnCount(); ++d)
        if (QTableWidgetItem* box = VelxSNSpread->item(1, d)) box->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// ---------------------------------------------------------------------------
// Pages 0 to 2

void frmWizardBP::do_step_0() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("Step 0"));
    showPreview(true);
    VelxSNSpread->hide();
    cbSeriesNames->setChecked(false);
    namesInFirstLine_ = false;
    if (batch() && delimitedText() && shown_ >= 0) {
        constexpr int kBlankCellLimit = 10;
        const int before = sheet().columnCount();
        // This changes the sheet in book_ itself, so later pages count the reduced columns. The
        // grid is redrawn only if the column count changed. The test of shown_ above keeps the
        // index valid.
        bulkimport::cutBlankColumns(book_.sheets[shown_], kBlankCellLimit);
        if (sheet().columnCount() != before) showSheet(shown_);
    }
    if (CheckSheet())
        forms::MsgBox(QStringLiteral("The selected sheet appears to be blank.\r\nPlease Select a sheet with data to "
                                     "continue.\r\n"),
                      forms::vbOKOnly, forms::App().Title);
}

void frmWizardBP::do_step_1() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("Do_step_1"));
    VelxSNSpread->hide();
    showPreview(true);
    // The box and the flag are both reset, so each visit decides anew, also after a change of
    // orientation.
    cbSeriesNames->setChecked(false);
    namesInFirstLine_ = false;
    cbSeriesNames->setText(seriesInRows_ ? QStringLiteral("First column contains Series Names.")
                                         : QStringLiteral("First row contains Series Names."));
    // Offered as the names; the user can still clear it.
    if (!batch() && CheckHeader()) {
        cbSeriesNames->setChecked(true);
        // Called directly so that namesInFirstLine_ and the Next button agree with the box just
        // ticked.
        cbSeriesNames_Click();
    }
}

// Judges over the full extent of the sheet, whereas do_step_2 passes only the number of series it
// counted.
bool frmWizardBP::CheckHeader() const {
    if (shown_ < 0) return false;
    return bulkimport::namesLineFound(sheet(), seriesInRows_,
                                      seriesInRows_ ? sheet().rowCount() : sheet().columnCount());
}

// Rebuilds the series table from the sheet at each visit, so earlier ticks are lost and all series
// start ticked. The later pages and request() depend on the items created here.
void frmWizardBP::do_step_2() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("Step 2"));
    const int n = CheckNumOfSeries();
    // For a CSV in the batch program the names line is decided here, not by the check box.
    if (batch() && delimitedText()) namesInFirstLine_ = bulkimport::namesLineFound(sheet(), seriesInRows_, n);
    VelxSNSpread->clearContents();
    VelxSNSpread->setColumnCount(n);
    bool tooLong = false, illegal = false;
    for (int d = 0; d < n; ++d) {
        // The fallback names count from 1: S-1, S-2 and so on.
        QString name = QStringLiteral("S-%1").arg(d + 1);
        if (namesInFirstLine_) {
            name = (seriesInRows_ ? sheet().cell(d, 0) : sheet().cell(0, d)).remove(QLatin1Char('\n')).trimmed();
            bulkimport::CheckSeriesName(name, tooLong, illegal);
        }
        VelxSNSpread->setItem(0, d, new QTableWidgetItem(name));
        auto* box = new QTableWidgetItem;
        // Leaving out the editable flag means the cell can be ticked but not typed into.
        box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        box->setCheckState(Qt::Unchecked);
        VelxSNSpread->setItem(1, d, box);
    }
    showPreview(false);
    VelxSNSpread->show();
    if (n == 0)
        forms::MsgBox(QStringLiteral("No series was found: the series are counted up to the first empty cell of the "
                                     "first %1, and its first cell is empty.\r\nPlease fill that cell in the file, or "
                                     "choose the other orientation.")
                          .arg(seriesInRows_ ? QStringLiteral("column") : QStringLiteral("row")),
                      forms::vbOKOnly, QStringLiteral("Import Wizard - Header selection"));
    // The messages wait until all names have been checked, so many bad names cause one box and not
    // one each.
    if (tooLong || illegal) {
        const QString longText = QStringLiteral("One or more series names exceed the maximum length of 14 have been "
                                                "truncated.");
        const QString illegalText = QStringLiteral(
            "One or more series names have illegal characters. The series name cannot include spaces, period(.), "
            "exclamation (!), backquote('), Brackets([]), wild card characters such as * or ?, and ASCII character 0 "
            "through 31. All unacceptable characters will be replaced by an Underscore(_). You may wish to correct "
            "the .asc file later.");
        const QString text = tooLong && illegal ? longText + QStringLiteral("\r\n") + illegalText
                                                : (tooLong ? longText : illegalText);
        forms::MsgBox(text, forms::vbOKOnly, QStringLiteral("Import Wizard - Header selection"));
    }
    selectAll(true);
}

void frmWizardBP::do_step_5() {
    vxmain().setContext(QStringLiteral("frmWizardBP"), QStringLiteral("Step 5"));
    showPreview(false);
    VelxSNSpread->hide();
    cboOutputSeries->clear();
    for (int d = 0; d < VelxSNSpread->columnCount(); ++d) {
        const QString name = VelxSNSpread->item(0, d)->text();
        if (VelxSNSpread->item(1, d)->checkState() == Qt::Checked && !name.trimmed().isEmpty())
            cboOutputSeries->addItem(name);
    }
    // Qt selects the first entry added to an empty combo box; this undoes it, so the user has to
    // choose the output series.
    cboOutputSeries->setCurrentIndex(-1);
    txtOutSeriesName->clear();
    // The observations: the first series' cells up to its first empty one.
    const data::Sheet& s = sheet();
    const int length = seriesInRows_ ? s.columnCount() : s.rowCount();
    // Position counts from 1 and starts at the second cell; the first is taken as filled without a
    // look.
    int position = 2;
    while (position <= length && !(seriesInRows_ ? s.cell(0, position - 1) : s.cell(position - 1, 0)).trimmed().isEmpty())
        ++position;
    // Position ends one past the last filled cell. A name and 12 values end at 14, and 14 - 2 =
    // 12; 12 values without a name end at 13, and 13 - 1 = 12.
    txtObservations->setText(QString::number(position - (namesInFirstLine_ ? 2 : 1)));
}
