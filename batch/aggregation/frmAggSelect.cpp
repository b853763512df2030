/*
 * Lets the user pick the child series of an aggregation, checks them, asks for the parameters,
 * builds the parent series and runs parent and children. fill() opens the window; cmdFinish_Click
 * drives everything up to the parent file, then hands over to runAndClose for the run and the
 * closing messages. The answers are shared through the single AggState behind aggState(), which
 * Finish resets, and through the parameter file, which runAndClose reads back. Once the number of
 * chosen series is accepted, each path through these two methods finishes in end(), which removes
 * the run's switch files and hides the window.
 */
#include "batch/aggregation/frmAggSelect.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "batch/aggregation/agg_run.h"
#include "batch/aggregation/agg_status.h"
#include "batch/aggregation/agg_state.h"
#include "batch/aggregation/child_checks.h"
#include "batch/aggregation/children_files.h"
#include "batch/aggregation/frmAggParams.h"
#include "batch/aggregation/frmSelChildren.h"
#include "batch/aggregation/parent_build.h"
#include "batch/aggregation/parent_series.h"
#include "batch/aggregation/run_switches.h"
#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/run/error_list.h"
#include "batch/run/final_model.h"
#include "batch/run/frmStatus.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"

using namespace aggregation;

namespace {

const QString kFyi = QStringLiteral("FYI");

// The trailing slash matters: file names are appended directly to the result, and frmAggParams
// expects a folder that ends with its separator.
QString appFolder() {
    QString folder = forms::App().Path;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

// Created on the first call and kept for the life of the program. Callers get a reference, so a
// reset by assignment reaches everyone who already holds one.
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
    // Assigns just the PickerControls part of this object, which fills lstRoster, lstChosen and
    // the add and remove controls in one step. The two text boxes must exist before this call, and
    // the picker below can be built only after it.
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
    // This message takes its number from MAX_CHILDREN, while Label1 spells its limit out as text,
    // so a change of the limit must be made in both places.
    picker->limitChosen(MAX_CHILDREN, [] {
        tellUser(QStringLiteral("You have reached the allowable limit of Series in an aggregation is %1 .\r\n\r\n")
                     .arg(MAX_CHILDREN),
                 forms::vbOKOnly, kFyi);
    });
    connect(cmdFinish, &QPushButton::clicked, this, &frmAggSelect::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAggSelect::cmdCancel_Click);
    resize(640, 420);
}

// Starts a fresh selection each time the window is opened: earlier replacements are dropped and
// the picker is reloaded. Without an open project the roster is empty and the advisory is skipped.
void frmAggSelect::fill() {
    replacements_.clear();
    txtSelected->setText(QStringLiteral(" "));
    picker->restart(main_.ctrlBatch ? main_.ctrlBatch->Names() : QStringList());
    const QString marker = appFolder() + QStringLiteral("AGGADVISRY.NDR");
    // The mere existence of this file silences the advisory; its content is not read here. If it
    // cannot be created after a No, the advisory simply appears again next time.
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
    // The wording depends on the shared state at the moment of the call, so a step reported right
    // after the reset in cmdFinish_Click uses the default answers.
    main_.lblStatus->setText(aggregationStatus(step, aggState().bAggMixedFrequency, aggState().iAggReconcile == 1));
}

// Every way out: the message, no switch file left behind, the window gone.
void frmAggSelect::end(const QString& message) {
    // An empty message means a silent end, used when the user has already been told or has
    // cancelled. The window is hidden, not destroyed, so fill() can show it again.
    if (!message.isEmpty()) tellUser(message, forms::vbOKOnly, kFyi);
    removeRunSwitches(appFolder(), GroupRun::Aggregation);
    hide();
}

void frmAggSelect::cmdFinish_Click() {
    QStringList chosen = picker->chosenNames();
    // An empty text means the count is acceptable. A refusal returns before the state is reset and
    // leaves the window open for another choice.
    const QString count = selectionRefusal(static_cast<int>(chosen.size()));
    if (!count.isEmpty()) {
        tellUser(count, forms::vbOKOnly, chosen.size() < 2 ? QString() : kFyi);
        return;
    }
    AggState& s = aggState();
    // `s` refers to the shared object, so this clears the answers of an earlier aggregation, and
    // the tests in the loop below see what the new parameter window leaves there.
    s = AggState{};
    status(QStringLiteral("Validating Selected ASC files"));
    s.bAggNumericNames = allNumericNames(chosen);
    if (s.bAggNumericNames) {
        chosen = sortedByNumber(chosen);
        // The list the picker works on is rewritten in the order of `chosen`. Replacements are
        // later requested from the picker's names, one per child, while the run uses `chosen`, so
        // the two orders have to agree.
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
    // Built once, outside the loop, so the user's answers are still there when the window has to
    // be shown a second time.
    frmAggParams params(&main_, inDirectory, appFolder(), chosen);
    // The number of forecasts comes from the children's checked header and starts out locked.
    params.txtNumberFore->setText(check.header.numForecasts);
    params.txtNumberFore->setEnabled(false);
    main_.lblStatus->setText(QStringLiteral("AGGREGATION - Select Parameters For Processing"));
    // A cancelled add-series wizard asks the parameters again, generated series answered No.
    for (;;) {
        if (forms::showModal(params) != QDialog::Accepted || s.bExit) return end(QStringLiteral("The process has been cancelled."));
        if (s.bAggParentForecasts) {
            tellUser(QStringLiteral("Since you have provided forecasts for the Parent, the Parent ASC file will not be "
                                    "processed.\r\r"),
                     forms::vbOKOnly, kFyi);
            break;
        }
        if (s.bAggParentAsc) break;  // the user's own parent takes no generated series
        status(QStringLiteral("Creating Parent ASC file"));
        // The parent is written only if the children's values were read, because || stops at the
        // first failure; `why` then holds the reason from whichever step failed.
        AggValues values;
        QString why;
        if (!readChildValues(inDirectory, chosen, check.header.nob.toInt(), values, why) ||
            !writeParent(inDirectory, check.header, s.sAggNumForecasts, s.sAggFirstObsDate, values.parent,
                         s.iAggFixedEffects == 1, why))
            return end(why);
        if (!params.chkAddGenSeriesYes->isChecked()) break;
        const ParentSeries added = addParentSeries(main_.wizard2(), inDirectory, check.header.seasonality,
                                                  [this] { status(QStringLiteral("Adjusting Parent ASC file")); });
        // Example: the user accepts with generated series on Yes, then cancels the wizard. The
        // answer becomes No, the parameters are shown again, and accepting them rebuilds the
        // parent file and leaves the loop without the wizard. bExit must be cleared, or the test
        // at the top of the loop would end the process despite the OK.
        if (added == ParentSeries::Cancelled) {
            params.chkAddGenSeriesNo->setChecked(true);
            s.bExit = false;
            continue;
        }
        if (added == ParentSeries::Abandoned) return end({});
        break;
    }
    runAndClose(inDirectory, chosen, check.header);
}

// The runs, the reconciliation and the closing boxes; the children are back
// as they were whatever the end.
void frmAggSelect::runAndClose(const QString& inDirectory, const QStringList& chosen, const ChildHeader& header) {
    const AggState& s = aggState();
    AggRunSetup setup;
    QString why;
    // The choices are taken from the saved parameter file, so it must have been written by the
    // window's OK before this point.
    if (!readParams(appFolder(), setup.params, why)) return end(why);
    setup.appFolder = appFolder();
    setup.chosen = chosen;
    setup.header = header;
    setup.forecasts = s.sAggNumForecasts.toInt();
    setup.fixedEffectsOff = s.iAggFixedEffects == 1;
    // A reference into `setup`, so everything filled in below is already part of what
    // runAggregation receives.
    ParentChildRun& run = setup.run;
    run.kind = RunKind::Aggregation;
    run.choices.mixedFrequency = setup.params.checked(QStringLiteral("chktemYes")) ? 1 : 0;
    run.choices.bottomUp = setup.params.checked(QStringLiteral("chkPtoC")) ? 1 : 0;
    run.inputFolder = inDirectory;
    // A folder that cannot be made raises an error; it is turned into the closing message here,
    // before any menu or status window has been changed.
    try {
        run.outputFolder = ensureSubfolder(main_.ctrlBatch->OutDirectory(), QStringLiteral("OUTPUT"));
    } catch (const forms::RuntimeError& error) {
        return end(error.description());
    }
    batchData().sOutputPath = run.outputFolder;
    run.projectStem = batchrun::projectBase(main_.ctrlBatch->BatchName);
    run.noGraphs = main_.bNOGRAPHS;
    run.parentForecastsGiven = s.bAggParentForecasts;
    run.tree = main_.trvMenu;
    run.previousReports = main_.mnuBatchPrevReports;
    run.showStatus = [this](const QString& caption) { main_.lblStatus->setText(caption); };
    run.wait.headless = true;  // as the project run: the status window's Cancel stops it
    run.wait.parent = &main_;
    setup.chooseReplacements = [this] { return chooseReplacements(); };
    // chkAutomatic2 is tested first and wins if both are checked; with neither, the parent gets
    // AsLoaded. Children do not depend on this choice, since selectRules passes them the Children
    // preset.
    const RulesPreset parentRules = setup.params.checked(QStringLiteral("chkAutomatic2"))   ? RulesPreset::ParentZmtRules
                                    : setup.params.checked(QStringLiteral("chkAutomatic1")) ? RulesPreset::ParentUserRules
                                                                                            : RulesPreset::AsLoaded;
    setup.selectRules = [this, parentRules](const QString& problemSet, bool parent) {
        main_.hideReportPanes();
        const bool chosen = main_.showRulesWizard(problemSet, parent ? parentRules : RulesPreset::Children);
        // An aggregation does not fix the kind of the project's next run.
        batchData().bAggDone = batchData().bPoolDone = false;
        return chosen;
    };
    // The same two widgets are shown again after the run, so they are visible even when the run
    // ends before this is called.
    setup.parentDone = [this] {
        main_.SSSplitter1->show();
        main_.trvMenu->show();
    };
    // Old error files are removed first, so that showRunErrors does not report series from an
    // earlier run. A file that does not exist is no problem, as the result is ignored.
    QFile::remove(forms::appFile(QStringLiteral("Processing Errors.Err")));
    QFile::remove(batchrun::errorListPath());
    main_.trvMenu->clear();
    main_.setRunMenus(true);
    batchData().bAggMode = true;
    status(QStringLiteral("Processing Parent ASC file"));
    frmStatus::load(&main_);
    const AggRunResult result = runAggregation(setup);
    // The status window and the run menus are put back before the result is looked at, so
    // cancelled, failed and finished runs all leave them in the same condition.
    frmStatus::unload();
    main_.setRunMenus(false);
    main_.SSSplitter1->show();
    main_.trvMenu->show();
    if (result.end == AggRunResult::End::Cancelled) {
        main_.lblStatus->setText(QStringLiteral("AGGREGATION - Processing was incomplete."));
        return end(QStringLiteral("The process has been cancelled by the user."));
    }
    // Unlike a cancelled run, a failed one also shows the error list. Its message has already been
    // given, hence the empty text for end().
    if (result.end == AggRunResult::End::Failed) {
        main_.lblStatus->setText(QStringLiteral("AGGREGATION - Processing was incomplete."));
        tellUser(result.message, forms::vbOKOnly, kFyi);
        showRunErrors();
        return end({});
    }
    const QString out = run.outputFolder;
    const QString fourBreaks = QStringLiteral("\r\n\r\n\r\n\r\n");
    tellUser(QStringLiteral("The forecast values for the series processed are shown in ") + out + QStringLiteral(" (seriesname).Pro files.") +
                 fourBreaks,
             forms::vbOKOnly, kFyi);
    // The name is joined without a separator, so the output folder must end with one. A project
    // stem of SALES gives CONSALES.PRO here and RECSALES.CSV below; each is mentioned only if it
    // exists.
    const QString con = out + QStringLiteral("CON") + run.projectStem + QStringLiteral(".PRO");
    if (QFile::exists(con))
        tellUser(QStringLiteral("The RECONCILED FORECASTS FOR CHILDREN are concatenated in ") + con + fourBreaks, forms::vbOKOnly, kFyi);
    const QString rec = out + QStringLiteral("REC") + run.projectStem + QStringLiteral(".CSV");
    if (QFile::exists(rec))
        tellUser(QStringLiteral("RECONCILED FORECASTS FOR CHILD WITHIN PERIOD are shown in ") + rec + QStringLiteral(".") + fourBreaks,
                 forms::vbOKOnly, kFyi);
    main_.lblStatus->setText(QStringLiteral("AGGREGATION - Finished processing."));
    // Asked for after a finished run too, since single series may have been listed there; without
    // a list file nothing is shown.
    showRunErrors();
    end({});
}

// The reasons series could not be processed, one item (comma or line) a paragraph.
void frmAggSelect::showRunErrors() {
    QFile file(batchrun::errorListPath());
    if (!file.open(QIODevice::ReadOnly)) return;
    QString items;
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\\r?\\n"))))
        for (QString item : line.split(QLatin1Char(','))) {
            item = item.trimmed();
            // Strips one pair of surrounding quotes: "AB" has four characters, and mid(1, 2)
            // leaves AB. The size test keeps a lone quote, which both starts and ends the item,
            // from counting as a pair.
            if (item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')) && item.size() > 1) item = item.mid(1, item.size() - 2);
            items += item + QStringLiteral("\r\n\r\n");
        }
    tellUser(QStringLiteral("Please see the following for reasons the indicated series could not be processed\r\n\r\n") + items +
                 QStringLiteral("\r\n\r\nYou should delete \".err\" files periodically\r\n\r\n"),
             forms::vbOKOnly, kFyi);
}

// The a-priori replacements, when the user wants any: per child the
// replacement's file name, or an empty text.
QStringList frmAggSelect::chooseReplacements() {
    const int answer = tellUser(QStringLiteral("Do you wish to replace any children asc files with an asc containing a priori data?"),
                                forms::vbYesNo, QStringLiteral("Replace Children Files?"));
    // Cleared before the answer is looked at, so after a No childStems() does not work with
    // replacements from an earlier question.
    replacements_.clear();
    if (answer != forms::vbYes) return {};
    frmSelChildren window(this, picker->chosenNames(), main_.ctrlBatch->InDirectory());
    forms::showModal(window);
    // The way the window was closed is not checked; whatever replacements it holds are taken over
    // and kept for childStems().
    replacements_ = window.replacements();
    return replacements_;
}

QStringList frmAggSelect::childStems() const {
    QStringList stems;
    // Cuts the last four characters, so each name must end in a dot and a three-letter extension:
    // SALES.ASC has nine, and left(5) gives SALES.
    for (const QString& name : runFiles(picker->chosenNames(), replacements_)) stems << name.left(name.size() - 4);
    return stems;
}

void frmAggSelect::cmdCancel_Click() {
    picker->clear();
    end({});
}

// Closing the window by its frame does not pass through end(), so the switch files are removed
// here as well.
void frmAggSelect::closeEvent(QCloseEvent* event) {
    removeRunSwitches(appFolder(), GroupRun::Aggregation);
    event->accept();
}
