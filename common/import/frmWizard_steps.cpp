// The workbook import wizard: the table, the heading row, the field list,
// the sample, the series properties and the summary.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "common/foundation/Mru.h"
#include "common/foundation/vxmain.h"
#include "common/import/calendar_fields.h"
#include "common/import/field_numbers.h"
#include "common/import/frmWizard.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {

constexpr int kMaxSeries = 150;
constexpr int kRecordsClosed = 3704;
const QString kCrLf = QStringLiteral("\r\n");
const QString kPropertiesTitle = QStringLiteral("Series Properties");

// Null becomes an empty cell. Doubles get up to 15 significant digits, so 0.1 shows as 0.1 and
// large whole numbers are not cut to six digits.
QString cellText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// Columns with these codes start out skipped in do_step_1.
bool isDateType(int type) { return type == 7 || type == 133 || type == 134 || type == 135; }

// Numbers are read from the boxes by their leading number: 12a reads 12.
int leading(const QLineEdit* box) { return static_cast<int>(bulkimport::leadingNumber(box->text())); }

}  // namespace

// Without a current row the result is an empty name.
QString frmWizard::selectedTable() const {
    const QListWidgetItem* item = lstTableNames->currentItem();
    return item ? item->text() : QString();
}

// This name is used as the column name in the queries, so the fields of urst carry it, and the
// output list is matched against it. A new name made of blanks counts as none.
QString frmWizard::seriesName(const ImpField& field) const {
    const QString renamed = field.NewName.toString().trimmed();
    return renamed.isEmpty() ? field.FieldName.toString() : renamed;
}

// Pairs each selected field's original heading, which the query reads, with its series name, which
// the result shows. If every field is skipped the list is empty, OpenImpTable leaves the record
// set closed, and bindGrid throws.
std::vector<data::FieldPick> frmWizard::fieldList() const {
    std::vector<data::FieldPick> picks;
    colFields.forEach([&](const ImpField& field) {
        if (field.Skip == 0) picks.push_back({field.FieldName.toString(), seriesName(field)});
    });
    return picks;
}

// The error text goes no further than this method, so callers look at rst.open:
// lstTableNames_Click tests it, and do_step_1 relies on bindGrid to throw.
void frmWizard::OpenTable(const QString& strWkShName, data::RecordSet& rst) {
    QString strError;
    data_.OpenRecordSet(data::TableQuery{strWkShName, {}, 10, false, std::nullopt}, rst, strError, true);
}

void frmWizard::OpenImpTable(const data::TableQuery& query, data::RecordSet& rst) {
    QString strError;
    if (query.fields.empty()) {
        rst = data::RecordSet{};  // a query without fields does not open
        return;
    }
    data_.OpenRecordSet(query, rst, strError, false);
}

// Shows a record set in the grid, replacing what was there. A closed set throws instead of showing
// an empty grid, which makes this the point where the steps notice a query that did not open.
void frmWizard::bindGrid(const data::RecordSet& rst) {
    if (!rst.open)
        throw forms::RuntimeError(kRecordsClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    importgrid->clear();
    // The sizes come before the headings and cells, because both are placed into columns and rows
    // that must already exist. The table owns each new item and deletes it at the next clear.
    importgrid->setColumnCount(rst.fieldCount());
    importgrid->setRowCount(rst.recordCount());
    QStringList headings;
    for (const data::RecordField& field : rst.fields) headings << field.name;
    importgrid->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < rst.recordCount(); ++r)
        for (int c = 0; c < rst.fieldCount(); ++c) importgrid->setItem(r, c, new QTableWidgetItem(cellText(rst.rows[r][c])));
}

// ---------------------------------------------------------------------------
// Step 0: the table

void frmWizard::do_step_0() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Step 0"));
    importgrid->show();
    importgrid->horizontalHeader()->setVisible(Check1->isChecked());
    importgrid->setEnabled(false);
}

void frmWizard::LoadTablesIntoListBox() {
    lstTableNames->clear();
    for (const auto& row : schema_.rows) {
        const QString name = row[2].toString();
        // Sheet1$ is listed, while Sheet1$_ and Totals are not.
        if (name.contains(QLatin1Char('$')) && !name.endsWith(QLatin1Char('_'))) lstTableNames->addItem(name);
    }
    if (lstTableNames->count() > 0) {
        lstTableNames->setCurrentRow(0);
        lstTableNames_Click();
    }
}

void frmWizard::lstTableNames_Click() {
    OpenTable(selectedTable(), preview_);
    // If the table cannot be opened, the grid keeps its earlier content instead of raising an
    // error.
    if (preview_.open) bindGrid(preview_);
    // Another table may have other bad headings, so the notice in do_step_1 may appear again.
    invalidNamesReported_ = false;
}

