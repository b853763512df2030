// The workbook import wizard's window, its pages, its navigation and its
// import error box.
#include "common/import/frmWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/foundation/numbered_texts.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/select_on_focus.h"

namespace {

// The numbered texts of the pages' frames, step by step.
constexpr int kStepTags[] = {2000, 2001, 2002, 2003, 2004, 2005, 2006};


QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// The pattern also accepts an empty box, which toInt reads as 0, so code that reads the number
// must expect that. The box owns its validator.
QLineEdit* digits(int maxLength) {
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setMaxLength(maxLength);
    return box;
}

// A status light: green within the limit, red over it.
QLabel* light(bool over) {
    // The colour is fixed when the label is made, so a limit needs a pair of lights of which the
    // fitting one is shown. Each starts hidden.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setBrush(over ? QColor(220, 30, 30) : QColor(30, 180, 60));
    paint.setPen(Qt::darkGray);
    paint.drawEllipse(1, 1, 14, 14);
    auto* label = new QLabel;
    label->setPixmap(picture);
    label->setFixedSize(16, 16);
    label->hide();
    return label;
}

// A spin button beside its text box: its value is written into the box.
QSpinBox* spinFor(QLineEdit* box, int low, int high, int value) {
    auto* spin = new QSpinBox;
    spin->setRange(low, high);
    // The start value is set before the connection below exists, so it raises no signal here; that
    // is why the text is written into the box separately.
    spin->setValue(value);
    spin->setFixedWidth(18);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only the arrows show: the box beside it holds the text.
    if (auto* own = spin->findChild<QLineEdit*>()) own->hide();
    box->setText(QString::number(value));
    // This link runs from the arrows to the box and not back: typed text does not change the spin
    // button's value here. The box is the context object, so the link ends when the box is
    // destroyed.
    QObject::connect(spin, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
    return spin;
}

// The box and its arrows sit side by side without a gap, and the stretch keeps them together at
// the left when the window widens.
QHBoxLayout* spinRow(QLineEdit* box, QSpinBox* spin) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    box->setFixedWidth(60);
    row->addWidget(box);
    row->addWidget(spin);
    row->addStretch();
    return row;
}

}  // namespace

frmWizard::frmWizard(ImportHost host, QWidget* parent) : QDialog(parent), host_(std::move(host)) { buildWindow(); }

