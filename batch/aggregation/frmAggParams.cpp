/*
 * Asks how the aggregation is to run, in a window whose boxes steer one another through signals.
 * rules() ties each box to its effect and formLoad() then sets the opening state, with just the
 * first question open; answering it opens or locks the others. The answers end in two places: the
 * shared aggState() for later steps and, through answers() and writeParams, the parameters file.
 * Ok checks the answers, backs up the children and writes that file last, while an outcome that
 * ends the window early sets bExit.
 */
#include "batch/aggregation/frmAggParams.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "batch/aggregation/agg_state.h"
#include "batch/aggregation/run_switches.h"
#include "batch/main/backup_folders.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"

using namespace aggregation;

namespace {

const QString kFyi = QStringLiteral("FYI");
const QString kInfo = QStringLiteral("For Your Information");
constexpr int DAILY = 7;

QString forecastsCount(const QString& path) {
    return QString::number(batchrun::countedLines(batchrun::readAscLines(path)));
}

QCheckBox* box(QWidget* owner, const char* name, const QString& caption) {
    auto* b = new QCheckBox(caption, owner);
    // The object name ties the box to its entry in AggParams: answers() passes it on for each box,
    // so it must be spelled as in that list, chkPtoC for the member chkPtoC0.
    b->setObjectName(QLatin1String(name));
    return b;
}

// The date of the first observation of daily data: from 1900 on (the day
// numbers' start), at the latest ten days ago.
bool askFirstObservation(QWidget* parent, QDate& date) {
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Enter Date of First Observation"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Enter date of first observation (mm/dd/yyyy)"), &window));
    auto* picker = new QDateEdit(QDate(2001, 1, 1), &window);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    // The editor holds the date inside this range, so no check follows.
    picker->setDateRange(QDate(1900, 1, 1), QDate::currentDate().addDays(-10));
    layout->addWidget(picker);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons);
    if (forms::showModal(window) != QDialog::Accepted) return false;
    date = picker->date();
    return true;
}

}  // namespace