void frmWizard::optTableType_Click(int index) {
    lstTableNames->clear();
    for (const auto& row : schema_.rows) {
        const QString name = row[2].toString();
        // The comparison serves both options: index 0 lists names with a dollar sign, any other
        // index those without one.
        if (name.contains(QLatin1Char('$')) == (index == 0)) lstTableNames->addItem(name);
    }
    if (lstTableNames->count() == 0) {
        // An open set with no fields and no rows blanks the grid; a closed one would make bindGrid
        // throw.
        bindGrid(data::RecordSet{true, {}, {}});
        return;
    }
    lstTableNames->setCurrentRow(0);
    lstTableNames_Click();
}

// ---------------------------------------------------------------------------
// Step 1: the heading row and the field list

void frmWizard::do_step_1() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("do_step_1"));
    OpenTable(selectedTable(), preview_);
    bindGrid(preview_);
    importgrid->show();
    importgrid->setEnabled(false);
    importgrid->horizontalHeader()->setVisible(true);

    // The field list is built anew on each entry, so coming back to this step discards earlier
    // renames and skip marks.
    colFields = ImpFields{};
    for (int c = 0; c < preview_.fieldCount(); ++c) {
        const data::RecordField& column = preview_.fields[c];
        const QString cleaned = Mru::SanitizeName(column.name);
        const bool renamed = cleaned != column.name;
        if (renamed) invalidNamesFound_ = true;
        // FieldName keeps the original heading, because the queries need it to find the column.
        // NewName is filled just when cleaning changed the heading. Fields are added in column
        // order, so grid column c is Item(c + 1).
        ImpField& field = colFields.Add(column.name, renamed ? cleaned : QString(), column.type, 0, QString::number(c));
        const QString upper = column.name.toUpper();
        // The words are matched anywhere in the heading, so YEAR, Order Date and also Updates
        // start out skipped. Check2 can bring back a column that was skipped for its heading
        // alone.
        if (isDateType(column.type) || upper.contains(QLatin1String("YEAR")) || upper.contains(QLatin1String("DATE")) ||
            upper.contains(QLatin1String("TIME")))
            field.Skip = 1;
    }
    if (invalidNamesFound_ && !invalidNamesReported_)
        forms::MsgBox(QStringLiteral("Invalid characters have been detected in the supplied series names.\r\n"
                                     "The invalid characters have been changed to an underscore."),
                      forms::vbOKCancel, QStringLiteral("Invalid characters in Series Names"));
    // Check1_Click and a return to this step can run this code again for the same table; the flag
    // limits the notice to once until a table is clicked.
    if (invalidNamesFound_) invalidNamesReported_ = true;
    invalidNamesFound_ = false;
}

void frmWizard::Check1_Click() {
    // The header setting has to be in place before the connect string is built, and the string
    // before the workbook is connected again.
    data_.setHeader(Check1->isChecked());
    data_.setImportMode(QStringLiteral("1"));
    data_.BuildConnectString();
    QString strError;
    connectWorkbook(strError);
    importgrid->horizontalHeader()->setVisible(true);
    SetStep(1, 2);
}

// ---------------------------------------------------------------------------
// Step 2: choosing and renaming fields

void frmWizard::do_step_2() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Step 2"));
    // UpdateFieldCnt turns the button on at the end of the step, so it stays off if bindGrid
    // throws.
    cmdNav[3]->setEnabled(false);
    // The unfiltered preview is shown because its columns line up with colFields; EditField finds
    // the field by grid position.
    bindGrid(preview_);
    importgrid->show();
    importgrid->setEnabled(true);
    importgrid->horizontalHeader()->setVisible(true);
    if (importgrid->columnCount() > 0) importgrid->selectColumn(0);
    EditField(0);
    UpdateFieldCnt();
}

void frmWizard::EditField(int ColIndex) {
    if (ColIndex < 0 || colFields.count() == 0 || ColIndex >= colFields.count()) return;
    // Set before Check2 changes below, because Check2_Click writes the skip mark to the field held
    // here.
    currentField_ = ColIndex;
    ImpField& field = colFields.Item(ColIndex + 1);
    const QTableWidgetItem* heading = importgrid->horizontalHeaderItem(ColIndex);
    const QString newName = field.NewName.toString();
    // A new name comes first, then the grid heading, and an empty text if the column has no
    // heading item.
    fname->setText(!newName.isEmpty() ? newName : heading ? heading->text() : QString());
    Check2->setChecked(field.Skip != 0);
    ftype->setText(DispDataType(field.FieldType.toInt()));
    // A field labelled Date cannot be switched by hand and keeps the skip mark do_step_1 gave it.
    // The test reads the label, so changing that word in DispDataType would unlock such fields.
    Check2->setEnabled(ftype->text() != QLatin1String("Date"));
}