// ~QDialog hides the window, and a line edit losing the focus then would
// still reach this object's slots.
frmWizard::~frmWizard() {
    // The child widgets are destroyed later, by the base classes, so they still exist here. Naming
    // this object as receiver also cuts the lambdas connected with it as context, while links
    // between the children stay.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

// Builds the whole window once, from the constructor. The lights and the grid come first because
// buildPage puts the lights into its layouts and its slots use the grid; the pages follow, then
// the buttons, and the outer layout last. No file is touched here; that is left to Form_Load.
void frmWizard::buildWindow() {
    setObjectName(QStringLiteral("frmWizard"));
    setProperty("tag", QStringLiteral("10"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    // The divisions come out even and give 477 by 337 pixels.
    resize(7155 / 15, 5055 / 15);

    // Lights 0 and 3 are red, 1 and 2 green. Page 4 uses the pair 0 and 1, page 2 the pair 2 and
    // 3.
    for (int i = 0; i < 4; ++i) imgLed[i] = light(i == 0 || i == 3);
    importgrid = new QTableWidget(this);
    importgrid->setObjectName(QStringLiteral("importgrid"));
    importgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the grid takes no typing
    importgrid->setSelectionBehavior(QAbstractItemView::SelectColumns);
    importgrid->verticalHeader()->setDefaultSectionSize(18);
    importgrid->setMinimumHeight(1695 / 15);
    importgrid->hide();
    connect(importgrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmWizard::importgrid_HeadClick);
    // Moving through the cells selects a field just as a click on its heading does. Column 0 and
    // the steps before 2 are left out. The lambda takes the first two of the signal's four
    // arguments, the new row and column.
    connect(importgrid, &QTableWidget::currentCellChanged, this, [this](int, int col) {
        if (col > 0 && step_ >= 2) importgrid_HeadClick(col);
    });

    frastep = new QStackedWidget;
    // Pages are added in step order, so the index in the stack equals the step number; SetStep
    // relies on that when it calls setCurrentIndex.
    for (int step = 0; step <= 6; ++step) {
        // The pages are borderless frames: their numbered texts title the window, not the page.
        auto* page = modWizard::tagged(new QWidget, kStepTags[step]);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(buildPage(step));
        frastep->addWidget(page);
    }

    auto* buttons = new QHBoxLayout;
    const int navTags[] = {100, 101, 102, 103, 104};
    for (int i = 0; i < 5; ++i) {
        // The position fixes the meaning in cmdNav_Click: 1 cancels, 2 goes back, 3 goes on and 4
        // finishes, while 0 does nothing and is hidden by Form_Load.
        cmdNav[i] = modWizard::tagged(new QPushButton(QStringLiteral("cmdNav")), navTags[i]);
        buttons->addWidget(cmdNav[i]);
        connect(cmdNav[i], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frastep);
    // The stretch gives the grid the height left over once SetStep has fixed the height of the
    // page.
    layout->addWidget(importgrid, 1);
    layout->addLayout(buttons);
}

// Makes the content of one step and stores its controls in the members that the later steps read
// and fill. It is meant to run once for each step: a second run would replace those members and
// pull the shared lights out of the first page. The returned widget has no parent until the caller
// puts it into a layout.
QWidget* frmWizard::buildPage(int step) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (step) {
        case 0: {
            lblStep[0] = modWizard::tagged(note(QStringLiteral("lblStep")), 1001);
            layout->addWidget(lblStep[0]);
            auto* row = new QHBoxLayout;
            auto* options = new QVBoxLayout;
            for (int i = 0; i < 2; ++i) {
                // The tags follow the index, 1003 for the first button and 1004 for the second.
                optTableType[i] = modWizard::tagged(new QRadioButton(QStringLiteral("optTableType")), 1003 + i);
                options->addWidget(optTableType[i]);
                // The clicked signal comes from a click and not from setChecked, so marking the
                // first button below does not run optTableType_Click before a workbook is open.
                connect(optTableType[i], &QRadioButton::clicked, this, [this, i] { optTableType_Click(i); });
            }
            optTableType[0]->setChecked(true);
            options->addStretch();
            lstTableNames = new QListWidget;
            lstTableNames->setMaximumHeight(70);
            connect(lstTableNames, &QListWidget::itemClicked, this, [this] { lstTableNames_Click(); });
            row->addLayout(options);
            row->addWidget(lstTableNames, 1);
            layout->addLayout(row);
            break;
        }
        case 1: {
            layout->addWidget(modWizard::tagged(note(QStringLiteral("Label4")), 2101));
            Check1 = modWizard::tagged(new QCheckBox(QStringLiteral("Check1")), 2102);
            layout->addWidget(Check1);
            // Also tied to clicked, so code that ticks the box itself has to call Check1_Click
            // afterwards, as detectHeadingRow does.
            connect(Check1, &QCheckBox::clicked, this, &frmWizard::Check1_Click);
            break;
        }
        case 2: {
            layout->addWidget(note(QStringLiteral(
                "Click each field below to change its name in the Field Name box of the Field Options area, or tick "
                "Do not import field to leave it out.")));
            auto* warning = note(QStringLiteral("Do not import any fields that are not data to be analyzed"));
            warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
            layout->addWidget(warning);
            Frame1 = modWizard::tagged(new QGroupBox(QStringLiteral("Frame1")), 1101);
            auto* options = new QHBoxLayout(Frame1);
            fname = new QLineEdit;
            // Field names are held to letters, digits and underscores. An empty name gets past the
            // pattern as well.
            fname->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), fname));
            ftype = new QLineEdit;
            ftype->setReadOnly(true);
            ftype->setFixedWidth(70);
            fname->setMinimumWidth(110);
            Check2 = modWizard::tagged(new QCheckBox(QStringLiteral("Check2")), 1104);
            options->addWidget(modWizard::tagged(new QLabel(QStringLiteral("Label2")), 1102));
            options->addWidget(fname, 1);
            options->addWidget(modWizard::tagged(new QLabel(QStringLiteral("Label3")), 1103));
            options->addWidget(ftype);
            options->addWidget(Check2);
            layout->addWidget(Frame1);
            auto* count = new QHBoxLayout;
            lblFieldCount = new QLabel;
            count->addWidget(imgLed[2]);
            count->addWidget(imgLed[3]);
            count->addWidget(lblFieldCount, 1);
            layout->addLayout(count);
            // textChanged also comes when code sets the text, so this runs when another field is
            // shown and not just on typing.
            connect(fname, &QLineEdit::textChanged, this, [this](const QString& text) {
                // With no field chosen, or an index beyond the list, there is nothing to rename.
                if (currentField_ < 0 || currentField_ >= colFields.count()) return;
                // currentField_ counts from 0 and Item from 1, so field 0 is Item(1).
                ImpField& field = colFields.Item(currentField_ + 1);
                // Showing a field's own name changes nothing. In particular a null NewName
                // compares equal to an empty box and stays null.
                if (field.NewName.toString() != text) field.NewName = text;
            });
            connect(Check2, &QCheckBox::clicked, this, &frmWizard::Check2_Click);
            break;
        }
        case 3:
            lblStep[3] = modWizard::tagged(note(QStringLiteral("lblStep")), 3100);
            layout->addWidget(lblStep[3]);
            layout->addWidget(modWizard::tagged(new QLabel(QStringLiteral("Label5")), 3101));
            break;
        case 4: {
            lblStep[4] = modWizard::tagged(note(QStringLiteral("lblStep")), 2007);
            layout->addWidget(lblStep[4]);
            auto* grid = new QGridLayout;
            cboFieldSelect = new QComboBox;
            // The user may type a text that is not in the list. Such a text is picked up through
            // currentText in rememberTexts.
            cboFieldSelect->setEditable(true);
            cboValueSelect = new QComboBox;
            cboValueSelect->setEditable(true);
            grid->addWidget(modWizard::tagged(new QLabel(QStringLiteral("Label6")), 1105), 0, 0);
            grid->addWidget(cboFieldSelect, 0, 1);
            grid->addWidget(modWizard::tagged(new QLabel(QStringLiteral("label7")), 1106), 1, 0);
            grid->addWidget(cboValueSelect, 1, 1);
            lblRecordCount = new QLabel;
            auto* lights = new QVBoxLayout;
            // Both lights share one cell that spans the two rows, beside the record count.
            lights->addWidget(imgLed[0]);
            lights->addWidget(imgLed[1]);
            grid->addLayout(lights, 0, 2, 2, 1);
            grid->addWidget(lblRecordCount, 0, 3, 2, 1);
            grid->setColumnStretch(1, 1);
            grid->setColumnStretch(3, 1);
            layout->addLayout(grid);
            // activated comes when the user picks an entry and not when code sets the index, so
            // filling the boxes does not set off the selection slots.
            connect(cboFieldSelect, &QComboBox::activated, this, &frmWizard::cboFieldSelect_Click);
            connect(cboValueSelect, &QComboBox::activated, this, &frmWizard::cboValueSelect_Click);
            break;
        }
        case 5: {
            lblProperties = note(QString());
            layout->addWidget(lblProperties);
            auto* form = new QFormLayout;
            form->setVerticalSpacing(2);
            cboOutputSeries = new QComboBox;
            cboOutputSeries->setEditable(true);
            txtOutSeriesName = new QLineEdit;
            // Matches the limit told beside the box; the pattern below adds parentheses, plus,
            // minus and underscore to letters and digits.
            txtOutSeriesName->setMaxLength(14);
            forms::selectAllOnFocus(txtOutSeriesName);
            txtOutSeriesName->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9()+_-]*")), txtOutSeriesName));
            txtSeasonality = digits(3);
            txtImpForecast = new QLineEdit;
            txtBegYear = digits(4);
            txtBegPeriod = digits(5);
            // The arrows are made after their boxes, since spinFor writes the start value into the
            // box, and before the connections further down, so that those values do not run
            // ValidateForm on a page still being built.
            udSeasonality = spinFor(txtSeasonality, 1, 200, 12);
            udForecasts = spinFor(txtImpForecast, 1, 600, 36);
            udBegYear = spinFor(txtBegYear, 1, 9999, 2000);
            // The upper end of 12 fits the starting seasonality of 12 and is moved whenever the
            // seasonality changes.
            udBegPeriod = spinFor(txtBegPeriod, 1, 12, 1);
            form->addRow(QStringLiteral("Output Series Field:"), cboOutputSeries);
            auto* nameRow = new QHBoxLayout;
            nameRow->addWidget(txtOutSeriesName, 1);
            nameRow->addWidget(new QLabel(QStringLiteral("Max (14 Characters)")));
            form->addRow(QStringLiteral("Output Series Name:"), nameRow);
            auto* numbers = new QGridLayout;
            numbers->addWidget(new QLabel(QStringLiteral("Seasonality:")), 0, 0);
            numbers->addLayout(spinRow(txtSeasonality, udSeasonality), 0, 1);
            numbers->addWidget(new QLabel(QStringLiteral("Forecasts:")), 0, 2);
            numbers->addLayout(spinRow(txtImpForecast, udForecasts), 0, 3);
            numbers->addWidget(new QLabel(QStringLiteral("Major Period:")), 1, 0);
            numbers->addLayout(spinRow(txtBegYear, udBegYear), 1, 1);
            numbers->addWidget(new QLabel(QStringLiteral("Minor Period:")), 1, 2);
            numbers->addLayout(spinRow(txtBegPeriod, udBegPeriod), 1, 3);
            layout->addLayout(form);
            layout->addLayout(numbers);
            auto* help = new QHBoxLayout;
            help->addWidget(note(QStringLiteral("Seasonality refers to the number of seasons in a calendar period.  "
                                                "Please enter the value that best decribes this time series' "
                                                "structure.")),
                            1);
            help->addWidget(new QLabel(QStringLiteral("Examples:\nYears\t1\nMonths\t12\nQuarters\t4\nDays\t5 or 7\n"
                                                      "Weeks\t52")));
            layout->addLayout(help);
            connect(cboOutputSeries, &QComboBox::activated, this, &frmWizard::cboOutputSeries_Click);
            connect(txtOutSeriesName, &QLineEdit::textChanged, this, &frmWizard::ValidateForm);
            connect(txtBegYear, &QLineEdit::textChanged, this, &frmWizard::ValidateForm);
            connect(txtBegPeriod, &QLineEdit::textChanged, this, &frmWizard::ValidateForm);
            connect(txtSeasonality, &QLineEdit::textChanged, this, [this] {
                // The minor period follows the seasonality.
                const int seasonality = txtSeasonality->text().toInt();
                // Lowering the maximum clamps the arrows' value, and spinFor's link writes the
                // result into the box: with the value at 9 a seasonality of 4 gives 4. An empty or
                // zero seasonality leaves the old maximum.
                if (seasonality >= 1) udBegPeriod->setMaximum(seasonality);
                // Without seasons the minor period is 0. The arrows start at 1, so the 0 goes
                // straight into the box, and it must come after the clamping, which could write a
                // 1 there. On the way back from 1 to another seasonality the 0 becomes 1 again.
                if (seasonality == 1)
                    txtBegPeriod->setText(QStringLiteral("0"));
                else if (txtBegPeriod->text().toInt() == 0)
                    txtBegPeriod->setText(QStringLiteral("1"));
                // Needed on its own because the minor period may not have changed, and then no
                // signal from its box would run the check.
                ValidateForm();
            });
            // editingFinished comes on Enter and on losing the focus, so these slots see a
            // finished entry, whereas the checks above see each keystroke.
            connect(txtSeasonality, &QLineEdit::editingFinished, this, &frmWizard::txtSeasonality_LostFocus);
            connect(txtBegPeriod, &QLineEdit::editingFinished, this, &frmWizard::txtBegPeriod_LostFocus);
            connect(txtImpForecast, &QLineEdit::editingFinished, this, &frmWizard::txtImpForecast_LostFocus);
            break;
        }
        case 6: {
            auto* frame = new QGroupBox(QStringLiteral("Summary"));
            auto* inner = new QVBoxLayout(frame);
            lblSummary = note(QString());
            lblSummary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            inner->addWidget(lblSummary);
            layout->addWidget(frame, 1);
            break;
        }
        default: break;
    }
    // Takes up spare height, so the controls stay at the top of the page.
    layout->addStretch();
    return page;
}