frmAggParams::frmAggParams(QWidget* parent, const QString& inDirectory, const QString& appFolder,
                           const QStringList& chosen)
    : QDialog(parent), inDirectory_(inDirectory), appFolder_(appFolder), chosen_(chosen) {
    setWindowTitle(QStringLiteral("Aggregation Parameters"));
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    const auto label = [&](const QString& text) {
        auto* l = new QLabel(text, frame);
        l->setWordWrap(true);
        return l;
    };
    lblParentFore = label(QStringLiteral("Do You Already Have Forecasts for Parent? (The Forecast file is required to be named GROUPT.PRO)"));
    lblascfile1 = label(QStringLiteral("Do You Already Have An ASC File For Parent?  (The ASC file is required to be  named GROUPT.ASC)"));
    lblTemporal = label(QStringLiteral("Is This Data \"Mixed Frequency\"?                 (If you have a mix of products or regions, select \"No\")"));
    lblNoFore = label(QStringLiteral("Number of Forecasts to be Created"));
    lblAddGenSeries = label(QStringLiteral("Add Series (ie Level Shift, Causal, 4-4-5 pattern, etc.)  to Parent ASC?"));
    lblCausal = label(QStringLiteral("Do You Wish To Use the Parent's Historical Data And Forecasts As A Causal in the Children ASC files?"));
    lblProcOptions = label(QStringLiteral("Parent Processing Options"));
    lblFixedEffects = label(QStringLiteral("Disable \"Fixed Effects for Children\"?  (A set of K-1 Seasonal dummies that are introduced as possible support variables.) "));
    lblReconciliaton = label(QStringLiteral("Reconciliation"));
    lblParentotChildren = label(QStringLiteral("(Parent forecasts will be adjusted to match Children)"));
    lblChildretoParent = label(QStringLiteral("(Children forecasts will be adjusted to match Parent)"));
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    chkForecastsYes = box(frame, "chkForecastsYes", yes);
    chkForecastsNo = box(frame, "chkForecastsNo", no);
    chkASCFileYes = box(frame, "chkASCFileYes", yes);
    chkASCFileNo = box(frame, "chkASCFileNo", no);
    chktemYes = box(frame, "chktemYes", yes);
    chkTempNo = box(frame, "chkTempNo", no);
    txtNumberFore = new QLineEdit(frame);
    txtNumberFore->setMaxLength(3);
    txtNumberFore->setAlignment(Qt::AlignRight);
    txtNumberFore->setFixedWidth(60);
    chkAddGenSeriesYes = box(frame, "chkAddGenSeriesYes", yes);
    chkAddGenSeriesNo = box(frame, "chkAddGenSeriesNo", no);
    chkCausalYes = box(frame, "chkCausalYes", yes);
    chkCauslNo = box(frame, "chkCauslNo", no);
    chkAutomatic2 = box(frame, "chkAutomatic2", QStringLiteral("Automatic With ZMT Rules"));
    chkFixedEffectsYes = box(frame, "chkFixedEffectsYes", yes);
    chkFixedEffectsNo = box(frame, "chkFixedEffectsNo", no);
    chkAutomatic1 = box(frame, "chkAutomatic1", QStringLiteral("Automatic With Users Rules"));
    chkPtoC0 = box(frame, "chkPtoC", QStringLiteral("Bottom Up"));
    chCtoP1 = box(frame, "chCtoP", QStringLiteral("Top Down") + QString(26, QLatin1Char(' ')));

    // Puts the question in col and its answers in col + 1, so the window's two blocks start at
    // columns 0 and 2; b is null for the number box, which stands alone.
    const auto pair = [&](int row, int col, QLabel* question, QWidget* a, QWidget* b) {
        grid->addWidget(question, row, col);
        auto* answers = new QHBoxLayout;
        answers->addWidget(a);
        if (b) answers->addWidget(b);
        answers->addStretch();
        grid->addLayout(answers, row, col + 1);
    };
    pair(0, 0, lblParentFore, chkForecastsYes, chkForecastsNo);
    pair(1, 0, lblascfile1, chkASCFileYes, chkASCFileNo);
    pair(2, 0, lblTemporal, chktemYes, chkTempNo);
    pair(3, 0, lblNoFore, txtNumberFore, nullptr);
    pair(4, 0, lblAddGenSeries, chkAddGenSeriesYes, chkAddGenSeriesNo);
    pair(0, 2, lblCausal, chkCausalYes, chkCauslNo);
    grid->addWidget(lblProcOptions, 1, 2);
    grid->addWidget(chkAutomatic2, 1, 3);
    pair(2, 2, lblFixedEffects, chkFixedEffectsYes, chkFixedEffectsNo);
    grid->addWidget(chkAutomatic1, 3, 3);
    grid->addWidget(lblReconciliaton, 4, 2);
    auto* reconcile = new QVBoxLayout;
    reconcile->addWidget(chkPtoC0);
    reconcile->addWidget(lblParentotChildren);
    reconcile->addWidget(chCtoP1);
    reconcile->addWidget(lblChildretoParent);
    grid->addLayout(reconcile, 4, 3);
    for (int c : {0, 2}) grid->setColumnStretch(c, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmAggParams::Command1_Click);
    connect(cancel, &QPushButton::clicked, this, &frmAggParams::Command2_Click);
    // The controls must all exist before rules() connects them, and rules() must come before
    // formLoad(), whose setChecked calls rely on the connections to bring the partner boxes and
    // aggState() into line.
    rules();
    formLoad();
    resize(980, 420);
}

void frmAggParams::enable(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
}

