/*
 * Runs the series generator over the files the user picks and gathers the results into one
 * message. Next first makes sure a file is chosen and that leaving univariate files out is
 * accepted, then calls GenerateSeries for each chosen file with the wizard's selections and manual
 * entry. Texts from the generator's message files go into the report for failed runs or into the
 * notes for successful ones. Files that were written are passed to the adjusted-files dialog,
 * which later decides between them and their backups. The wizard and that dialog are held by
 * reference and must outlive this one.
 */
#include "batch/addseries/frmSelAdjSeries.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/addseries/frmAdjSeries.h"
#include "batch/addseries/frmWizard2.h"
#include "batch/addseries/picker_parts.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/generator/generate_series.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

frmSelAdjSeries::frmSelAdjSeries(QWidget* owner, frmWizard2& wizard, frmAdjSeries& adjusted, const QString& inputPath)
    : QDialog(owner), wizard_(wizard), adjusted_(adjusted), inputPath_(inputPath) {
    setObjectName(QStringLiteral("frmSelAdjSeries"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid);
    layout->addLayout(grid);
    Label1->setText(QStringLiteral("Select which files you'd like to adjust.  To select more than one, hold down Ctrl while clicking."));
    addCancelNext(*this, cmdCancel, cmdNext);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll);
    picker->setParent(this);
    connect(cmdNext, &QPushButton::clicked, this, &frmSelAdjSeries::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

// Quotes are dropped and fields trimmed: the line a,"b, c" becomes a, two line breaks, b, c and
// two more line breaks. A file that cannot be opened gives an empty text.
QString messageFileReport(const QString& path) {
    QFile file(sys::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString field;
        // Declared inside the loop, so an unclosed quote ends with its line and cannot swallow the
        // commas of the next one.
        bool quoted = false;
        const auto flush = [&] {
            text += field.trimmed() + QStringLiteral("\r\n\r\n");
            field.clear();
        };
        for (QChar c : line.trimmed()) {
            if (c == QLatin1Char('"')) quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted) flush();
            else field += c;
        }
        // No comma follows the last field, so it has to be flushed here.
        flush();
    }
    return text;
}

bool frmSelAdjSeries::kindsMayDiffer() {
    // Generated series make a file causal, and a run refuses the files of
    // the other kind than its first: univariate files left out would be refused.
    QStringList univariate;
    // The roster holds the files not chosen, which are the ones that would stay as they are.
    for (const QString& entry : picker->rosterNames()) {
        const batchrun::HeaderValues header = batchrun::firstHeader(batchrun::readAscLines(sys::resolvePath(inputPath_ + entry.trimmed())));
        // A first header property of 1 marks the file as univariate.
        if (header.dataProp[0] == 1) univariate << entry.trimmed();
    }
    // With no univariate file left out there is nothing to ask.
    if (univariate.isEmpty()) return true;
    return tellUser(QStringLiteral("The series are added to the chosen file(s) only, which makes them causal. These file(s) "
                                   "stay univariate, and a run of the project will refuse the files of the other kind than "
                                   "its first:\r\n\r\n") +
                        univariate.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nAdjust only the chosen file(s)?"),
                    forms::vbYesNo) == forms::vbYes;
}

void frmSelAdjSeries::cmdNext_Click() {
    // A question still pending about files an earlier run rewrote stays.
    clSeriesProperties& properties = vxmain().objSeriesProperties();
    const QStringList chosen = picker->chosenNames();
    if (chosen.isEmpty()) {
        tellUser(noFilesChosenText(), forms::vbOKOnly);
        return;
    }
    // Asked before the first file is touched; answering No returns to the picker with nothing
    // changed.
    if (!kindsMayDiffer()) return;
    report = QStringLiteral("The following ASC file(s) were partially or totally unadjusted for the reason(s) indicated.\r\n\r\n");
    QString notes;  // what complete files' runs noted, such as a renamed output series
    bool incomplete = false, rewritten = false;
    // Read once before the loop, so every chosen file is given the same manual entry.
    const vxgen::ManualEntry manual = wizard_.manualEntry();
    for (const QString& entry : chosen) {
        const QString name = entry.trimmed();
        const vxgen::GenerateResult result = wizard_.clsSelections.GenerateSeries(
            sys::resolvePath(inputPath_ + name), sys::resolvePath(wizard_.sSelectionsFile), manual);
        if (!result.selectionsMessage.isEmpty()) tellUser(result.selectionsMessage, forms::vbOKOnly);
        // An error is reported at once and the loop goes on, so one bad file does not keep the
        // others from being adjusted.
        if (result.error) {
            vxmain().setContext(QStringLiteral("clsGenerateSeries"), QStringLiteral("GenerateSeries"));
            reportError(*result.error);
        }
        if (!result.success) {
            report += messageFileReport(result.messageFile) + QStringLiteral("\r\n");
            incomplete = true;
        } else if (!result.lines.isEmpty()) {
            // A successful run adds to the notes only when it left lines; these are shown below
            // the outcome and do not count as incomplete.
            notes += messageFileReport(result.messageFile);
        }
        // A file rewritten in part is listed too: only its backup holds the original.
        if (result.written) {
            adjusted_.addAdjusted(name);
            rewritten = true;
        }
        // Deleted last, because messageFileReport has to read it first.
        QFile::remove(result.messageFile);
    }
    const QString outcome = incomplete ? QStringLiteral("FYI! ") + report
                                       : QStringLiteral("FYI!  All ASC file(s) were successfully adjusted.");
    tellUser(notes.isEmpty() ? outcome : outcome + QStringLiteral("\r\n\r\n") + notes, forms::vbOKOnly);
    // Both flags span the whole run: if one file fails unwritten and another is fully adjusted,
    // Dirty is still set.
    if (incomplete && rewritten) properties.Dirty = true;
    // Drops the manual history grid once the runs are over, so the next manual entry starts with a
    // new one.
    wizard_.unloadManualHistory();
    accept();
}