// ---------------------------------------------------------------------------
// Opening

bool frmWizard::Form_Load() {
    // Asks for the workbook, opens it and prepares the first page. The result tells the caller
    // whether there is a wizard to show: it is false when the file dialog was cancelled, the file
    // could not be read, the connection failed or a step closed the wizard.
    vxmain().setContext(QStringLiteral("frmWizard"), QStringLiteral("Form_Load"));
    cmdNav[0]->hide();
    cmdNav[0]->setEnabled(false);
    forms::FileDialogRequest ask;
    ask.title = QStringLiteral("Select the Excel Data file");
    ask.filter = QStringLiteral("*.xls;*.xlsx |*.xls;*.xlsx");
    const forms::FileDialogAnswer chosen = forms::showFileDialog(ask);
    // Cancelling the file dialog ends quietly, with no message.
    if (!chosen.accepted) return false;
    const QString path = chosen.fileName.trimmed();
    workbook_.parsepath(path);
    workbookName_ = workbook_.FileName() + workbook_.Ext();
    // A file another program holds cannot be opened here either.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        // Any failed opening is passed on under this number, which leads importError to its text
        // about a file open elsewhere.
        importError(QStringLiteral("Form_Load"), forms::RuntimeError(forms::ERR_PERMISSION_DENIED));
        return false;
    }
    // Closed before the workbook reader opens the same file.
    probe.close();
    data_.setProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    data_.setDataSource(path);
    data_.setISAMDriver(QStringLiteral("Excel 8.0"));
    // The workbook is opened with hdr=no; whether the first row holds headings is judged later by
    // detectHeadingRow.
    data_.setHeader(false);
    data_.setImportMode(QStringLiteral("1"));
    // Has to follow the setters, because XLSConnect reads the finished string and not the single
    // settings.
    data_.BuildConnectString();
    QString strError;
    // A failed XLSConnect leaves its reason as the last entry of the list. OpenSchema clears the
    // list, so for a workbook without tables strError is told instead.
    if (!connectWorkbook(strError)) {
        // No run-time error stands behind a failed connection: the reader's reason is told.
        const QString reason = data_.errors().empty() ? strError : data_.errors().back().description;
        forms::MsgBox(QStringLiteral("The workbook could not be opened: ") + reason +
                          QStringLiteral("\r\nPlease check the file and try to import it again."),
                      forms::vbOKOnly, QStringLiteral("Error with Import File"));
        return false;
    }
    // Two things must hold: no run-time error came out of the block, and no step closed the wizard
    // by itself, which it can do without throwing.
    return guarded(QStringLiteral("Form_Load"), [&] {
        modWizard::LoadResCaptions(*this);
        // With a single table there is nothing to choose, so it is opened at once and the wizard
        // starts at step 1. SetNavButtons then keeps Back disabled there.
        if (schema_.recordCount() <= 1) {
            LoadTablesIntoListBox();
            // Must run before detectHeadingRow, which judges the rows in preview_.
            OpenTable(selectedTable(), preview_);
            detectHeadingRow();
            SetStep(1, 2);
        } else {
            int ranges = 0;
            // Cell 2 is TABLE_NAME. A name without a dollar sign counts as a named range; with
            // none of them the second table type cannot be chosen.
            for (const auto& row : schema_.rows)
                if (!row[2].toString().contains(QLatin1Char('$'))) ++ranges;
            optTableType[1]->setEnabled(ranges > 0);
            LoadTablesIntoListBox();
            detectHeadingRow();
            SetStep(0, 2);
        }
    }) && !closed_;
}