void frmAggParams::formLoad() {
    // The state is shared by the whole program, so what an earlier aggregation left in the fields
    // set here has to be cleared.
    AggState& s = aggState();
    s.bExit = false;
    if (!s.bAggNumericNames) {
        // Without numeric names No is checked for the user; the rule of that box enables it, so
        // the disabling has to come after.
        chkTempNo->setChecked(true);
        enable({chkTempNo, chktemYes, lblTemporal}, false);
    }
    s.sAggFirstObsDate = QDate();
    s.bAggParentForecasts = s.bAggParentAsc = false;
    enable({chkTempNo, chktemYes, lblTemporal, chkASCFileNo, chkASCFileYes, lblascfile1}, false);
    chCtoP1->setChecked(true);
    // After this the question on the parent's forecasts is the one left open.
    enable({lblAddGenSeries, chkAddGenSeriesYes, chkAddGenSeriesNo, lblFixedEffects, chkFixedEffectsYes,
            chkFixedEffectsNo, lblNoFore, txtNumberFore, lblCausal, chkCausalYes, chkCauslNo, lblProcOptions,
            chkAutomatic2, chkAutomatic1, lblReconciliaton, chkPtoC0, chCtoP1, lblChildretoParent, lblParentotChildren},
           false);
}

// Each box's rule runs when its value changes, from a click or from another rule.
void frmAggParams::rules() {
    // Acts when a box becomes checked and ignores its clearing. A rule can therefore clear its
    // partner without starting the partner's rule, and toggled is not sent when the value stays
    // the same, which ends the chain.
    const auto onChecked = [this](QCheckBox* b, auto rule) {
        connect(b, &QCheckBox::toggled, this, [rule](bool on) {
            if (on) rule();
        });
    };
    // Keeps two boxes contrary in both directions: checking Yes clears No, whose own handler then
    // sets Yes to the value it already has, so no further signal follows. Clearing Yes checks No.
    const auto opposite = [this](QCheckBox* b, QCheckBox* other) {
        connect(b, &QCheckBox::toggled, this, [other](bool on) { other->setChecked(!on); });
    };
    onChecked(chkForecastsYes, [this] { parentForecastsRule(); });
    onChecked(chkForecastsNo, [this] {
        aggState().bAggParentForecasts = false;
        chkForecastsYes->setChecked(false);
        enable({chkASCFileNo, chkASCFileYes, lblascfile1}, true);
        // When No is chosen after Yes, this reopens what parentForecastsRule locked, but only
        // where the ASC question is already answered No.
        if (chkASCFileNo->isChecked()) enable({lblAddGenSeries, chkAddGenSeriesYes, chkAddGenSeriesNo}, true);
    });
    onChecked(chkASCFileYes, [this] { parentAscRule(); });
    onChecked(chkASCFileNo, [this] { noParentAscRule(); });
    onChecked(chktemYes, [this] { chkTempNo->setChecked(false); });
    onChecked(chkTempNo, [this] {
        chktemYes->setChecked(false);
        chkTempNo->setEnabled(true);
        // Mixed frequency stays closed unless every child's name is a number.
        chktemYes->setEnabled(aggState().bAggNumericNames);
    });
    opposite(chkAddGenSeriesYes, chkAddGenSeriesNo);
    opposite(chkAddGenSeriesNo, chkAddGenSeriesYes);
    onChecked(chkCausalYes, [this] { chkCauslNo->setChecked(false); });
    onChecked(chkCauslNo, [this] { chkCausalYes->setChecked(false); });
    onChecked(chkAutomatic2, [this] {
        chkAutomatic1->setChecked(false);
        enable({lblFixedEffects, chkFixedEffectsYes, chkFixedEffectsNo}, true);
        chkFixedEffectsNo->setChecked(true);
    });
    onChecked(chkAutomatic1, [this] {
        chkAutomatic2->setChecked(false);
        enable({lblFixedEffects, chkFixedEffectsYes, chkFixedEffectsNo}, false);
        chkFixedEffectsYes->setChecked(false);
        chkFixedEffectsNo->setChecked(false);
    });
    opposite(chkFixedEffectsYes, chkFixedEffectsNo);
    opposite(chkFixedEffectsNo, chkFixedEffectsYes);
    // Both handlers write iAggReconcile and agree: checking Bottom Up clears Top Down, whose
    // handler stores 1, and then this one stores 1 again.
    connect(chkPtoC0, &QCheckBox::toggled, this, [this](bool on) {
        chCtoP1->setChecked(!on);
        aggState().iAggReconcile = on ? 1 : 2;
    });
    connect(chCtoP1, &QCheckBox::toggled, this, [this](bool on) {
        chkPtoC0->setChecked(!on);
        aggState().iAggReconcile = on ? 2 : 1;
    });
    // editingFinished comes from Enter or loss of focus, not from setText, so filling the box from
    // a rule does not itself call numberLeft.
    connect(txtNumberFore, &QLineEdit::editingFinished, this, &frmAggParams::numberLeft);
}

