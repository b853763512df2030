// The wizard's pages and controls as they stand when the dialog opens.
#include "batch/addseries/frmWizard2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "batch/addseries/user_data_grid.h"
#include "platform/forms/select_on_focus.h"

namespace {

// Word wrap lets the long instructions break into lines instead of forcing the dialog to their
// full width.
QLabel* wrappedLabel(const QString& text, QWidget* owner) {
    auto* label = new QLabel(text, owner);
    label->setWordWrap(true);
    return label;
}

// A text box for a major or minor period. The length limit caps the number of characters only; it
// does not restrict them to digits.
QLineEdit* periodBox(QWidget* owner, const QString& name, int maxLength) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QDateEdit* datePicker(QWidget* owner, const QString& name) {
    auto* picker = new QDateEdit(owner);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

}  // namespace

// Builds every page up front: first the six empty step frames, then their contents, then the
// navigation row. The index of a step is the same in fraStep, lblStep and the steps stack, so step
// 2 is the holiday page in all three.
frmWizard2::frmWizard2(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmWizard2"));
    // CustomizeWindowHint switches off the default title bar buttons and only the title is asked
    // for again, so the window is left through the navigation buttons rather than a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    steps = new QStackedWidget(this);
    layout->addWidget(steps);
    const QStringList captions = {QStringLiteral("Options"), QStringLiteral("Interventions"), QStringLiteral("Holidays"),
                                  QStringLiteral("User Defined"), QStringLiteral("Step 4"), QStringLiteral("Finished!")};
    for (int i = 0; i < 6; ++i) {
        auto* page = new QGroupBox(captions[i], steps);
        page->setObjectName(QStringLiteral("fraStep%1").arg(i));
        // Constructing the layout with the page installs it as the page's layout, which the build
        // methods then reach through page->layout(). The label goes in first and so stays above
        // whatever they add.
        new QVBoxLayout(page);
        lblStep[static_cast<std::size_t>(i)] = wrappedLabel({}, page);
        page->layout()->addWidget(lblStep[static_cast<std::size_t>(i)]);
        fraStep[static_cast<std::size_t>(i)] = page;
        steps->addWidget(page);
    }
    // The options step must come first: the intervention step copies the chkAdd pointers that it
    // creates.
    buildOptionsStep();
    buildInterventionStep();
    buildHolidayStep();
    buildUserDefStep();
    lblStep[4]->setText(QStringLiteral("Step 4"));
    lblStep[5]->setText(QStringLiteral("The wizard is finished collecting information"));
    // Added after the builders so that the stretch lies below the controls and pushes them to the
    // top. The cast holds because each step was given a QVBoxLayout above.
    for (int i = 0; i < 6; ++i) static_cast<QVBoxLayout*>(fraStep[static_cast<std::size_t>(i)]->layout())->addStretch();

    auto* nav = new QHBoxLayout;
    const QStringList navCaptions = {QStringLiteral("Help"), QStringLiteral("Cancel"), QStringLiteral("< &Back"),
                                     QStringLiteral("&Next >"), QStringLiteral("&Finish")};
    nav->addStretch();
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(navCaptions[i], this);
        // Without this, pressing Enter in one of the text boxes could trigger a navigation button.
        button->setAutoDefault(false);
        cmdNav[static_cast<std::size_t>(i)] = button;
        nav->addWidget(button);
        // The index is captured by value and tells cmdNav_Click which button was pressed: 0 Help,
        // 1 Cancel, 2 Back, 3 Next, 4 Finish. Reordering the captions would change these meanings.
        connect(button, &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
    }
    layout->addLayout(nav);
    resize(640, 480);
}

// Defined here, where UserDataGrid is a complete type, because the members holding the grids
// destroy them.
frmWizard2::~frmWizard2() = default;

void frmWizard2::buildOptionsStep() {
    QWidget* page = fraStep[0];
    lblStep[0]->setText(QStringLiteral("The Wizard will help you through the steps necessary to add generated, holidays, "
                                       "and/or user defined series to your dataset.\n\nTo get started you must select the "
                                       "types of series you wish to add from the options below.  You may select any or "
                                       "all of the options."));
    // Creates one check box, adds it below the previous ones and routes its clicks to
    // chkAdd_MouseUp. The inner lambda copies the box pointer, as the local variable is gone when
    // the click arrives. clicked fires for user action only, so setting a box from code does not
    // run the handler.
    const auto option = [&](const QString& name, const QString& text) {
        auto* box = new QCheckBox(text, page);
        box->setObjectName(name);
        page->layout()->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] { chkAdd_MouseUp(box); });
        return box;
    };
    chkAddLevel = option(QStringLiteral("chkAddLevel"), QStringLiteral("Add A Level Intervention Series"));
    chkAddPulse = option(QStringLiteral("chkAddPulse"), QStringLiteral("Add A Pulse Intervention Series"));
    chkAddSP = option(QStringLiteral("chkAddSP"), QStringLiteral("Add A Seasonal Pulse Intervention Series"));
    chkAddTrend = option(QStringLiteral("chkAddTrend"), QStringLiteral("Add A Trend Series"));
    chkAddHoliday = option(QStringLiteral("chkAddHoliday"), QStringLiteral("Add A Holiday Series"));
    chkAddUserDef = option(QStringLiteral("chkAddUserDef"), QStringLiteral("Add A User Defined Series "));
}

