/*
 * Builds the quote dialog and runs the whole import from one click. Command1_Click takes a single
 * GetStockData through a fixed order of steps: check the input, download, build the table, let the
 * user choose, write the file, load it. Each step relies on what the one before left in that
 * object. After the selection window, the shared flag vxmain().bExit tells whether to stop.
 * Refusals up to FixStockData leave the dialog open for another try; after hide() every path ends
 * in accept(), whether or not a new set was opened.
 */
#include "common/import/StockEntry.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/import/GetStockData.h"
#include "common/import/colSeries.h"
#include "common/import/frmStockSeriesSelection.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/net/http_get.h"

namespace {

const QString kTitle = QStringLiteral("StockRetriever");
// Both pickers show their dates alike.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

// The widgets are created without a parent and get one when their layout takes them in. Form_Load
// comes last because it fills the pickers, buttons and address box made here.
StockEntry::StockEntry(ImportHost host, QWidget* parent) : QDialog(parent), host_(std::move(host)) {
    setWindowTitle(QStringLiteral("Retrieve Stock Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    txtSymbol = new QLineEdit;
    DTPicker1 = new QDateEdit;
    DTPicker2 = new QDateEdit;
    DTPicker1->setDisplayFormat(kDateFormat);
    DTPicker2->setDisplayFormat(kDateFormat);
    txtAddress = new QLineEdit;
    txtAddress->setPlaceholderText(QStringLiteral("http://host:port"));
    const char* const frequencies[] = {"Daily", "Weekly", "Monthly"};
    auto* frequency = new QGroupBox(QStringLiteral("Data Frequency"));
    auto* frequencyLayout = new QVBoxLayout(frequency);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QLatin1String(frequencies[i]));
        frequencyLayout->addWidget(Option1[i]);
    }
    auto* range = new QGroupBox(QStringLiteral("Date Range"));
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Beginning:")), 0, 0, Qt::AlignRight);
    rangeLayout->addWidget(DTPicker1, 0, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("End:")), 1, 0, Qt::AlignRight);
    rangeLayout->addWidget(DTPicker2, 1, 1);
    Command1 = new QPushButton(QStringLiteral("Get Data"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"));
    connect(Command1, &QPushButton::clicked, this, &StockEntry::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &StockEntry::Command2_Click);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Symbol:")), 0, 0, Qt::AlignRight);
    grid->addWidget(txtSymbol, 0, 1);
    grid->addWidget(range, 1, 0, 1, 2);
    grid->addWidget(frequency, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Quote service:")), 2, 0, Qt::AlignRight);
    grid->addWidget(txtAddress, 2, 1, 1, 2);
    grid->addWidget(Command1, 3, 0);
    grid->addWidget(Command2, 3, 2);
    resize(399, 270);
    Form_Load();
}

// Defined here, where GetStockData is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
StockEntry::~StockEntry() = default;

void StockEntry::Form_Load() {
    const QDate today = QDate::currentDate();
    // The limits are set before the dates, since a date edit forces its date into the range it has
    // at that moment.
    DTPicker1->setMaximumDate(today.addDays(-10));
    DTPicker2->setMaximumDate(today);
    // The earliest date depends on the seasonality of the set now open: 5 or 7 starts the range in
    // 2001, any other value in 1900.
    const int seasonality = vxmain().objSeriesProperties().Seasonality();
    const QDate earliest = seasonality == 7 || seasonality == 5 ? QDate(2001, 1, 1) : QDate(1900, 1, 1);
    DTPicker1->setMinimumDate(earliest);
    DTPicker2->setMinimumDate(earliest);
    DTPicker1->setDate(today.addDays(-365));
    // The last weekday before today.
    const int weekday = today.dayOfWeek() % 7 + 1;  // Sunday 1
    // Qt counts Monday as 1 and Sunday as 7, so weekday is 1 on Sunday, 2 on Monday and 7 on
    // Saturday. Sunday goes back 2 days and Monday 3, both to Friday; the other days go back one,
    // Saturday to Friday as well. Public holidays are not considered.
    DTPicker2->setDate(weekday < 3 ? today.addDays(-weekday - 1) : today.addDays(-1));
    Option1[0]->setChecked(true);
    txtAddress->setText(GetStockData::serviceAddress());
}

void StockEntry::Command1_Click() {
    MainModule& m = vxmain();
    // Each click starts with a fresh object and empty series lists, so nothing from an earlier,
    // refused attempt reaches this one.
    stock_ = std::make_unique<GetStockData>();
    stockSeries() = StockSeriesLists{};
    GetStockData& stock = *stock_;
    stock.Symbol = txtSymbol->text().trimmed().toUpper();
    stock.BegDate = DTPicker1->date();
    stock.EndDate = DTPicker2->date();
    stock.Periodicity = Option1[0]->isChecked() ? QStringLiteral("d")
                        : Option1[1]->isChecked() ? QStringLiteral("w")
                                                  : QStringLiteral("m");
    if (const QString refused = GetStockData::symbolProblem(stock.Symbol); !refused.isEmpty()) {
        forms::MsgBox(refused, forms::vbOKOnly, kTitle);
        return;
    }
    if (const QString refused = GetStockData::addressProblem(txtAddress->text()); !refused.isEmpty()) {
        forms::MsgBox(refused, forms::vbOKOnly, kTitle);
        return;
    }
    // Stored only once it has passed the check, and before GetData, which takes the address from
    // the settings store. It stays stored even when the download then fails.
    GetStockData::setServiceAddress(txtAddress->text());
    if (!stock.GetData()) {
        // A download the user cancelled needs no word.
        if (!stock.ErrorText.isEmpty()) forms::MsgBox(stock.ErrorText, forms::vbOKOnly, QStringLiteral("StockEntry"));
        return;
    }
    // GetData can return true and still have brought no data: the return value speaks for the
    // request, ErrorReturn for the answer.
    if (stock.ErrorReturn > 0) {
        forms::MsgBox(QStringLiteral("The data was not retrieved, there may be a problem with your internet "
                                     "connection."),
                      forms::vbOKOnly, kTitle);
        return;
    }
    stock.FixStockData();
    if (stock.ErrorReturn != 0) {
        forms::MsgBox(stock.ErrorText.isEmpty()
                          ? QStringLiteral("No Data was retrieved, the symbol you requested may not be correct.")
                          : stock.ErrorText,
                      forms::vbOKOnly, kTitle);
        return;
    }
    // The open set is replaced only once the user has chosen the series.
    hide();
    // Cleared before the window opens, because a value left over from elsewhere would read as a
    // cancelled selection below.
    m.bExit = false;
    frmStockSeriesSelection selection(parentWidget());
    selection.Form_Load();
    forms::showModal(selection);
    // The flag is shared by the program, so it is put back to false before leaving. The set open
    // in the main window has not been touched at this point.
    if (m.bExit) {
        m.bExit = false;
        accept();
        return;
    }
    // On success FileName names the problem-set file, the one LoadData opens below; before this
    // step it named the table file.
    if (!stock.SaveASCFile()) {
        forms::MsgBox(stock.ErrorText, forms::vbOKOnly, kTitle);
        accept();
        return;
    }
    host_.ResetItems();
    // ResetItems may also end the import through bExit. The problem-set file has been written by
    // then and is not removed here.
    if (m.bExit) {
        accept();
        return;
    }
    // The reports and graphs of the old set go, and its Dirty mark is cleared, before LoadData
    // brings in the new one.
    CleanupReports(m.colReportFiles);
    CleanupReports(m.colGraphFiles);
    m.objSeriesProperties().Dirty = false;
    host_.LoadData(stock.FileName);
    accept();
}

// Serves during a download too: GetData then returns false with an empty ErrorText, and
// Command1_Click ends without a message.
void StockEntry::Command2_Click() {
    net::cancelHttpGet();  // a download under way ends with the window
    reject();
}