// Ends the window with bExit set; the run switches are left to the caller, as Command2_Click
// removes them first.
void frmAggParams::abandon() {
    aggState().bExit = true;
    reject();
}

void frmAggParams::parentForecastsRule() {
    AggState& s = aggState();
    chkForecastsNo->setChecked(false);
    const QString path = inDirectory_ + QStringLiteral("GROUPT.PRO");
    if (!QFile::exists(path)) {
        const int answer = tellUser(path + QStringLiteral(" does not exist as it should.  Do you wish to continue?\r\r"),
                                    forms::vbYesNo, kFyi);
        s.bAggParentForecasts = false;
        if (answer == forms::vbNo) return abandon();
        // Going on without the file means being treated as having no forecasts: checking No clears
        // Yes and opens the ASC question.
        chkForecastsNo->setChecked(true);
        return;
    }
    s.bAggParentForecasts = true;
    // A supplied table means no parent run, so the questions on the parent's ASC file are closed.
    // The reconciliation boxes open below, but runAll works top down in this case whichever of
    // them is checked.
    enable({chkTempNo, chktemYes, chkASCFileNo, chkASCFileYes, lblAddGenSeries, chkAddGenSeriesYes, chkAddGenSeriesNo},
           false);
    enable({txtNumberFore, lblNoFore, lblReconciliaton, chCtoP1, chkPtoC0, lblChildretoParent, lblParentotChildren},
           true);
    // From here the count of the file rules: the number box is filled, then locked, and numberLeft
    // compares against the same count.
    const QString count = forecastsCount(path);
    tellUser(QStringLiteral("The number of forecasts in ") + path + QStringLiteral(" will be used for processing.\r\r"),
             forms::vbOKOnly, kInfo);
    txtNumberFore->setText(count);
    txtNumberFore->setEnabled(false);
}

void frmAggParams::parentAscRule() {
    AggState& s = aggState();
    chkASCFileNo->setChecked(false);
    const QString path = inDirectory_ + QStringLiteral("GROUPT.ASC");
    if (!QFile::exists(path)) {
        const int answer = tellUser(path + QStringLiteral(" does not exist as it should.  Do you wish to continue?\r\r"),
                                    forms::vbYesNo, kFyi);
        s.bAggParentAsc = false;
        if (answer == forms::vbNo) return abandon();
        // As with the forecasts, going on without the file falls back to No, and noParentAscRule
        // sets the defaults.
        chkASCFileNo->setChecked(true);
        return;
    }
    s.bAggParentAsc = true;
    chkTempNo->setEnabled(true);
    chkTempNo->setChecked(true);
    if (s.bAggNumericNames) chktemYes->setEnabled(true);
    chkAddGenSeriesYes->setEnabled(false);
    if (s.bAggNumericNames) lblTemporal->setEnabled(true);
    enable({lblNoFore, txtNumberFore, chkASCFileNo, chkASCFileYes, lblascfile1}, true);
    chCtoP1->setChecked(true);
    enable({lblFixedEffects, chkFixedEffectsYes, chkFixedEffectsNo, lblCausal, chkCausalYes, chkCauslNo}, true);
    // The suggested answers for a supplied parent: the parent as causal, the ZMT rules, fixed
    // effects kept, top down. Checking chkAutomatic2 runs its rule, which also opens the
    // fixed-effects boxes.
    chkCausalYes->setChecked(true);
    enable({lblProcOptions, chkAutomatic2, chkAutomatic1}, true);
    chkAutomatic2->setChecked(true);
    chkFixedEffectsNo->setChecked(true);
    enable({lblReconciliaton, chkPtoC0, chCtoP1, lblChildretoParent, lblParentotChildren}, true);
    chCtoP1->setChecked(true);
    const QStringList lines = batchrun::readAscLines(path);
    if (lines.size() < 11 || lines[4].trimmed() != s.sAggSeasonality) {
        tellUser(QStringLiteral("The GROUPT.ASC file does not relate to the children selected.  The Seasonality does "
                                "not agree with the seasonality of children selected.  We will cancel processing.\r\r"),
                 forms::vbOKOnly, kFyi);
        // The flag was set above before the file was looked into, so the refusal takes it back.
        s.bAggParentAsc = false;
        removeRunSwitches(appFolder_, GroupRun::Aggregation);
        return abandon();
    }
    tellUser(QStringLiteral("The number of forecasts in ") + path + QStringLiteral(" will be used for processing.\r\r"),
             forms::vbOKOnly, kInfo);
    txtNumberFore->setText(lines[10].trimmed());
    txtNumberFore->setEnabled(false);
}

