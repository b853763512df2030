#include "workbench/print/PrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>

#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/grid_selection.h"
#include "workbench/print/grid_print.h"
#include "workbench/print/printer.h"

PrintDlg::PrintDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("PrintDlg"));
    setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QGridLayout(this);
    auto* range = new QGroupBox(QStringLiteral("Page Range"), this);
    auto* rangeLayout = new QGridLayout(range);
    const char* ranges[] = {"All", "Selected Cells", "Current Page", "Pages"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QLatin1String(ranges[i]), range);
        rangeLayout->addWidget(Option1[i], i, 0);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new QLineEdit(QStringLiteral("1"), range);
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setEnabled(false);
        connect(Text1[i], &QLineEdit::textEdited, this, [this, i] { Text1_KeyUp(i); });
    }
    rangeLayout->addWidget(Text1[0], 3, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("to"), range), 3, 2);
    rangeLayout->addWidget(Text1[1], 3, 3);
    Command1 = new QPushButton(QStringLiteral("Setup"), range);
    rangeLayout->addWidget(Command1, 4, 0);
    auto* options = new QGroupBox(QStringLiteral("Print Options"), this);
    auto* optionsLayout = new QGridLayout(options);
    const char* checks[] = {"Column Headers", "Row Headers", "Grid Lines", "Border", "Data Cells Only", "Color", "Shadows"};
    for (int i = 0; i < 7; ++i) {
        Check1[i] = new QCheckBox(QLatin1String(checks[i]), options);
        Check1[i]->setChecked(true);
        optionsLayout->addWidget(Check1[i], i, 0);
    }
    Command2 = new QPushButton(QStringLiteral("Print"), this);
    Command2->setDefault(true);
    Command3 = new QPushButton(QStringLiteral("Cancel"), this);
    Command4 = new QPushButton(QStringLiteral("Printer Setup"), this);
    layout->addWidget(range, 0, 0);
    layout->addWidget(options, 0, 1);
    layout->addWidget(Command2, 1, 0);
    layout->addWidget(Command3, 1, 1);
    layout->addWidget(Command4, 2, 0);
    connect(Command2, &QPushButton::clicked, this, [this] {
        PrintSpread();
        accept();
    });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!oSpreadRefObj) return;
        pagesetup setup(*oSpreadRefObj, this);
        forms::showModal(setup);
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        QPrintDialog dialog(&appPrinter(), this);
        forms::showModal(dialog);
    });
}

void PrintDlg::Option1_Click(int index) {
    for (QLineEdit* box : Text1) box->setEnabled(index == 3);
    if (index == 3) Text1[0]->setFocus();
}

void PrintDlg::Text1_KeyUp(int index) {
    bool number = false;
    Text1[index]->text().trimmed().toDouble(&number);
    if (!number) Text1[index]->setText(QStringLiteral("1"));
}

void PrintDlg::PrintSpread() {
    vxmain().setContext(QStringLiteral("PrintDlg"), QStringLiteral("PrintSpread"));
    try {
        if (!oSpreadRefObj) throw forms::RuntimeError(forms::ERR_OBJECT_NOT_SET);
        SpreadGrid& grid = *oSpreadRefObj;
        GridPrint& s = gridPrint(grid);
        s.colHeaders = Check1[0]->isChecked();
        s.rowHeaders = Check1[1]->isChecked();
        s.border = Check1[3]->isChecked();
        s.color = Check1[5]->isChecked();
        s.gridLines = Check1[2]->isChecked();
        s.shadows = Check1[6]->isChecked();
        s.useDataMax = Check1[4]->isChecked();
        s.type = 0;
        for (int i = 0; i < 4; ++i)
            if (Option1[i]->isChecked()) s.type = i;
        if (s.type == 1 && !selectionBlock(grid, s.col, s.row, s.col2, s.row2)) s.col = s.row = s.col2 = s.row2 = 0;
        if (s.type == 3) {
            const auto page = [](const QLineEdit* box) {
                const double v = box->text().trimmed().toDouble();
                if (v < -32768 || v > 32767) throw forms::RuntimeError(forms::ERR_OVERFLOW);
                return static_cast<int>(v);
            };
            s.pageStart = page(Text1[0]);
            s.pageEnd = page(Text1[1]);
        }
        setCursor(Qt::WaitCursor);
        printGrid(grid, s, appPrinter());
        unsetCursor();
    } catch (const forms::RuntimeError& error) {
        unsetCursor();
        // The print ends here; the program goes on.
        ReportError(error);
    }
}

pagesetup::pagesetup(SpreadGrid& grid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ofpSpread(grid) {
    setObjectName(QStringLiteral("pagesetup"));
    setWindowTitle(QStringLiteral("Setup"));
    auto* layout = new QGridLayout(this);
    auto* orientation = new QGroupBox(QStringLiteral("Page Orientation"), this);
    auto* oLayout = new QGridLayout(orientation);
    porientation[0] = new QRadioButton(QStringLiteral("Portrait"), orientation);
    porientation[1] = new QRadioButton(QStringLiteral("Landscape"), orientation);
    oLayout->addWidget(porientation[0], 0, 0);
    oLayout->addWidget(porientation[1], 1, 0);
    auto* margins = new QGroupBox(QStringLiteral("Page Margins (inch)"), this);
    auto* mLayout = new QGridLayout(margins);
    const char* names[] = {"Left:", "Right:", "Top:", "Bottom:"};
    const GridPrint& s = gridPrint(grid);
    const double values[] = {s.marginLeft, s.marginRight, s.marginTop, s.marginBottom};
    for (int i = 0; i < 4; ++i) {
        pagemargin[i] = new QLineEdit(margins);
        pagemargin[i]->setInputMask(QStringLiteral("9.99;_"));
        pagemargin[i]->setText(QString::number(values[i] / 1440, 'f', 2));
        mLayout->addWidget(new QLabel(QLatin1String(names[i]), margins), i, 0);
        mLayout->addWidget(pagemargin[i], i, 1);
    }
    (s.orientation == 2 ? porientation[1] : porientation[0])->setChecked(true);
    Command2[0] = new QPushButton(QStringLiteral("OK"), this);
    Command2[0]->setDefault(true);
    Command2[1] = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(orientation, 0, 0);
    layout->addWidget(margins, 0, 1);
    layout->addWidget(Command2[0], 1, 0);
    layout->addWidget(Command2[1], 1, 1);
    connect(Command2[0], &QPushButton::clicked, this, &pagesetup::ok);
    connect(Command2[1], &QPushButton::clicked, this, &QDialog::reject);
}

void pagesetup::ok() {
    GridPrint& s = gridPrint(ofpSpread);
    // A box the person left incomplete keeps the margin it had.
    const auto margin = [this](int i, double& into) {
        bool number = false;
        const double v = pagemargin[i]->text().toDouble(&number);
        if (number && pagemargin[i]->hasAcceptableInput()) into = v * 1440;
    };
    margin(2, s.marginTop);
    margin(3, s.marginBottom);
    margin(0, s.marginLeft);
    margin(1, s.marginRight);
    s.orientation = porientation[0]->isChecked() ? 1 : 2;
    accept();
}

int fPrintSheet(SpreadGrid& grid, QWidget* parent, const QString& title) {
    gridPrint(grid).title = title;
    PrintDlg dialog(parent);
    dialog.oSpreadRefObj = &grid;
    forms::showModal(dialog);
    return 0;
}