bool frmWizard::connectWorkbook(QString& strError) {
    // The schema is read after a successful connection and not otherwise, so strError comes from
    // the call that failed.
    return data_.XLSConnect(strError) && data_.OpenSchema(schema_, strError);
}

void frmWizard::detectHeadingRow() {
    // Can tick the box but never clears it. setChecked raises no clicked signal, so the slot is
    // called by hand to apply the change.
    if (!CheckHeader(preview_)) return;
    Check1->setChecked(true);
    Check1_Click();
}

// Guesses from the first row whether it holds headings: more than half of the fields must be text
// that is not a number. With four fields three texts are needed, as two are not more than 2.0;
// with five fields three are enough. Null cells do not count as text but still count among the
// fields, and text such as 12 counts as a number.
bool frmWizard::CheckHeader(const data::RecordSet& rst) const {
    if (rst.eof()) return false;
    int text = 0;
    for (const QVariant& value : rst.rows.front())
        if (!value.isNull() && value.typeId() != QMetaType::Double) {
            bool number = false;
            value.toString().trimmed().toDouble(&number);
            if (!number) ++text;
        }
    return text > rst.fieldCount() / 2.0;
}

// ---------------------------------------------------------------------------
// Navigation

void frmWizard::rememberTexts() {
    // Keeps what the boxes of the current page show, typed texts included. It goes by step_, so it
    // has to run before SetStep moves on.
    if (step_ == 4) {
        rememberedField_ = cboFieldSelect->currentText();
        rememberedValue_ = cboValueSelect->currentText();
    } else if (step_ == 5) {
        rememberedOutput_ = cboOutputSeries->currentText();
    }
}