// Opens the remaining questions with suggested answers: no added series, the parent as causal, the
// ZMT rules, fixed effects kept and top down. The number box is opened too, since here no file
// supplies the count.
void frmAggParams::noParentAscRule() {
    AggState& s = aggState();
    s.bAggParentAsc = false;
    chkASCFileYes->setChecked(false);
    lblNoFore->setEnabled(true);
    // The mixed-frequency question opens just for numeric names, starting from No.
    if (s.bAggNumericNames) {
        chkTempNo->setEnabled(true);
        chkTempNo->setChecked(true);
        enable({chktemYes, lblTemporal}, true);
    }
    enable({chkASCFileNo, chkASCFileYes, lblascfile1}, true);
    chCtoP1->setChecked(true);
    enable({lblAddGenSeries, chkAddGenSeriesNo}, true);
    chkAddGenSeriesNo->setChecked(true);
    chkAddGenSeriesYes->setEnabled(true);
    enable({lblFixedEffects, chkFixedEffectsYes, chkFixedEffectsNo, lblCausal, chkCausalYes}, true);
    chkCausalYes->setChecked(true);
    chkCauslNo->setEnabled(true);
    enable({lblProcOptions, chkAutomatic2, chkAutomatic1}, true);
    chkAutomatic2->setChecked(true);
    enable({lblFixedEffects, chkFixedEffectsNo}, true);
    chkFixedEffectsNo->setChecked(true);
    chkFixedEffectsYes->setEnabled(true);
    enable({lblReconciliaton, chkPtoC0, chCtoP1}, true);
    chCtoP1->setChecked(true);
    enable({lblChildretoParent, lblParentotChildren, txtNumberFore}, true);
}

// Leaving the number box: a whole number (a typed 0 becomes empty); with the
// parent's forecasts supplied, their count.
void frmAggParams::numberLeft() {
    bool number = false;
    const double v = txtNumberFore->text().trimmed().toDouble(&number);
    // A typed 2.6 becomes 3, and 0 becomes an empty box. Text that is no number stays for
    // forecastsRefusal to judge on Ok.
    if (txtNumberFore->isEnabled() && txtNumberFore->text() != QLatin1String("0")) {
        if (number) txtNumberFore->setText(QString::number(std::llround(v)));
    } else {
        txtNumberFore->clear();
    }
    if (!aggState().bAggParentForecasts) return;
    const QString path = inDirectory_ + QStringLiteral("GROUPT.PRO");
    const QString count = QFile::exists(path) ? forecastsCount(path) : QString();
    if (txtNumberFore->text() != count) {
        tellUser(QStringLiteral("The number of forecasts in ") + path +
                     QStringLiteral(" does not agree with the number of forecasts you selected.  We will adjust your "
                                    "selection to agree with the provided file.\r\r"),
                 forms::vbOKOnly, kInfo);
        txtNumberFore->setText(count);
    }
}