void frmWizard::importgrid_HeadClick(int ColIndex) {
    EditField(ColIndex);
    UpdateFieldCnt();
}

void frmWizard::Check2_Click() {
    if (currentField_ < colFields.count()) colFields.Item(currentField_ + 1).Skip = Check2->isChecked() ? 1 : 0;
    UpdateFieldCnt();
}

QString frmWizard::DispDataType(int iDataType) {
    switch (iDataType) {
        case 3: return QStringLiteral("Integer");
        case 5: return QStringLiteral("Double");
        case 6: return QStringLiteral("Currency");
        case 7: return QStringLiteral("Date");
        case 11: return QStringLiteral("Boolean");
        case 129: return QStringLiteral("Char");
        default: return QStringLiteral("Unknown");
    }
}

// Exactly 150 selected fields still show imgLed[2], and 151 show imgLed[3]. Going over the limit
// does not block the next step.
void frmWizard::UpdateFieldCnt() {
    int count = 0;
    colFields.forEach([&](ImpField& field) { count += field.Skip == 0 ? 1 : 0; });
    lblFieldCount->setText(QStringLiteral("   Selected fields or series = %1    Maximum series = %2")
                               .arg(count)
                               .arg(kMaxSeries));
    imgLed[2]->setVisible(count <= kMaxSeries);
    imgLed[3]->setVisible(count > kMaxSeries);
    cmdNav[3]->setEnabled(true);  // more series are split at Finish
}

// ---------------------------------------------------------------------------
// Step 3: a sample of the selected fields

void frmWizard::do_step_3() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Step 3"));
    // Besides feeding the grid, this leaves the selected fields in urst, from which do_step_4
    // fills its filter list.
    OpenImpTable(data::TableQuery{selectedTable(), fieldList(), 10, false, std::nullopt}, urst);
    bindGrid(urst);
    importgrid->show();
}

// ---------------------------------------------------------------------------
// Step 5: the output series and the series properties

void frmWizard::do_step_5() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Step 5"));
    // do_step_4 clears the filter marks and only shows a remembered choice, so the choice is
    // applied here. It must run before the loop below, which leaves out the marked field.
    Filter_Selection();
    importgrid->hide();
    cboOutputSeries->clear();
    lblProperties->setText(QStringLiteral("Please make selections for the following entries, all items must be "
                                          "completed before you can continue to the next step."));
    colFields.forEach([&](ImpField& field) {
        if (field.Skip == 0 && !field.filter) cboOutputSeries->addItem(seriesName(field));
    });
    // Qt makes the first item added to an empty list current. Clearing that keeps the first series
    // from looking like a choice the person made.
    cboOutputSeries->setCurrentIndex(-1);
    if (colFields.count() == 1 && txtOutSeriesName->text().isEmpty() && cboOutputSeries->count() > 0)
        txtOutSeriesName->setText(cboOutputSeries->itemText(cboOutputSeries->count() - 1));
    if (!rememberedOutput_.isEmpty()) cboOutputSeries->setCurrentText(rememberedOutput_);
    // With one column in the result there is nothing to choose between, so it is selected as the
    // output.
    if (urst.fieldCount() == 1) cboOutputSeries->setCurrentText(urst.fields.front().name);
    // Runs last, because Filter_Selection has set cmdNav[3] by the row count alone and the entries
    // of this step must decide instead.
    ValidateForm();
}

void frmWizard::cboOutputSeries_Click() {
    // The suggested name is cut to 14 characters, so MonthlyRevenueEast becomes MonthlyRevenue.
    // The list keeps the full name, which do_step_6 needs to find the column.
    txtOutSeriesName->setText(cboOutputSeries->currentText().left(14));
    ValidateForm();
}

void frmWizard::txtSeasonality_LostFocus() {
    const int seasonality = leading(txtSeasonality);
    if (bulkimport::keepSeasonalityInRange(*txtSeasonality, seasonality, kPropertiesTitle)) {
        // The minor period can run up to the seasonality, so 12 sets the upper end to 12.
        // txtBegPeriod_LostFocus falls back to this maximum.
        udBegPeriod->setMaximum(seasonality);
        return;
    }
    txtSeasonality->selectAll();
    txtSeasonality->setFocus();
}

void frmWizard::txtBegPeriod_LostFocus() {
    // With a seasonality of 12, a period of 12 passes, while 13 brings the message and is set back
    // to the spin box maximum.
    if (leading(txtBegPeriod) <= leading(txtSeasonality)) return;
    forms::MsgBox(QStringLiteral("The value input for Minor Period cannot exceed the selected seasonality."),
                  forms::vbOKOnly, kPropertiesTitle);
    txtBegPeriod->setText(QString::number(udBegPeriod->maximum()));
    txtBegPeriod->selectAll();
    txtBegPeriod->setFocus();
}

