#include "batch/dialogs/frmCmdLine.h"

#include <QScopeGuard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "batch/batch_data.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "batch/run/engine_call.h"
#include "batch/run/workbook_run.h"
#include "common/foundation/vxmain.h"
#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_reader.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"

namespace {

const QString kWindow = QStringLiteral("frmCmdLine");
const QString kPropertiesTitle = QStringLiteral("Run Excel File Properties");
const QString kNotWorkbook = QStringLiteral("The selected file does not appear to have the correct formatting for an Excel XLSX file.");
constexpr int kStatusTab = 2;

// The values of the last workbook read, kept for the boxes' checks also
// from an earlier opening of the dialog.
SheetProperties& iWsProperties() {
    static SheetProperties properties{};
    return properties;
}

int boxNumber(const QLineEdit* box) { return static_cast<int>(batchrun::leadingValue(box->text())); }

QString errorText(const forms::RuntimeError& error) {
    return QStringLiteral("Error #%1: ").arg(error.number()) + error.description();
}

}  // namespace

frmCmdLine::frmCmdLine(QWidget* owner) : QDialog(owner) {
    MainModule& m = vxmain();
    if (m.bTrace) logLine(QStringLiteral("Module: ") + kWindow + QStringLiteral(" load"));
    setWindowTitle(QStringLiteral("Command Line Runner"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(QStringLiteral("Select an Excel file (xls) in the specified format to run in a batch mode. "
                                            "Forecasts are added to the end of the spreadsheet."),
                             this);
    about->setWordWrap(true);
    layout->addWidget(about);
    auto* fileRow = new QGridLayout;
    tbFileName = new QLineEdit(this);
    Command1 = new QPushButton(QStringLiteral("browse"), this);
    cbWSName = new QComboBox(this);
    fileRow->addWidget(new QLabel(QStringLiteral("Filename:"), this), 0, 0);
    fileRow->addWidget(tbFileName, 0, 1);
    fileRow->addWidget(Command1, 0, 2);
    fileRow->addWidget(new QLabel(QStringLiteral("Worksheet: "), this), 1, 0);
    fileRow->addWidget(cbWSName, 1, 1);
    layout->addLayout(fileRow);

    TabCmd = new QTabWidget(this);
    tvwTree = new OptionTree(TabCmd);
    TabCmd->addTab(tvwTree, QStringLiteral("Graph Selection"));
    auto* Frame2 = new QWidget(TabCmd);
    auto* form = new QFormLayout(Frame2);
    auto box = [this, form](const QString& label, QLineEdit*& text, QSpinBox*& updown) {
        text = new QLineEdit(this);
        text->setAlignment(Qt::AlignRight);
        updown = new QSpinBox(this);
        updown->setRange(0, 32767);
        updown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        updown->setFixedWidth(20);
        auto* row = new QHBoxLayout;
        row->addWidget(text);
        row->addWidget(updown);
        form->addRow(label, row);
        // The up-down steps the number in its box.
        connect(updown, &QSpinBox::valueChanged, this, [text](int value) {
            if (value != static_cast<int>(batchrun::leadingValue(text->text()))) text->setText(QString::number(value));
        });
        connect(text, &QLineEdit::textChanged, this, [this, text] { propertyChanged(text); });
    };
    box(QStringLiteral("Seasonality:"), txtSeasonality, udSeasonality);
    box(QStringLiteral("Major:"), txtMajor, udMajor);
    box(QStringLiteral("Minor:"), txtMinor, udMinor);
    box(QStringLiteral("Forecasts:"), txtForecasts, udForecasts);
    udSeasonality->setRange(1, 200);
    TabCmd->addTab(Frame2, QStringLiteral("Properties"));
    auto* statusPage = new QWidget(TabCmd);
    auto* statusLayout = new QVBoxLayout(statusPage);
    txtStatus = new QPlainTextEdit(statusPage);
    txtStatus->setReadOnly(true);
    txtStatus->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtStatus->hide();
    ProgressBar1 = new QProgressBar(statusPage);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    lblPercent = new QLabel(statusPage);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(ProgressBar1, 1);
    progressRow->addWidget(lblPercent);
    statusLayout->addWidget(txtStatus, 1);
    statusLayout->addLayout(progressRow);
    TabCmd->addTab(statusPage, QStringLiteral("Status"));
    layout->addWidget(TabCmd, 1);

    auto* buttons = new QHBoxLayout;
    cmdRun[0] = new QPushButton(QStringLiteral("Run"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdRun[1] = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdRun[0]);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdRun[1]);
    layout->addLayout(buttons);
    for (QPushButton* b : {Command1, cmdRun[0], cmdRun[1], cmdOK}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmCmdLine::Command1_Click);
    // A name typed into the box is taken as a chosen one when the person leaves it.
    connect(tbFileName, &QLineEdit::editingFinished, this, &frmCmdLine::fileNameTyped);
    connect(cmdRun[0], &QPushButton::clicked, this, [this] { cmdRun_Click(0); });
    connect(cmdRun[1], &QPushButton::clicked, this, [this] { cmdRun_Click(1); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    batchData().bCancel = false;
    cmdRun[0]->setEnabled(false);
    cmdRun[1]->setEnabled(true);
    cmdOK->hide();
    cbWSName->setEnabled(false);
    tvwTree->setEnabled(false);
    TabCmd->setTabEnabled(kStatusTab, false);
    TabCmd->setCurrentIndex(0);
    tvwTree->InitGraphTree();
    resize(460, 420);
}

QString frmCmdLine::folder() const { return QFileInfo(tbFileName->text()).absolutePath(); }

void frmCmdLine::Command1_Click() {
    forms::FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("Excel files (*.xls,*.xlsx)|*.xls;*.xlsx");
    for (;;) {
        clearChoice();
        const forms::FileDialogAnswer answer = forms::showFileDialog(request);
        if (!answer.accepted) return;
        tbFileName->setText(answer.fileName);
        if (take(answer.fileName)) return;
    }
}

void frmCmdLine::clearChoice() {
    bWsProperties = false;
    cmdRun[0]->setEnabled(false);
    cbWSName->setEnabled(false);
    tvwTree->setEnabled(false);
    cbWSName->clear();
}

void frmCmdLine::fileNameTyped() {
    const QString path = tbFileName->text().trimmed();
    if (path == taken_) return;
    clearChoice();
    taken_.clear();
    if (!path.isEmpty()) take(path);
}

bool frmCmdLine::take(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toUpper();
    const bool known = extension == QLatin1String("XLS") ? data::isXlsFile(path)
                       : extension == QLatin1String("XLSX") ? data::isXlsxFile(path)
                                                            : false;
    if (extension != QLatin1String("XLS") && extension != QLatin1String("XLSX")) {
        tellUser(QStringLiteral("Currently only files with an extention of XLS or XLSX are supported."));
    } else if (!known && QFileInfo(path).isReadable()) {
        tellUser(kNotWorkbook);
    } else {
        taken_ = path;
        browse(path);
        return true;
    }
    return false;
}

void frmCmdLine::browse(const QString& path) {
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw forms::RuntimeError(forms::ERR_PERMISSION_DENIED, QStringLiteral("The selected file is not available for exclusive access, "
                                                                                   "please close the file and try again."));
        file.close();
        listSheets(path);
    } catch (const forms::RuntimeError& error) {
        if (vxmain().bTrace) logLine(errorText(error));
        tellUser(errorText(error));
    }
}

void frmCmdLine::listSheets(const QString& path) {
    QString reason;
    data::Workbook book;
    const bool xls = QFileInfo(path).suffix().toUpper() == QLatin1String("XLS");
    if (!(xls ? data::readXls(path, book, reason) : data::readXlsx(path, book, reason)) || book.sheets.empty())
        throw forms::RuntimeError(45101, QStringLiteral(" There was an error opening the input file"));
    const data::Sheet* properties = nullptr;
    const data::Sheet* first = nullptr;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const data::Sheet& sheet = book.sheets[i];
        if (sheet.name.toUpper() == QLatin1String("PROPERTIES")) {
            bWsProperties = true;
            properties = &sheet;
            continue;
        }
        cbWSName->addItem(sheet.name);
        if (i == 0) {
            cbWSName->setCurrentIndex(cbWSName->count() - 1);
            first = &sheet;
        }
    }
    if (book.sheets.front().name.toUpper() == QLatin1String("PROPERTIES")) cbWSName->setCurrentIndex(-1);
    cbWSName->setEnabled(true);
    tvwTree->setEnabled(true);
    cmdRun[0]->setEnabled(true);
    applyProperties(properties, first);
}

void frmCmdLine::applyProperties(const data::Sheet* properties, const data::Sheet* series) {
    SheetProperties& p = iWsProperties();
    if (properties && !readPropertiesSheet(*properties, p))
        tellUser(QStringLiteral("Error reading properties sheet, the header was not correct.\r\nDefault values will be used."));
    if (!properties) p = defaultProperties();
    // Without a PROPERTIES sheet, a date header over the series gives their start.
    int year = 0, month = 0;
    if (!properties && series && batchrun::headerDate(series->cell(0, 1), year, month)) {
        p[2] = 12;
        p[3] = static_cast<int16_t>(year);
        p[4] = static_cast<int16_t>(month);
    }
    const CheckedProperties checked = checkProperties(p);
    settingBoxes_ = true;
    txtSeasonality->setText(QString::number(checked.seasonality));
    udSeasonality->setValue(checked.seasonality);
    udMinor->setMaximum(checked.seasonality);
    udMajor->setRange(1, 9999);
    txtMajor->setText(QString::number(checked.major));
    udMajor->setValue(checked.major);
    udMinor->setMinimum(1);
    txtMinor->setText(QString::number(checked.minor));
    udMinor->setValue(checked.minor);
    udForecasts->setRange(1, 600);
    txtForecasts->setText(QString::number(checked.forecasts));
    udForecasts->setValue(checked.forecasts);
    settingBoxes_ = false;
    if (!checked.issues.trimmed().isEmpty())
        tellUser(QStringLiteral("The following issues were found:\r\n\r\n") + checked.issues, forms::vbOKOnly, kPropertiesTitle);
}

void frmCmdLine::propertyChanged(QLineEdit* box) {
    if (settingBoxes_) return;
    const SheetProperties& p = iWsProperties();
    const int value = boxNumber(box);
    settingBoxes_ = true;
    if (box == txtSeasonality && value > 200) {
        tellUser(QStringLiteral("The Seasonality may not exceed a Maximum value of 200."), forms::vbOKOnly, QStringLiteral("Veltrix Properties"));
        box->setText(QString::number(p[2]));
    } else if (box == txtMajor && value > 9999) {
        tellUser(QStringLiteral("The Major may not exceed a Maximum value of 9999."), forms::vbOKOnly, kPropertiesTitle);
        box->setText(QString::number(p[3]));
    } else if (box == txtMinor && value > boxNumber(txtSeasonality)) {
        tellUser(QStringLiteral("The Minor Period value cannot exceed the Seasonality.\r\nThe value will be set to the maximum value for the "
                                "Seasonality."),
                 forms::vbOKOnly, kPropertiesTitle);
        box->setText(QString::number(boxNumber(txtSeasonality)));
    } else if (box == txtForecasts && value > 600) {
        tellUser(QStringLiteral("The number of forecasts cannot exceed 600"), forms::vbOKOnly, kPropertiesTitle);
        udForecasts->setValue(600);
        box->setText(QString::number(p[8]));
        box->selectAll();
        box->setFocus();
    }
    settingBoxes_ = false;
}

void frmCmdLine::addStatus(const QString& text) {
    txtStatus->moveCursor(QTextCursor::End);
    txtStatus->insertPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtStatus->moveCursor(QTextCursor::End);
}

void frmCmdLine::cmdRun_Click(int index) {
    BatchData& d = batchData();
    if (index == 1) {
        d.bCancel = true;
        if (running_) {
            addStatus(QStringLiteral("\r\nUser clicked Cancel.\r\n"));
            batchrun::writeStopRequest(folder());
        }
        vxmain().bExit = true;
        finish();
        return;
    }
    cmdRun[0]->setEnabled(false);
    tbFileName->setEnabled(false);
    cbWSName->setEnabled(false);
    ProgressBar1->show();
    txtStatus->show();
    TabCmd->setTabEnabled(kStatusTab, true);
    TabCmd->setCurrentIndex(kStatusTab);
    if (cbWSName->currentText().trimmed().isEmpty()) {
        tellUser(QStringLiteral("You must select a worksheet name"));
        return;
    }
    const TreeOptions options = CMDLineOptions(*tvwTree);
    // The tree's limits choice holds for the runner's own runs; the preference stays the person's.
    const auto keptPreference = qScopeGuard([&d, noLimits = d.prefs.bPrefNoLimits] { d.prefs.bPrefNoLimits = noLimits; });
    d.prefs.bPrefNoLimits = options.noLimits;
    for (int graph : {8, 3, 6}) d.bTreeShown.graph[static_cast<std::size_t>(graph)] = 0;  // fore, fitfore, res
    QFile::remove(folder() + QStringLiteral("/KILLFREE.ZMT"));
    txtStatus->clear();
    addStatus(QStringLiteral("Run started at : ") + QDate::currentDate().toString(QStringLiteral("M/d/yyyy")) + QStringLiteral("   ") +
              QTime::currentTime().toString(QStringLiteral("h:mm:ss AP")) + QStringLiteral("\r\n"));
    batchrun::WorkbookRoad road;
    road.window = kWindow;
    road.dialog = true;
    road.seasonality = boxNumber(txtSeasonality);
    road.major = boxNumber(txtMajor);
    road.minor = boxNumber(txtMinor);
    road.forecasts = boxNumber(txtForecasts);
    road.status = [this](const QString& text) { addStatus(text); };
    road.progress = [this](int done, int total) {
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(done);
        lblPercent->setText(QString::number(total > 0 ? done * 100 / total : 0) + QLatin1Char('%'));
    };
    running_ = true;
    batchrun::runWorkbook(tbFileName->text(), cbWSName->currentText(), options.switches, road);
    running_ = false;
    finish();
    if (closeAsked_) QDialog::reject();
}

void frmCmdLine::finish() {
    cmdRun[1]->setEnabled(false);
    cmdOK->show();
}

void frmCmdLine::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (cmdRun[1]->isEnabled()) cmdRun[1]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCmdLine::reject() {
    // The run must not go on over a closed window: closing stops it, and the
    // dialog closes when the run has returned.
    if (running_) {
        closeAsked_ = true;
        cmdRun_Click(1);
        return;
    }
    QDialog::reject();
}

void mnuFileRunExcel_Click(QWidget* owner) {
    if (vxmain().bTrace) logLine(QStringLiteral("Enter mnuFileRunExcel_Click"));
    frmCmdLine dialog(owner);
    forms::showModal(dialog);
}