// Fills step 1 with a nested stack of four similar pages, for level, pulse, seasonal pulse and
// trend. Their order in the table is also their index in interventions and in interventionPages,
// so the three have to be kept in step.
void frmWizard2::buildInterventionStep() {
    interventionPages = new QStackedWidget(fraStep[1]);
    fraStep[1]->layout()->addWidget(interventionPages);
    const QString range = QStringLiteral(
        "Please change the Starting Major Period/Minor Period and Ending Major Period/Minor Period to cover the time range "
        "you desire.  A minimum of two (2) observations must be included in the time range.  If the seasonality is "
        "annual (1), you need only change the Major Periods");
    // One table row per page: the part of the object names that differs, the check box that asks
    // for the page, and its two texts. It is needed only while building; what is used later is
    // copied into InterventionPage.
    struct IntervalPage {
        const char* prefix;
        QCheckBox* option;
        QString instruction;
        QString heading;
    };
    const std::array<IntervalPage, 4> intervalPages = {{
        {"Level", chkAddLevel, range,
         QStringLiteral("LEVEL INTERVENTION - Modify the following as desired in order to generate a series.")},
        {"Pulse", chkAddPulse,
         QStringLiteral("Please change the Starting Major Period/Minor Period to indicate where the pulse will occur.  If "
                        "the seasonality is annual (1), you need only change the Major Period."),
         QStringLiteral("PULSE INTERVENTION - Modify the following as desired in order to generate a series.")},
        {"SP", chkAddSP,
         QStringLiteral("Please change the Starting Major Period/Minor Period to indicate where the seasonal pulse will "
                        "occur. "),
         QStringLiteral("SEASONAL PULSE INTERVENTION - Modify the following as desired to generate a series")},
        {"Trend", chkAddTrend, range + QLatin1Char('.'),
         QStringLiteral("TREND INTERVENTION - Modify the following as desired in order to generate a series.")},
    }};
    for (std::size_t k = 0; k < intervalPages.size(); ++k) {
        // The prefix makes the object names unique: "Level" gives fraLevel for the page and
        // txtLevel1 to txtLevel4 for its boxes.
        const QString prefix = QLatin1String(intervalPages[k].prefix);
        auto* page = new QWidget(interventionPages);
        page->setObjectName(QStringLiteral("fra") + prefix);
        auto* grid = new QGridLayout(page);
        InterventionPage& ip = interventions[k];
        ip.option = intervalPages[k].option;
        ip.page = page;
        // The heading is only stored here; label6 is created without text.
        ip.heading = intervalPages[k].heading;
        ip.label6 = new QLabel(page);
        ip.label6->setAlignment(Qt::AlignCenter);
        grid->addWidget(ip.label6, 0, 0, 1, 2);
        for (int group = 0; group < 2; ++group) {
            auto* box = new QGroupBox(group == 0 ? QStringLiteral("Start") : QStringLiteral("End"), page);
            auto* form = new QFormLayout(box);
            for (int part = 0; part < 2; ++part) {
                // Start takes indexes 0 and 1, End takes 2 and 3, with the major period first in
                // each pair. The minor period of End is 1 * 2 + 1 = 3, and its object name ends in
                // 4 because names count from 1.
                const int index = group * 2 + part;
                ip.txt[static_cast<std::size_t>(index)] =
                    periodBox(box, QStringLiteral("txt%1%2").arg(prefix).arg(index + 1), part == 0 ? 4 : 2);
                // Events of the box pass through the wizard's eventFilter first, so a new period
                // box needs this call as well to be handled like the others.
                ip.txt[static_cast<std::size_t>(index)]->installEventFilter(this);
                form->addRow(part == 0 ? QStringLiteral("Major Period") : QStringLiteral("Minor Period"),
                             ip.txt[static_cast<std::size_t>(index)]);
            }
            // Index 1 or 3, the minor period of the group. Both begin disabled, leaving only the
            // major periods open to typing.
            ip.txt[static_cast<std::size_t>(group * 2 + 1)]->setEnabled(false);
            grid->addWidget(box, 1, group);
        }
        grid->addWidget(wrappedLabel(intervalPages[k].instruction, page), 2, 0, 1, 2);
        interventionPages->addWidget(page);
    }
}