void frmWizard::txtImpForecast_LostFocus() {
    const int forecasts = leading(txtImpForecast);
    if (forecasts >= udForecasts->minimum() && forecasts <= udForecasts->maximum()) {
        // Signals are held back so that moving the spin box to the typed number does not set off
        // its change handlers. They work again when this block ends.
        const QSignalBlocker quiet(udForecasts);
        udForecasts->setValue(forecasts);
    }
    // 600 is accepted, and 601 is replaced by 600 after the message.
    if (forecasts <= 600) return;
    forms::MsgBox(QStringLiteral("The number of forecasts cannot exceed 600"), forms::vbOKOnly,
                  QStringLiteral("Tamberly Series Properties"));
    txtImpForecast->setText(QStringLiteral("600"));
    txtImpForecast->selectAll();
    txtImpForecast->setFocus();
}

void frmWizard::ValidateForm() {
    // cmdNav[3] is shared by the steps, and each has its own rule for it, so outside step 5 this
    // must not touch it.
    if (step_ != 5) return;
    const bool outputNamed = !cboOutputSeries->currentText().isEmpty() && !txtOutSeriesName->text().isEmpty();
    cmdNav[3]->setEnabled(bulkimport::calendarFieldsValid(outputNamed, leading(txtSeasonality), leading(txtBegYear),
                                                          leading(txtBegPeriod), *txtBegPeriod));
}

// ---------------------------------------------------------------------------
// Step 6: the summary

void frmWizard::do_step_6() {
    vxmain().setContext(QStringLiteral("frmwizard"), QStringLiteral("Step 6"));
    // The final query: the selected columns, the output series last under its new name.
    std::vector<data::FieldPick> picks;
    std::optional<data::FieldPick> output;
    QString filterName;
    int filterType = 0;
    // Sorts the fields into three groups: the filter field is used for its condition and not as a
    // column, the output series is held back, and the others keep their order. With Region as
    // filter, Sales as output named Revenue, and Cost, the columns are Cost, Revenue.
    colFields.forEach([&](ImpField& field) {
        if (field.filter) {
            filterName = field.FieldName.toString();
            filterType = field.FieldType.toInt();
            return;
        }
        if (field.Skip != 0) return;
        if (seriesName(field) == cboOutputSeries->currentText())
            output = data::FieldPick{field.FieldName.toString(), txtOutSeriesName->text()};
        else
            picks.push_back({field.FieldName.toString(), seriesName(field)});
    });
    // The output goes last because checkBeforeWriting applies the output name length to the last
    // column.
    if (output) picks.push_back(*output);
    data::TableQuery query{selectedTable(), picks, -1, false, std::nullopt};
    if (!filterName.trimmed().isEmpty() && !cboValueSelect->currentText().isEmpty())
        query.filter = data::TableFilter{filterName, cboValueSelect->currentText(), filterIsNumeric(filterType)};
    // Finish writes its files from this result, so urst must not be opened again between this step
    // and Do_Finish.
    OpenImpTable(query, urst);
    // The grid is not filled in this step, so the check that bindGrid would make is made here.
    if (!urst.open)
        throw forms::RuntimeError(kRecordsClosed, QStringLiteral("Operation is not allowed when the object is closed."));

    QString names, line;
    colFields.forEach([&](ImpField& field) {
        if (field.Skip != 0 || field.filter) return;
        const QString name = seriesName(field);
        line += (name == cboOutputSeries->currentText() ? txtOutSeriesName->text() : name) + QLatin1Char(' ');
        // The line breaks after the name that takes it past 80 characters, so a name is never
        // split but a line can run longer than 80.
        if (line.size() > 80) {
            names += line + kCrLf;
            line.clear();
        }
    });
    names += line;
    lblSummary->setText(kCrLf + QStringLiteral("Import File: ") + workbook_.Drive() + workbook_.FullPath() +
                        workbook_.FileName() + workbook_.Ext() + kCrLf + kCrLf + QStringLiteral("Output Series: ") +
                        txtOutSeriesName->text() + kCrLf + kCrLf + QStringLiteral("Major Period: ") +
                        txtBegYear->text() + QStringLiteral("  Minor Period: ") + txtBegPeriod->text() + kCrLf +
                        QStringLiteral("Seasonality: ") + txtSeasonality->text() + kCrLf +
                        QStringLiteral("Forecasts: ") + txtImpForecast->text() + kCrLf + kCrLf +
                        QStringLiteral("Record Count: ") + QString::number(urst.recordCount()) + kCrLf + kCrLf +
                        QStringLiteral("Selected Fields:") + kCrLf + kCrLf + names + kCrLf);
}
