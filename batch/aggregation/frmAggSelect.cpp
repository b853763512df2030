#include "batch/aggregation/frmAggSelect.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/aggregation/agg_state.h"
#include "batch/aggregation/child_checks.h"
#include "batch/aggregation/frmAggParams.h"
#include "batch/aggregation/parent_build.h"
#include "batch/aggregation/run_switches.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"

using namespace aggregation;

namespace {

const QString kFyi = QStringLiteral("FYI");

QString appFolder() {
    QString folder = forms::App().Path;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

AggState& aggregation::aggState() {
    static AggState state;
    return state;
}

frmAggSelect::frmAggSelect(frmMain& main) : QDialog(&main), main_(main) {
    setWindowTitle(QStringLiteral("Select ASC files for Aggregation"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    txtAvailable = new QLineEdit(this);
    txtSelected = new QLineEdit(this);
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid, txtAvailable, txtSelected);
    Label1->setText(QStringLiteral(" You must select a minimum of two and a maximum of 149.  To select multiple files , "
                                   "hold down Ctrl while clicking."));
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    cmdFinish = new QPushButton(QStringLiteral("Finish"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll, txtAvailable,
                                txtSelected);
    picker->limitChosen(MAX_CHILDREN, [] {
        tellUser(QStringLiteral("You have reached the allowable limit of Series in an aggregation is %1 .\r\n\r\n")
                     .arg(MAX_CHILDREN),
                 forms::vbOKOnly, kFyi);
    });
    connect(cmdFinish, &QPushButton::clicked, this, &frmAggSelect::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAggSelect::cmdCancel_Click);
    resize(640, 420);
}

void frmAggSelect::fill() {
    picker->clear();
    txtSelected->setText(QStringLiteral(" "));
    if (main_.ctrlBatch)
        for (int32_t i = 0; i < main_.ctrlBatch->Size(); ++i) picker->addToRoster(main_.ctrlBatch->List(i));
    cmdAdd->setEnabled(true);
    cmdRemove->setEnabled(false);
    chkAddAll->setChecked(false);
    chkAddAll->setEnabled(true);
    chkRemoveAll->setChecked(false);
    chkRemoveAll->setEnabled(false);
    const QString marker = appFolder() + QStringLiteral("AGGADVISRY.NDR");
    if (!QFile::exists(marker) && main_.ctrlBatch) {
        const QString modified = (main_.ctrlBatch->InDirectory() + QStringLiteral("MODIFIEDASC")).toUpper();
        const int answer = tellUser(
            QStringLiteral("PLEASE BE ADVISED THAT SOME OF THE AGGREGATION OPTIONS WILL CAUSE THE ORIGINAL ASC FILES TO "
                           "BE OVERWRITTEN.  TO AVOID PROBLEMS, WE WILL BACKUP THE ORIGINALS AND RESTORE THEM WHEN "
                           "PROCESSING IS COMPLETED.\r\n\r\nTHE MODIFIED FILES WILL BE SAVED IN ") +
                modified + QStringLiteral(" FOR YOUR REVIEW.\r\n\r\nDO YOU WISH TO SEE THIS ADVISORY AGAIN?"),
            forms::vbYesNo, kFyi);
        if (answer == forms::vbNo) {
            QFile file(marker);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write("No aggregation advisory\r\n");
        }
    }
    show();
}

// The aggregation status text with the step, worded by the parameters' answers.
void frmAggSelect::status(const QString& step) {
    main_.lblStatus->setText(QStringLiteral("AGGREGATION - ") + step + QStringLiteral(" - Reconcile ") +
                             (aggState().iAggReconcile == 1 ? QStringLiteral("Bottom to Top")
                                                            : QStringLiteral("Top to Bottom")));
}

// Every way out: the message, no switch file left behind, the window gone.
void frmAggSelect::end(const QString& message) {
    if (!message.isEmpty()) tellUser(message, forms::vbOKOnly, kFyi);
    removeRunSwitches(appFolder(), GroupRun::Aggregation);
    hide();
}

void frmAggSelect::cmdFinish_Click() {
    QStringList chosen = picker->chosenNames();
    const QString count = selectionRefusal(static_cast<int>(chosen.size()));
    if (!count.isEmpty()) {
        tellUser(count, forms::vbOKOnly, chosen.size() < 2 ? QString() : kFyi);
        return;
    }
    AggState& s = aggState();
    s = AggState{};
    status(QStringLiteral("Validating Selected ASC files"));
    s.bAggNumericNames = allNumericNames(chosen);
    if (s.bAggNumericNames) {
        chosen = sortedByNumber(chosen);
        lstChosen->clear();
        lstChosen->addItems(chosen);
    } else {
        tellUser(nonNumericNamesNotice(), forms::vbOKOnly, kFyi);
    }
    const QString inDirectory = main_.ctrlBatch ? main_.ctrlBatch->InDirectory() : QString();
    const ChildCheck check = checkChildren(inDirectory, chosen);
    if (!check.passed) {
        main_.lblStatus->setText(QStringLiteral("AGGREGATION - Processing was incomplete."));
        return end(check.message);
    }
    s.sAggSeasonality = check.header.seasonality;
    hide();
    frmAggParams params(&main_, inDirectory, appFolder(), chosen);
    params.txtNumberFore->setText(check.header.numForecasts);
    params.txtNumberFore->setEnabled(false);
    main_.lblStatus->setText(QStringLiteral("AGGREGATION - Select Parameters For Processing"));
    if (forms::showModal(params) != QDialog::Accepted || s.bExit) return end(QStringLiteral("The process has been cancelled."));

    if (s.bAggParentForecasts) {
        tellUser(QStringLiteral("Since you have provided forecasts for the Parent, the Parent ASC file will not be "
                                "processed.\r\r"),
                 forms::vbOKOnly, kFyi);
    } else if (!s.bAggParentAsc) {
        status(QStringLiteral("Creating Parent ASC file"));
        AggValues values;
        QString why;
        if (!readChildValues(inDirectory, chosen, check.header.nob.toInt(), values, why) ||
            !writeParent(inDirectory, check.header, s.sAggNumForecasts, s.sAggFirstObsDate, values.parent, why))
            return end(why);
    }
    // The runs of the parent and the children and their reconciliation come next.
    notAvailable(QStringLiteral("The aggregation run"), QStringLiteral("RunParentChild"));
    end({});
}

void frmAggSelect::cmdCancel_Click() {
    picker->clear();
    end({});
}

void frmAggSelect::closeEvent(QCloseEvent* event) {
    removeRunSwitches(appFolder(), GroupRun::Aggregation);
    event->accept();
}
