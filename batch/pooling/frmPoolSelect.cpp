/*
 * Lets the user choose the series files to pool, then prepares and runs the pooling. Finish checks
 * the number chosen and the files themselves, writes their total as a further problem set, has the
 * rules wizard set the rules for that total, and hands everything to runPooling. The window works
 * through its owner, frmMain, for the open project, status line, menus and report tree, and shares
 * bPoolMode with the report viewer through batchData(). Ways out before the run pass through
 * end(), except a refused count, which leaves the window open for another choice.
 */
#include "batch/pooling/frmPoolSelect.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include "batch/aggregation/run_switches.h"
#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/pooling/pool_run.h"
#include "batch/pooling/pool_total.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/error_list.h"
#include "batch/run/final_model.h"
#include "common/controls/twips.h"
#include "common/foundation/vxmain.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

using namespace pooling;

namespace {

const QString kFyi = QStringLiteral("FYI");

}  // namespace

frmPoolSelect::frmPoolSelect(frmMain& main) : QDialog(&main), main_(main) {
    setWindowTitle(QStringLiteral("Select ASC files for Pooling"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    // A twip is 1/1440 inch, so the window is about 4.9 by 3.8 inches.
    setFixedSize(twips::toPixels(7065), twips::toPixels(5490));
    // Assigns only the PickerControls base of this dialog. It has to come first, because the
    // labels, lists and buttons placed below are members filled by it.
    static_cast<PickerControls&>(*this) = createPickerControls(*this);
    auto* Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    twips::place(*Frame1, 30, 45, 6960, 840);
    // From here on the label's place counts from the frame's corner: 90, 120 in the frame at 30,
    // 45 is 120, 165 in the window.
    Label1->setParent(Frame1);
    Label1->setText(QStringLiteral(" You must select a minimum of two and a maximum of 149.  To select multiple files , "
                                   "hold down Ctrl while clicking."));
    twips::place(*Label1, 90, 120, 6780, 600);
    QFont heading = Label2->font();
    heading.setPointSizeF(9.75);
    txtAvailable = new QLineEdit(this);
    txtSelected = new QLineEdit(this);
    cmdFinish = new QPushButton(QStringLiteral("Finish"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QLabel* label : {Label2, Label3}) label->setFont(heading);
    for (QLineEdit* count : {txtAvailable, txtSelected}) count->setReadOnly(true);
    // Places in twips as the window was drawn; where it gives no size, the
    // move column's controls take the width between the lists.
    twips::place(*Label2, 120, 1080, 1275, 285);
    twips::place(*txtAvailable, 1440, 1080, 495, 285);
    twips::place(*lstRoster, 120, 1440, 2415, 3180);
    twips::place(*cmdAdd, 2880, 1800, 1335, 375);
    twips::place(*chkAddAll, 2880, 2280, 1335, 285);
    twips::place(*cmdRemove, 2880, 3000, 1335, 375);
    twips::place(*chkRemoveAll, 2880, 3480, 1335, 285);
    twips::place(*Label3, 4440, 1080, 1035, 285);
    twips::place(*txtSelected, 5520, 1080, 495, 285);
    twips::place(*lstChosen, 4440, 1440, 2415, 3180);
    twips::place(*cmdFinish, 2055, 4845, 1215, 495);
    twips::place(*cmdCancel, 3795, 4845, 1215, 495);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll, txtAvailable,
                                txtSelected);
    // The limit sits in the picker, so the user hears of it while still choosing; Finish tests the
    // count again through selectionRefusal.
    picker->limitChosen(MAX_MEMBERS, [] {
        tellUser(QStringLiteral("You have reached the allowable limit of Series in an Pooling is %1 .\r\n\r\n").arg(MAX_MEMBERS),
                 forms::vbOKOnly, kFyi);
    });
    connect(cmdFinish, &QPushButton::clicked, this, &frmPoolSelect::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPoolSelect::cmdCancel_Click);
}

void frmPoolSelect::fill() {
    txtAvailable->setText(QStringLiteral(" "));
    txtSelected->setText(QStringLiteral(" "));
    // Starts again from the names of the project open now, or from an empty list when there is
    // none, so a choice made for an earlier project does not carry over.
    picker->restart(main_.ctrlBatch ? main_.ctrlBatch->Names() : QStringList());
    show();
}

void frmPoolSelect::CleanupTotalPoolReports() {
    for (const char* name : {"TOTALPOOLactfit.jpg", "TOTALPOOLactfitfore.jpg", "TOTALPOOLINTRVENT.HTM", "TOTALPOOLSTAT.HTM",
                             "TOTALPOOLRHSIDE.TXT", "TOTALPOOLEQUATION.TXT", "TOTALPOOLADJUSTED.TXT", "TOTALPOOL.htm",
                             "TOTALPOOL.PRO", "TOTALPOOLOUTCAST.TXT", "TOTALPOOLVERBAL.TXT"}) {
        const QString path = batchData().sOutputPath + QLatin1String(name);
        // A file that is not there is passed over; the first one that cannot be removed ends the
        // clean-up, and the names after it stay untouched.
        if (QFile::exists(path) && !QFile::remove(path)) return;
    }
}

// Every way out before the run: the message, no switch file left behind, the window gone.
void frmPoolSelect::end(const QString& message) {
    if (!message.isEmpty()) tellUser(message, forms::vbOKOnly, kFyi);
    aggregation::removeRunSwitches(forms::appFile(QString()), aggregation::GroupRun::Pooling);
    // Hidden, not destroyed: the callers still use the dialog's members, and fill() can show it
    // again.
    hide();
}

void frmPoolSelect::cmdFinish_Click() {
    BatchData& d = batchData();
    const QStringList chosen = picker->chosenNames();
    // An empty text means the count is accepted. A refusal returns without end(), so the window
    // stays up with its selection.
    const QString count = selectionRefusal(static_cast<int>(chosen.size()));
    if (!count.isEmpty()) {
        tellUser(count, forms::vbOKOnly, chosen.size() < 2 ? QString() : kFyi);
        return;
    }
    main_.lblStatus->setText(QStringLiteral("Pooling - Validating Selected ASC files "));
    const QString inDirectory = main_.ctrlBatch ? main_.ctrlBatch->InDirectory() : QString();
    const MemberCheck check = checkMembers(inDirectory, chosen);
    if (!check.passed) {
        main_.lblStatus->setText(QStringLiteral("Pooling - Processing was incomplete."));
        vxmain().bExit = true;
        return end(check.message);
    }
    // slideShow reads this flag to add TOTALPOOL to the pages it gives. The exits between here and
    // the run set it back to false, since no pooled result exists then.
    d.bPoolMode = true;
    hide();
    const QString total = inDirectory + QLatin1String(TOTAL_FILE);
    if (QFile::exists(total)) {
        // A total from an earlier pooling goes together with its reports, which would otherwise
        // describe members that are no longer the chosen ones.
        QFile::remove(total);
        CleanupTotalPoolReports();
    }
    main_.lblStatus->setText(QStringLiteral("Pooling - Validating TOTALPOOL.ASC file"));
    QString why;
    if (!writeTotal(inDirectory, chosen, check.header, why)) {
        d.bPoolMode = false;
        return end(why);
    }
    main_.lblStatus->setText(QStringLiteral("Pooling - Validation completed"));
    // The clean-up above runs only when an old total was found; this report is removed in either
    // case.
    QFile::remove(d.sOutputPath + QStringLiteral("TOTALPOOL.PRO"));
    // The run conditions: the switch file, then the rules of the total.
    if (!writePoolSwitch(forms::appFile(QString()), why)) qWarning("Pooling: the switch file cannot be written: %s", qPrintable(why));
    main_.lblStatus->setText(QStringLiteral("Pooling - Select Model/Rules"));
    // The wizard takes its series count, names and types from the header of the file passed in, so
    // the total has to be written before this call. False means the user cancelled, and the
    // pooling is undone before the run menus are ever switched off.
    if (!main_.showRulesWizard(total, RulesPreset::Pooling)) {
        tellUser(QStringLiteral("The process has been cancelled by the user."), forms::vbOKOnly);
        main_.lblStatus->setText(QStringLiteral("Pooling - File ") + inDirectory + main_.ctrlBatch->BatchName + QStringLiteral(" opened."));
        main_.setRunMenus(false);
        d.bPoolMode = false;
        return end({});
    }
    main_.setRunMenus(true);
    try {
        // Left until the wizard is finished, so cancelling there keeps the results already in the
        // folder. A failure here is reported and the run still goes on.
        main_.ClearOutputFolder();
    } catch (const forms::RuntimeError& error) {
        reportError(error);
    }
    aggregation::ParentChildRun run;
    run.inputFolder = inDirectory;
    run.outputFolder = d.sOutputPath;
    run.projectStem = batchrun::projectBase(main_.ctrlBatch->BatchName);
    run.noGraphs = d.prefs.bPrefNoGraphs;
    run.tree = main_.trvMenu;
    run.previousReports = main_.mnuBatchPrevReports;
    run.showStatus = [this](const QString& caption) { main_.lblStatus->setText(caption); };
    // The text comes from the header that checkMembers returned; toInt gives 0 for text that is
    // not a number.
    run.choices.poolSeries = check.header.series.toInt();
    // The wizard's objective, when it chose one, replaces every file's first.
    run.choices.cannedModelType = wizardResults().iCannedModelType;
    run.choices.identifyOnlyObjective = wizardResults().iIdentifyOnlyObjective;
    run.wait.parent = &main_;
    PoolRunResult result;
    try {
        result = runPooling(chosen, run);
    } catch (const forms::RuntimeError& error) {
        // runFailed switches the menus back on and hides the window, work the lines below would
        // otherwise do only in part.
        return runFailed(error);
    }
    // The panes are shown for an incomplete run as well; only a cancelled one leaves them as they
    // are.
    if (!result.run.cancelled) {
        main_.SSSplitter1->show();
        main_.trvMenu->show();
    }
    main_.lblStatus->setText(result.run.runSucceeded ? QStringLiteral("Pooling - Finished processing.")
                                                     : QStringLiteral("Pooling - Processing was incomplete."));
    main_.setRunMenus(false);
    if (!result.coefficientsPath.isEmpty())
        tellUser(QStringLiteral("If you would like to review the \"POOL COEFFICIENCIES\" in Excel for expediency, use ") +
                     result.coefficientsPath + QStringLiteral("\r\n\r\n"),
                 forms::vbOKOnly, kFyi);
    // Comes after the menus are back, and also after a cancelled or incomplete run, since the
    // error list may hold entries then too.
    showRunErrorSummary();
}

// An error that ends the run: said, no switch file left, the window gone.
void frmPoolSelect::runFailed(const forms::RuntimeError& error) {
    tellUser(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description() +
                 QStringLiteral(", frmPoolSelect, RunParentChild"),
             forms::vbOKOnly);
    vxmain().bExit = true;
    // Has to be tested before end(), which removes the run's switch files.
    if (QFile::exists(forms::appFile(QStringLiteral("POOLPARAMS.RWF")))) batchData().bPoolMode = false;
    main_.lblStatus->setText(QStringLiteral("Pooling - Processing was incomplete."));
    main_.setRunMenus(false);
    end({});
}

// The reasons why series could not be processed, from the run's error list; the list stays.
void frmPoolSelect::showRunErrorSummary() {
    QFile list(batchrun::errorListPath());
    // With no list to open there is nothing to explain, so no message appears.
    if (!list.open(QIODevice::ReadOnly)) return;
    QString items;
    for (const QString& item : batchrun::errorListItems(list.readAll())) items += item + QStringLiteral("\r\n\r\n");
    tellUser(QStringLiteral("Please see the following for reasons the indicated series could not be processed\r\n\r\n") + items +
                 QStringLiteral("\r\n\r\nYou should delete \".err\" files periodically\r\n\r\n"),
             forms::vbOKOnly, kFyi);
}

void frmPoolSelect::cmdCancel_Click() {
    QFile::remove(forms::appFile(QStringLiteral("AGGPARAMS.RWF")));
    picker->clear();
    end({});
}