AggParams frmAggParams::answers() const {
    AggParams p;
    // The boxes are found as children of the window and not listed here, disabled ones included: a
    // new box needs an entry in AggParams::controls under its object name.
    for (QCheckBox* b : findChildren<QCheckBox*>()) p.setChecked(b->objectName(), b->isChecked());
    *p.value(QStringLiteral("txtNumberFore")) = txtNumberFore->text();
    return p;
}

// The chosen children copied into the input folder's ASCBACKUP.
bool frmAggParams::backUpChildren() {
    try {
        // These copies are separate from those of ChildBackup: nothing in this window puts them
        // back or removes them.
        const QString backup = ensureSubfolder(inDirectory_, QStringLiteral("ASCBACKUP"));
        for (const QString& child : chosen_) copyReplacing(inDirectory_ + child, backup + child);
        const QString modified = findSubfolder(inDirectory_, QStringLiteral("MODIFIEDASC"));
        // Copies of rewritten files from an earlier run would mix with those keepModifiedCopy adds
        // in the coming one.
        if (!modified.isEmpty()) deleteFiles(modified, filesEndingIn(modified, QStringLiteral("asc")));
    } catch (const forms::RuntimeError& e) {
        reportError(e);
        return false;
    }
    return true;
}

void frmAggParams::Command1_Click() {
    AggState& s = aggState();
    if (!chkForecastsYes->isChecked() && !chkForecastsNo->isChecked()) {
        tellUser(QStringLiteral("You must indicate whether or not you have forecasts for the Parent before we can continue.\r\n\r\n"),
                 forms::vbOKOnly, kFyi);
        return;
    }
    // With the parent's forecasts supplied the ASC question is locked, so its answer is not
    // demanded.
    if (!chkASCFileYes->isChecked() && !chkASCFileNo->isChecked() && !chkForecastsYes->isChecked()) {
        tellUser(QStringLiteral("You must indicate whether or not you have an ASC file for the Parent before we can continue.\r\n\r\n"),
                 forms::vbOKOnly, kFyi);
        return;
    }
    if (chkFixedEffectsYes->isChecked()) s.iAggFixedEffects = 1;
    if (chkFixedEffectsNo->isChecked()) s.iAggFixedEffects = 2;
    if (chkPtoC0->isChecked()) s.iAggReconcile = 1;
    if (chCtoP1->isChecked()) s.iAggReconcile = 2;
    s.bAggMixedFrequency = chktemYes->isChecked();
    int forecasts = 0;
    const QString refusal = forecastsRefusal(txtNumberFore->text(), forecasts);
    // A refusal returns with the window still open, so the number can be corrected; no file has
    // been copied or written yet.
    if (!refusal.isEmpty()) {
        tellUser(refusal, forms::vbOKOnly, kFyi);
        return;
    }
    s.sAggNumForecasts = QString::number(forecasts);
    if (!backUpChildren()) return abandon();
    hide();
    // The date is asked when daily children are aggregated with neither parent file supplied. The
    // owner is parentWidget() because this window is already hidden. Cancelling leaves the date
    // invalid, and processing goes on.
    if (s.sAggSeasonality.toDouble() == DAILY && chkASCFileNo->isChecked() && chkForecastsNo->isChecked() &&
        !askFirstObservation(parentWidget(), s.sAggFirstObsDate))
        s.sAggFirstObsDate = QDate();
    QString why;
    // Written after the checks and the backup, because the file's presence marks engine runs as
    // part of an aggregation and a refusal above must not leave that mark.
    if (!writeParams(appFolder_, answers(), why)) {
        tellUser(appFolder_ + PARAMS_FILE + QStringLiteral(" cannot be written: ") + why, forms::vbOKOnly, kFyi);
        return abandon();
    }
    s.bExit = false;
    accept();
}

void frmAggParams::Command2_Click() {
    removeRunSwitches(appFolder_, GroupRun::Aggregation);
    abandon();
}

void frmAggParams::closeEvent(QCloseEvent* event) {
    // A window closed after Ok keeps its answers and switches; closing it any other way counts as
    // Cancel.
    if (result() != QDialog::Accepted) {
        removeRunSwitches(appFolder_, GroupRun::Aggregation);
        aggState().bExit = true;
    }
    event->accept();
}
