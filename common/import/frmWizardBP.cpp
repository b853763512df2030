// The bulk import wizard's window, its pages and its navigation.
#include "common/import/frmWizardBP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "common/foundation/tools.h"
#include "common/import/calendar_fields.h"
#include "common/problemset/date_prefix.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/select_on_focus.h"
#include "platform/grid/SpreadGrid.h"

namespace {

// Indexed by step number in SetCaption, so the position of a title is its step. The entries for
// steps 3 and 4 hold places 3 and 4 even though Next jumps from step 2 to step 5; taking them out
// would shift the titles of steps 5 and 6.
const char* const kCaptions[] = {"Column Headings",
                                 "Does first row have headers?",
                                 "Field Selection",
                                 "Example of how your data will look",
                                 "Filter out data you don't want imported",
                                 "Specify the series header information",
                                 "Display sample data"};

// The batch program's window shows the page title first.
const char* const kBatchCaptions[] = {"Select worksheet and orientation",
                                      "Header selection",
                                      "Field Selection",
                                      "Example of how your data will look",
                                      "Filter out data you don't want to import",
                                      "Properties",
                                      "Display summary information"};

// The label is created without a parent. Adding it to a page's layout hands it to that page, which
// then deletes it, so a caller must not drop the returned pointer.
QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// The pattern has to match the whole text, and it restrains what is typed; text put in with
// setText is not checked against it, while the maximum length cuts both. The validator is a child
// of the box and dies with it. The default length is the one QLineEdit has anyway.
QLineEdit* field(const QString& pattern, int maxLength = 32767) {
    auto* box = new QLineEdit;
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setMaxLength(maxLength);
    return box;
}

// Empty text, text that is no integer and a value too large for an int all come back as 0, so the
// range checks below see a blank field as zero. Blanks around the digits do not matter.
int number(const QLineEdit* box) { return box->text().trimmed().toInt(); }

const QString kFieldsTitle = QStringLiteral("Series Properties");

}  // namespace

// The variant is fixed for the life of the window: buildPage asks batch() while the pages are
// made, and the rows it hides then are not looked at again by the navigation.
frmWizardBP::frmWizardBP(ImportHost host, QWidget* parent, ImportVariant variant)
    : QDialog(parent), host_(std::move(host)), variant_(variant) {
    defaults_[2] = 12;
    defaults_[3] = 1980;
    defaults_[4] = 1;
    defaults_[8] = 33;
    buildWindow();
}