void frmWizard::cmdNav_Click(int index) {
    rememberTexts();
    // With a single column step 4 is passed over in both directions: Next leads from 3 to 5 and
    // Back from 5 to 3.
    const bool oneColumn = urst.fieldCount() == 1;
    switch (index) {
        case 1: reject(); return;
        // SetStep takes 0 to 6. SetNavButtons keeps the number in that range by disabling Back on
        // step 0 and Next on step 6.
        case 2: SetStep(step_ == 5 && oneColumn ? 3 : step_ - 1, 1); return;
        case 3: SetStep(step_ == 3 && oneColumn ? 5 : step_ + 1, 2); return;
        case 4: Do_Finish(); return;
        default: return;  // Help does nothing
    }
}

void frmWizard::SetStep(int nStep, int /*direction*/) {
    // One name for each step, in step order; importError gets it to say where a run-time error
    // arose.
    const QString procedures[] = {QStringLiteral("Step 0"), QStringLiteral("do_step_1"), QStringLiteral("Step 2"),
                                  QStringLiteral("Step 3"), QStringLiteral("Step 4"),    QStringLiteral("Step 5"),
                                  QStringLiteral("Step 6")};
    // The page is prepared before it is shown. If that fails, importError has already closed the
    // wizard and the old page, caption and buttons stay.
    const bool done = guarded(procedures[nStep], [&] {
        switch (nStep) {
            case 0: do_step_0(); break;
            case 1: do_step_1(); break;
            case 2: do_step_2(); break;
            case 3: do_step_3(); break;
            case 4: do_step_4(); break;
            case 5: do_step_5(); break;
            default: do_step_6(); break;
        }
    });
    if (!done) return;
    // Step 4 withdraws Finish and step 6 grants it; the other steps leave it as it was. This has
    // to be settled before SetNavButtons, which applies it to the button.
    if (nStep == 4) finishAllowed_ = false;
    if (nStep == 6) finishAllowed_ = true;
    frastep->setCurrentIndex(nStep);
    // The page takes only the height it needs; the grid below takes the rest.
    if (importgrid->isVisibleTo(this)) {
        // Measures the current page, so setCurrentIndex has to come first.
        frastep->setFixedHeight(frastep->currentWidget()->sizeHint().height());
    } else {
        // setFixedHeight had set both the lower and the upper limit, so both are lifted.
        frastep->setMinimumHeight(0);
        frastep->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    SetCaption(nStep);
    SetNavButtons(nStep);
}

// Sets the general rule for Back and Next first, then runs the step's own counts or checks, and
// last applies the exceptions, so the later lines win over the earlier ones. Next starts disabled
// on step 5, before ValidateForm runs.
void frmWizard::SetNavButtons(int nStep) {
    step_ = nStep;
    cmdNav[2]->setEnabled(nStep != 0);
    cmdNav[3]->setEnabled(nStep != 5);
    if (nStep == 2) UpdateFieldCnt();
    if (nStep == 4) UpdateRecordCnt();
    if (nStep == 5) ValidateForm();
    if (nStep == 6) cmdNav[3]->setEnabled(false);
    // Form_Load passed over step 0 for a single table, so step 1 is the first page and has nothing
    // before it.
    if (schema_.recordCount() == 1 && nStep == 1) cmdNav[2]->setEnabled(false);
    cmdNav[4]->setEnabled(finishAllowed_);
}

void frmWizard::SetCaption(int nStep) {
    // Uses the step's numbered text; when there is none, the title ends after the dash.
    setWindowTitle(QStringLiteral("Import Wizard ") + workbookName_ + QStringLiteral(" - ") +
                   modWizard::ResText(kStepTags[nStep]).value_or(QString()));
}

// ---------------------------------------------------------------------------
// The import error box

bool frmWizard::guarded(const QString& procedure, const std::function<void()>& step) {
    // Runs a piece of work and turns a RuntimeError into the import error box. Other exceptions
    // pass through. On false the wizard has been closed already, so the caller should stop and not
    // touch the pages further.
    try {
        step();
        return true;
    } catch (const forms::RuntimeError& error) {
        importError(procedure, error);
        return false;
    }
}

void frmWizard::importError(const QString& procedure, const forms::RuntimeError& error) {
    // The module name appears in two spellings, chosen by procedure. It goes into the trace and is
    // not shown to the user.
    const bool upper = procedure == QLatin1String("Form_Load") || procedure == QLatin1String("Filter_Selection") ||
                       procedure == QLatin1String("Create_individual_ASC_files");
    const QString module = upper ? QStringLiteral("frmWizard") : QStringLiteral("frmwizard");
    QString text;
    // A locked file gets a plain hint and no trace entry; other errors are traced and shown with
    // number and description.
    if (error.number() == forms::ERR_PERMISSION_DENIED) {
        text = QStringLiteral("The file you have selected appears to be Open by another application.\r\n"
                              "Please close the file and try to import it again.");
    } else {
        Trace(module, procedure, QString::number(error.number()) + QStringLiteral("  ") + error.description());
        text = QStringLiteral("Error ") + QString::number(error.number()) + QStringLiteral(": ") +
               error.description() + QStringLiteral("\r\nPlease check the file and try to import it again.");
    }
    forms::MsgBox(text, forms::vbOKOnly, QStringLiteral("Error with Import File"));
    invalidNamesFound_ = false;
    invalidNamesReported_ = true;
    // Set as well as calling reject, because Form_Load reads this flag to learn that the wizard is
    // finished before it was ever shown.
    closed_ = true;
    reject();
}

void frmWizard::IncompleteData(int16_t nIndex) {
    QApplication::beep();
    // The first line is the common text 30000, the second the one for the case: nIndex 3 gives
    // 30003. A missing text leaves its line empty.
    forms::MsgBox(modWizard::ResText(30000).value_or(QString()) + QStringLiteral("\r\n") +
                      modWizard::ResText(30000 + nIndex).value_or(QString()),
                  forms::vbInformation, forms::App().Title);
}

bool frmWizard::pLoadExcelData(const clFileInfo& workbook, data::RecordSet& schema) {
    // Override cursors are stacked, so this call needs its restore below. That restore runs for
    // success and failure alike, and before the message box, which would otherwise show the wait
    // cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Sets the whole string directly and bypasses BuildConnectString, so the single settings of
    // data_ play no part here. The path is put together again from the parts of clFileInfo, and
    // HDR=NO makes XLSConnect record that there is no heading row.
    data_.setXLSConnectString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=XXLSFILEX;Extended Properties=\"Excel 5.0;HDR=NO;"
                       "IMEX=2;\"")
            .replace(QStringLiteral("XXLSFILEX"), workbook.Drive() + workbook.FullPath() + workbook.FileName() +
                                                      workbook.Ext()));
    QString strError;
    const bool opened = data_.XLSConnect(strError) && data_.OpenSchema(schema, strError);
    QGuiApplication::restoreOverrideCursor();
    if (opened) return true;
    // strError is already a formatted text from the failed call and becomes the message of a
    // second one. The empty last argument makes the details come from the pending error.
    forms::MsgBox(gclsError().FormatErrorText(strError, QStringLiteral("pLoadExcelData"), QString()),
                  forms::vbCritical, QStringLiteral("Error loading Excel Data."));
    // Marks the wizard as finished without an exception; callers see the false result, and
    // Form_Load also sees the flag.
    closed_ = true;
    reject();
    return false;
}