// Builds the holiday step as two lists with the buttons between them and the date of the first
// observation below. Buttons and double clicks are two ways to move entries; the button handlers
// are methods of the wizard, while a double click calls moveHolidays directly.
void frmWizard2::buildHolidayStep() {
    QWidget* page = fraStep[2];
    lblStep[2]->setText(QStringLiteral("You may select individual holdays or select all of them."));
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("fraHolidays"));
    auto* grid = new QGridLayout(panel);
    lstHolidays1 = new QListWidget(panel);
    lstHolidays2 = new QListWidget(panel);
    for (QListWidget* list : {lstHolidays1, lstHolidays2}) {
        // Sorting keeps each list in alphabetical order however often entries are moved back and
        // forth, so a row number is not a lasting key for a holiday.
        list->setSortingEnabled(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    lstHolidays1->setObjectName(QStringLiteral("lstHolidays1"));
    lstHolidays2->setObjectName(QStringLiteral("lstHolidays2"));
    grid->addWidget(new QLabel(QStringLiteral("Available"), panel), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selected"), panel), 0, 2);
    grid->addWidget(lstHolidays1, 1, 0);
    grid->addWidget(lstHolidays2, 1, 2);
    auto* buttons = new QVBoxLayout;
    cmdSelectAll = new QPushButton(QStringLiteral("Select All"), panel);
    cmdSelect = new QPushButton(QStringLiteral("Select>"), panel);
    cmdRemove = new QPushButton(QStringLiteral("<Remove"), panel);
    for (QPushButton* b : {cmdSelectAll, cmdSelect, cmdRemove}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    lblHolidays1 = new QLabel(QStringLiteral("Enter date of first observation (mm/dd/yyyy)"), panel);
    dtpHolidays = datePicker(panel, QStringLiteral("dtpHolidays"));
    grid->addWidget(lblHolidays1, 2, 0, 1, 2);
    grid->addWidget(dtpHolidays, 2, 2);
    page->layout()->addWidget(panel);
    connect(cmdSelect, &QPushButton::clicked, this, &frmWizard2::cmdSelect_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmWizard2::cmdSelectAll_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmWizard2::cmdRemove_Click);
    // The source list comes first and the target second. The last argument follows the direction:
    // 1 towards Selected, -1 back to Available.
    connect(lstHolidays1, &QListWidget::itemDoubleClicked, this, [this] { moveHolidays(*lstHolidays1, *lstHolidays2, true, 1); });
    connect(lstHolidays2, &QListWidget::itemDoubleClicked, this, [this] { moveHolidays(*lstHolidays2, *lstHolidays1, true, -1); });
}

// Builds the user-defined step as a nested stack of sub-pages: the entry form, then data type,
// day, month, quarter and the notice for manual input. The stack shows the first page added, so
// fraUserDef has to stay the first call of subPage.
void frmWizard2::buildUserDefStep() {
    userPages = new QStackedWidget(fraStep[3]);
    fraStep[3]->layout()->addWidget(userPages);
    const auto subPage = [&](const QString& name) {
        auto* page = new QWidget(userPages);
        page->setObjectName(name);
        userPages->addWidget(page);
        return page;
    };
    fraUserDef = subPage(QStringLiteral("fraUserDef"));
    auto* form = new QFormLayout(fraUserDef);
    txtUserDef1 = new QLineEdit(fraUserDef);
    txtUserDef1->setObjectName(QStringLiteral("txtUserDef1"));
    // Only the characters a series name may hold pass; the length is checked on leaving.
    txtUserDef1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9()+\\-_]*")), txtUserDef1));
    // Focusing the name box selects its whole text, so typing replaces the old name.
    forms::selectAllOnFocus(txtUserDef1);
    txtUserDef1->installEventFilter(this);
    cboUserDef1 = new QComboBox(fraUserDef);
    cboUserDef1->setObjectName(QStringLiteral("cboUserDef1"));
    // The order matters: lineEdit() is null until the combo box is editable. Read-only then bars
    // typing, so the value comes from the list or from code. The second combo box is set up the
    // same way.
    cboUserDef1->setEditable(true);
    cboUserDef1->lineEdit()->setReadOnly(true);
    cboUserDef1->installEventFilter(this);
    cboUserDef2 = new QComboBox(fraUserDef);
    cboUserDef2->setObjectName(QStringLiteral("cboUserDef2"));
    cboUserDef2->setEditable(true);
    cboUserDef2->lineEdit()->setReadOnly(true);
    dtpUserDef = datePicker(fraUserDef, QStringLiteral("dtpUserDef"));
    lblUserDef3 = new QLabel(QStringLiteral("Enter date of 1st observation(mm/dd/yyyy)"), fraUserDef);
    lblUserDef4 = new QLabel(QStringLiteral("Input Method"), fraUserDef);
    form->addRow(QStringLiteral("Name"), txtUserDef1);
    form->addRow(QStringLiteral("Type(0, 1, 2, or 3)"), cboUserDef1);
    form->addRow(lblUserDef3, dtpUserDef);
    form->addRow(lblUserDef4, cboUserDef2);
    // activated is emitted when the user picks an entry, not when code changes the current index,
    // so code that presets a combo box has to call the handler itself if it wants its effect.
    connect(cboUserDef1, &QComboBox::activated, this, &frmWizard2::cboUserDef1_Click);
    connect(cboUserDef2, &QComboBox::activated, this, &frmWizard2::cboUserDef2_Click);

    // Lays out one radio button per caption, filling column by column, and stores each under its
    // caption's index. The array must have room for all captions.
    const auto options = [&](QWidget* page, auto& array, const QStringList& captions, int columns) {
        auto* grid = new QGridLayout(page);
        // Rounds up so that no caption is left over: 7 captions in 1 column give 7 rows, and in 2
        // columns (7 + 2 - 1) / 2 = 4 rows, with the last 3 in the second column.
        const int perColumn = (static_cast<int>(captions.size()) + columns - 1) / columns;
        for (int i = 0; i < captions.size(); ++i) {
            // Radio buttons with the same parent exclude one another, so each sub-page forms its
            // own group without a QButtonGroup.
            array[static_cast<std::size_t>(i)] = new QRadioButton(captions[i], page);
            grid->addWidget(array[static_cast<std::size_t>(i)], i % perColumn, i / perColumn);
        }
    };
    fraDatatype = subPage(QStringLiteral("fraDatatype"));
    // The index of each button equals the data type number in its caption, so the captions must
    // stay in the order 0 to 3.
    options(fraDatatype, optDataType,
            {QStringLiteral("0- Future Values are self-projected;  contemporaneous and lag effects allowed"),
             QStringLiteral("1 - Future Values are user-specified; contemporaneous effect allowed"),
             QStringLiteral("2 - Future Values are user-specified; contemporaneous and  lag effects allowed"),
             QStringLiteral("3- Future Values are user-specified; contemporaneous, lag and lead effects allowed")},
            1);
    fraDaily = subPage(QStringLiteral("fraDaily"));
    // Index 0 is Sunday and index 6 is Saturday.
    options(fraDaily, OptionDay,
            {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
             QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday")},
            1);
    fraMonth = subPage(QStringLiteral("fraMonth"));
    // Buttons 8 and 9 carry October and September; they stand in calendar order.
    const QStringList months = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
                                QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("October"),
                                QStringLiteral("September"), QStringLiteral("November"), QStringLiteral("December")};
    // Laid out by hand because options() would place the buttons in array order, which is not
    // calendar order here.
    auto* monthGrid = new QGridLayout(fraMonth);
    for (int i = 0; i < 12; ++i) {
        OptionMonth[static_cast<std::size_t>(i)] = new QRadioButton(months[i], fraMonth);
        // Swaps the two odd places: October, index 8, goes to place 9, which is row 9 % 6 = 3 in
        // column 9 / 6 = 1; September, index 9, goes to place 8, row 2 of the same column. Code
        // that turns an OptionMonth index into a month number has to make the same swap.
        const int calendar = i == 8 ? 9 : i == 9 ? 8 : i;  // place in calendar order, 0-based
        monthGrid->addWidget(OptionMonth[static_cast<std::size_t>(i)], calendar % 6, calendar / 6);
    }
    fraQuarter = subPage(QStringLiteral("fraQuarter"));
    options(fraQuarter, OptionQuarter,
            {QStringLiteral("First Quarter of the Year"), QStringLiteral("Second Quarter of The Year"),
             QStringLiteral("Third Quarter of the Year"), QStringLiteral("Fourth Quarter of the Year")},
            1);
    fraManual = subPage(QStringLiteral("fraManual"));
    auto* manualLayout = new QVBoxLayout(fraManual);
    txtManual = new QPlainTextEdit(fraManual);
    // A notice rather than an input field: read-only and grey, with its line breaks fixed in the
    // text.
    txtManual->setReadOnly(true);
    txtManual->setStyleSheet(QStringLiteral("background: lightgrey"));
    txtManual->setPlainText(QStringLiteral("THE SERIES WILL BE PLACED IN THE\n\nAPPLICABLE SPREAD SHEETS BASED\n\nON THE "
                                           "DATATYPE SELECTED; AND\n\nALL THE DATA POINTS WILL BE FILLED\n\nWITH ZEROS(0). "
                                           "YOU WILL HAVE TO\n\nFILL IN THE DESIRED DATA IN EACH\nOF THE SPREAD SHEETS."));
    manualLayout->addWidget(txtManual);
}

// The grid is built on first use and kept, so later calls return the same one with whatever it
// holds. The two methods below work in the same way.
UserDataGrid& frmWizard2::frmUserDefData() {
    if (!userDefData_)
        userDefData_ = std::make_unique<UserDataGrid>(this, QStringLiteral("frmUserDefData"),
                                                      QStringLiteral(" Data Type 0 Input Series"), true);
    return *userDefData_;
}

// The reference stays valid only until unloadManualHistory runs, so callers should ask for it
// again instead of storing it.
UserDataGrid& frmWizard2::frmUserDefManualData() {
    if (!userDefManualData_)
        userDefManualData_ = std::make_unique<UserDataGrid>(this, QStringLiteral("frmUserDefManualData"),
                                                            QStringLiteral("Manual Historical Data"), true);
    return *userDefManualData_;
}

UserDataGrid& frmWizard2::frmUserDefManualFV() {
    if (!userDefManualFV_) {
        userDefManualFV_ = std::make_unique<UserDataGrid>(this, QStringLiteral("frmUserDefManualFV"),
                                                          QStringLiteral("Manual Future Values"), false);
        // Set once, when the grid is created. Cancelling the future values also discards the
        // historical data, so the two halves of a manual entry do not get out of step.
        userDefManualFV_->onCancel = [this] { unloadManualHistory(); };
    }
    return *userDefManualFV_;
}

// Destroys the grid together with its contents; the next call of frmUserDefManualData builds a new
// one. Calling it when no grid exists does nothing.
void frmWizard2::unloadManualHistory() { userDefManualData_.reset(); }