// ~QDialog hides the window, and a line edit losing the focus then would
// still reach this object's slots.
frmWizardBP::~frmWizardBP() {
    // The search goes down through all nested children, and the lambdas are cut off as well,
    // because they were connected with this object as their context. It has to happen here, while
    // the members the slots read still exist; by the time the base destructor runs they are gone.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

void frmWizardBP::buildWindow() {
    // The title bar gets no close button, so with the mouse the window is left through Cancel or
    // Finish.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    // At 96 dots per inch a pixel is 15 twips: 7155 / 15 = 477 and 5055 / 15 = 337.
    resize(477, 337);  // 7155 by 5055 twips

    // The two grids lie on the window, below each page's texts.
    VelxSpread = new SpreadGrid(this);
    VelxSpread->setObjectName(QStringLiteral("VelxSpread"));
    // Two fixed rows and one column per series: row 0 holds the name, row 1 the import choice.
    // Zero columns therefore means that there is no series, which SetNavButtons uses to hold back
    // Next on step 2.
    VelxSNSpread = new QTableWidget(2, 0, this);
    VelxSNSpread->setObjectName(QStringLiteral("VelxSNSpread"));
    VelxSNSpread->setVerticalHeaderLabels({QStringLiteral("Series Name"), QStringLiteral("Batch Import")});
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setWordWrap(true);
    lblPreview->hide();
    VelxSpread->hide();
    VelxSNSpread->hide();
    sheetTabs = new QTabBar(this);
    sheetTabs->setObjectName(QStringLiteral("sheetTabs"));
    sheetTabs->setShape(QTabBar::RoundedSouth);
    sheetTabs->setDrawBase(false);
    sheetTabs->setExpanding(false);
    sheetTabs->hide();
    // tabBarClicked comes from the mouse, so selecting a tab from code does not run the handler.
    connect(sheetTabs, &QTabBar::tabBarClicked, this, &frmWizardBP::sheetTabs_Change);

    frastep = new QStackedWidget;
    // The pages are added in step order so that the stack's index equals the step number; SetStep
    // passes nStep straight to setCurrentIndex.
    for (int step = 0; step <= 6; ++step) frastep->addWidget(buildPage(step));

    auto* buttons = new QHBoxLayout;
    const char* const navCaptions[] = {"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
    // The position in the array is the index cmdNav_Click switches on: 1 Cancel, 2 Back, 3 Next, 4
    // Finish. Reordering the captions means reordering those cases too.
    for (int i = 0; i < 5; ++i) {
        cmdNav[i] = new QPushButton(QString::fromUtf8(navCaptions[i]));
        buttons->addWidget(cmdNav[i]);
        connect(cmdNav[i], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    // Help keeps place 0 although it is not shown, so the other buttons keep their numbers.
    cmdNav[0]->hide();
    cmdNav[0]->setEnabled(false);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->hide();
    buttons->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmWizardBP::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frastep);
    // Both grids carry stretch 1, but a hidden widget takes no room in a layout, so whichever grid
    // is visible gets the spare height.
    layout->addWidget(VelxSpread, 1);
    layout->addWidget(lblPreview);
    layout->addWidget(sheetTabs);
    layout->addWidget(VelxSNSpread, 1);
    layout->addLayout(buttons);
}

// Makes the controls of one step and stores them in the members that the slots read, so every page
// must exist before a step is entered. It is meant to run once per step: a second call would point
// the members at new controls. The page has no parent until the stack takes it over.
QWidget* frmWizardBP::buildPage(int step) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    switch (step) {
        case 0: {
            layout->addWidget(note(QStringLiteral(
                "Using the Select Worksheet list box or the tabs at the bottom of the spreadsheet (only on XLSX "
                "spreadsheets)  choose the spreadsheet where your data resides. You will also be required to select "
                "the orientation of the series.")));
            layout->addWidget(note(QStringLiteral(
                "You can import as many problem sets as you want, but if you want to create a problem with causal "
                "variables, then the maximum is 150 as that is the maximum Veltrix will estimate in a model.")));
            auto* row = new QHBoxLayout;
            lblWSName = new QLabel(QStringLiteral("Select Worksheet"));
            cbWSName = new QComboBox;
            row->addWidget(lblWSName);
            row->addWidget(cbWSName, 1);
            layout->addLayout(row);
            optTabular[0] = new QRadioButton(QStringLiteral("Series are Row Oriented"));
            optTabular[1] = new QRadioButton(QStringLiteral("Series are Column Oriented"));
            optTabular[0]->setChecked(true);
            // The two buttons exclude each other because they share the page as parent. They
            // report clicked, which setChecked does not raise, so choosing an orientation from
            // code does not run optTabular_Click.
            for (int i = 0; i < 2; ++i) {
                layout->addWidget(optTabular[i]);
                connect(optTabular[i], &QRadioButton::clicked, this, [this, i] { optTabular_Click(i); });
            }
            // activated is raised by the user's choice and not by filling the list or setting its
            // index from code, so loading the sheet names does not run cbWSName_Click.
            connect(cbWSName, &QComboBox::activated, this, [this] { cbWSName_Click(); });
            break;
        }
        case 1:
            layout->addWidget(note(QStringLiteral(
                "Indicate whether the first row or column contains Series Names. If series names are not provided in "
                "the first row/col, then names will be automatically generated.")));
            cbSeriesNames = new QCheckBox;
            layout->addWidget(cbSeriesNames);
            connect(cbSeriesNames, &QCheckBox::clicked, this, &frmWizardBP::cbSeriesNames_Click);
            break;
        case 2: {
            layout->addWidget(note(QStringLiteral(
                "All of the series selected below will be imported. You can choose not to import a series by "
                "unchecking that series. Series names can be changed by clicking on the name and making your "
                "changes.")));
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Batch Import:")));
            cmdSelectAll = new QPushButton(QStringLiteral("Select All"));
            cmdDeselectAll = new QPushButton(QStringLiteral("Deselect All"));
            row->addWidget(cmdSelectAll);
            row->addWidget(cmdDeselectAll);
            row->addStretch();
            layout->addLayout(row);
            connect(cmdSelectAll, &QPushButton::clicked, this, [this] { selectAll(true); });
            connect(cmdDeselectAll, &QPushButton::clicked, this, [this] { selectAll(false); });
            break;
        }
        case 5: {
            layout->addWidget(note(QStringLiteral("Please make selections for the following entries, all items must "
                                                  "be completed before you can continue to the next step.")));
            auto* form = new QFormLayout;
            // Three digits allow up to 999 while typing; the actual limits are applied when the
            // field is left, in txtSeasonality_LostFocus.
            txtSeasonality = field(QStringLiteral("[0-9]*"), 3);
            txtImpForecast = new QLineEdit;
            txtBegYear = field(QStringLiteral("[0-9]*"), 4);
            txtBegPeriod = field(QStringLiteral("[0-9]*"));
            txtObservations = new QLineEdit;
            cboOutputSeries = new QComboBox;
            txtOutSeriesName = field(QStringLiteral("[A-Za-z0-9()+_-]*"));
            forms::selectAllOnFocus(txtOutSeriesName);
            txtDirectory = new QLineEdit;
            cmdBrowse = new QPushButton(QStringLiteral("Browse"));
            form->addRow(QStringLiteral("Seasonality"), txtSeasonality);
            form->addRow(QStringLiteral("Forecasts"), txtImpForecast);
            form->addRow(QStringLiteral("Major Period"), txtBegYear);
            form->addRow(QStringLiteral("Minor Period"), txtBegPeriod);
            form->addRow(QStringLiteral("Observations"), txtObservations);
            form->addRow(QStringLiteral("Output Series"), cboOutputSeries);
            auto* nameRow = new QHBoxLayout;
            nameRow->addWidget(txtOutSeriesName);
            nameRow->addWidget(new QLabel(QStringLiteral("Max 14 Characters")));
            form->addRow(QStringLiteral("Output Series Name"), nameRow);
            auto* folderRow = new QHBoxLayout;
            folderRow->addWidget(txtDirectory, 1);
            folderRow->addWidget(cmdBrowse);
            form->addRow(QStringLiteral("Directory"), folderRow);
            layout->addLayout(form);
            // The controls of the hidden rows are still created, so the connections below and the
            // slots that use them have valid pointers in both variants.
            if (batch()) {
                // Every series becomes a file of its own: there is no output series to name.
                form->setRowVisible(cboOutputSeries, false);
                form->setRowVisible(nameRow, false);
            } else {
                layout->addWidget(note(QStringLiteral(
                    "Seasonality refers to the number of seasons in a calendar period.  Please enter the value that "
                    "best decribes this time series' structure.")));
                layout->addWidget(note(QStringLiteral("Examples:  Years 1,  Months 12,  Quarters 4,  Days 5 or 7,  "
                                                      "Weeks 52")));
            }
            // Runs on every change, half-typed values included. Typing 12 into an empty field
            // first gives 1, which sets the minor period to 0, and then 12, which turns that 0
            // into 1. A minor period other than 0 is kept unless the seasonality reads 1.
            connect(txtSeasonality, &QLineEdit::textChanged, this, [this] {
                // The minor period follows the seasonality.
                if (number(txtSeasonality) == 1)
                    txtBegPeriod->setText(QStringLiteral("0"));
                else if (txtBegPeriod->text().trimmed() == QLatin1String("0"))
                    txtBegPeriod->setText(QStringLiteral("1"));
                // Needed even though a changed minor period triggers the check by itself: going
                // from 12 to 4 may leave that field as it was.
                ValidateForm();
            });
            for (QLineEdit* box : {txtBegYear, txtBegPeriod, txtOutSeriesName})
                connect(box, &QLineEdit::textChanged, this, &frmWizardBP::ValidateForm);
            // The limits that may open a message box wait for editingFinished, raised by Enter or
            // by leaving the field, so they do not interrupt the user at each key. The state of
            // Next follows textChanged instead.
            connect(txtSeasonality, &QLineEdit::editingFinished, this, &frmWizardBP::txtSeasonality_LostFocus);
            connect(txtBegPeriod, &QLineEdit::editingFinished, this, &frmWizardBP::txtBegPeriod_LostFocus);
            connect(txtImpForecast, &QLineEdit::editingFinished, this, &frmWizardBP::txtImpForecast_LostFocus);
            connect(cboOutputSeries, &QComboBox::activated, this, &frmWizardBP::cboOutputSeries_Click);
            connect(cmdBrowse, &QPushButton::clicked, this, &frmWizardBP::cmdBrowse_Click);
            break;
        }
        case 6: {
            wbSummary = new QTextBrowser;
            layout->addWidget(wbSummary);
            lblStatus = new QLabel(QStringLiteral("Import Status"));
            QFont bold = lblStatus->font();
            bold.setBold(true);
            bold.setPointSizeF(14.25);
            lblStatus->setFont(bold);
            lblOperation = new QLabel;
            lblSName = new QLabel;
            auto* form = new QFormLayout;
            form->addRow(lblStatus);
            form->addRow(QStringLiteral("Current Operation:"), lblOperation);
            form->addRow(QStringLiteral("Series Name:"), lblSName);
            layout->addLayout(form);
            lblStatus->hide();
            break;
        }
        // Steps 3 and 4 get a blank page, which keeps the stack's index in line with the step
        // numbers.
        default: break;
    }
    // The stretch takes the spare height, so the controls stay at the top of the page.
    layout->addStretch();
    return page;
}

// ---------------------------------------------------------------------------
// Navigation

void frmWizardBP::cmdNav_Click(int index) {
    switch (index) {
        case 1: reject(); return;
        // The table is indexed by the current step and gives the step to return to: 6 goes to 5, 5
        // goes to 2 and 2 goes to 1. Step 0 stays where it is.
        case 2: {
            const int back[] = {0, 0, 1, 2, 2, 2, 5};
            // Delimited text has no header page in the batch program.
            SetStep(batch() && delimitedText() && step_ == 2 ? 0 : back[step_], 1);
            return;
        }
        case 3: {
            // The plan is filled for the sake of the check and then dropped. When the check fails
            // the wizard stays on the properties page.
            if (step_ == 5) {
                // Every choice is checked before the summary offers Finish.
                bulkimport::ImportPlan plan;
                if (!checkRequest(plan)) return;
            }
            // Read like the table for Back: the usual path is 0, 1, 2, 5, 6. With delimited text
            // in the batch program it is 0, 2, 5, 6, so a change to one table or its exception
            // needs the matching change in the other.
            const int next[] = {1, 2, 5, 5, 5, 6, 6};
            SetStep(batch() && delimitedText() && step_ == 0 ? 2 : next[step_], 2);
            return;
        }
        case 4: {
            // The request is checked again because Finish stays enabled after going Back from the
            // summary, so it can be pressed on an earlier page after entries have changed.
            bulkimport::ImportPlan plan;
            if (!checkRequest(plan)) return;
            // The wizard ends either way; a false result from Finish closes it as rejected. A
            // failed check above, in contrast, leaves it open.
            if (Finish())
                Do_Exit();
            else
                reject();
            return;
        }
        default: return;  // Help does nothing
    }
}

void frmWizardBP::SetStep(int nStep, int /*direction*/) {
    // The step's own work runs before its page is shown, and step_ still holds the old step
    // meanwhile, since SetNavButtons changes it last. Coming from step 2, a text change made while
    // do_step_5 runs therefore reaches ValidateForm and returns at once; the buttons are settled
    // afterwards. The direction has no effect.
    switch (nStep) {
        case 0: do_step_0(); break;
        case 1: do_step_1(); break;
        case 2: do_step_2(); break;
        case 5: do_step_5(); break;
        case 6: do_step_6(); break;
        default: break;
    }
    // The flag is set on reaching the summary and not taken back when leaving it, so going from
    // step 6 to step 5 keeps Finish enabled.
    if (nStep == 6) finishAllowed_ = true;
    frastep->setCurrentIndex(nStep);
    SetCaption(nStep);
    SetNavButtons(nStep);
}

void frmWizardBP::SetNavButtons(int nStep) {
    // Must come before the branches: ValidateForm returns without doing anything unless step_ is
    // already 5.
    step_ = nStep;
    if (nStep == 0) {
        cmdNav[2]->setEnabled(false);
        // A true result from CheckSheet holds Next back.
        cmdNav[3]->setEnabled(!CheckSheet());
    } else if (nStep == 5) {
        // Next starts disabled and ValidateForm then decides from the fields as they stand,
        // including values that were filled in before the page was shown.
        cmdNav[3]->setEnabled(false);
        cmdNav[2]->setEnabled(true);
        ValidateForm();
    } else {
        cmdNav[2]->setEnabled(true);
        // The summary is the last step, and step 2 needs at least one series column before the
        // user can go on.
        cmdNav[3]->setEnabled(nStep != 6 && !(nStep == 2 && VelxSNSpread->columnCount() == 0));
    }
    cmdNav[4]->setEnabled(finishAllowed_);
}

void frmWizardBP::SetCaption(int nStep) {
    // nStep must lie between 0 and 6, as it indexes the arrays directly. Step 2 gives "Field
    // Selection - Import Wizard" in the batch program and "Import Wizard - Field Selection"
    // otherwise.
    if (batch())
        setWindowTitle(QString::fromUtf8(kBatchCaptions[nStep]) + QStringLiteral(" - Import Wizard"));
    else
        setWindowTitle(QStringLiteral("Import Wizard - ") + QString::fromUtf8(kCaptions[nStep]));
}

void frmWizardBP::ValidateForm() {
    // The fields can change while another page is current, and Next must then keep the state that
    // page gave it.
    if (step_ != 5) return;
    // The batch program counts as named because its output rows are hidden and the user could not
    // fill them in.
    const bool outputNamed = batch() || (!cboOutputSeries->currentText().isEmpty() && !txtOutSeriesName->text().isEmpty());
    cmdNav[3]->setEnabled(bulkimport::calendarFieldsValid(outputNamed, number(txtSeasonality), number(txtBegYear),
                                                          number(txtBegPeriod), *txtBegPeriod));
}

// ---------------------------------------------------------------------------
// Field rules of the properties page

void frmWizardBP::txtSeasonality_LostFocus() {
    // An empty field is passed on as 0.
    bulkimport::keepSeasonalityInRange(*txtSeasonality, number(txtSeasonality), kFieldsTitle);
}

void frmWizardBP::txtBegPeriod_LostFocus() {
    const int seasonality = number(txtSeasonality);
    // A value equal to the seasonality is accepted. With seasonality 12, a 13 brings up the
    // message and becomes 12; with an empty seasonality the limit is 0, so a 1 becomes 0. Writing
    // the text back also runs ValidateForm through textChanged.
    if (number(txtBegPeriod) > seasonality) {
        forms::MsgBox(QStringLiteral("The value input for Minor Period cannot exceed the selected seasonality."),
                      forms::vbOKOnly, kFieldsTitle);
        txtBegPeriod->setText(QString::number(seasonality));
    }
}

void frmWizardBP::txtImpForecast_LostFocus() {
    // 600 itself passes, 601 is cut to 600. An empty field counts as 0 and is left as it is.
    if (number(txtImpForecast) > 600) {
        forms::MsgBox(QStringLiteral("The number of forecasts cannot exceed 600"), forms::vbOKOnly,
                      QStringLiteral("Tamberly Series Properties"));
        txtImpForecast->setText(QStringLiteral("600"));
    }
}

QString frmWizardBP::outputNameOf(const QString& series) const {
    // The dated form needs a seasonality of 7, a valid first date and a date the prefix can hold,
    // tested in that order. Otherwise the first 14 characters are taken: "North_Region_Sales"
    // becomes "North_Region_S", and a shorter name stays whole.
    if (number(txtSeasonality) == 7 && firstDate_.isValid() && problemset::prefixHoldsDate(firstDate_))
        return problemset::datedOutputName(firstDate_, series);
    return series.left(14);
}

void frmWizardBP::cboOutputSeries_Click() {
    // Picking a series replaces whatever name was typed before.
    txtOutSeriesName->setText(outputNameOf(cboOutputSeries->currentText()));
    // Setting the text runs the check only if the text changes. Two series that share their first
    // 14 characters can give the same name, and this call covers that case.
    ValidateForm();
}

void frmWizardBP::cmdBrowse_Click() {
    txtDirectory->setText(tools::BrowseForFolder(QStringLiteral("Select a Folder"), forms::App().Path));
}
