#include "batch/addseries/frmSelectSeries.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/addseries/frmAdjSeries.h"
#include "batch/addseries/frmWizard2.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/generator/generate_series.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

namespace {

const QString kNoFile = QStringLiteral(
    "FYI!  No files listed in the \"Chosen\" column!  Highlight a file name listed under \"Available\" and click \"Add\" "
    "to add file before continuing.");
const QString kNoFiles = QStringLiteral(
    "FYI!  No files listed in the \"Chosen\" column!  Highlight file names listed under \"Available\" and click \"Add\" "
    "to add files before continuing.");

void bottomButtons(QDialog& owner, QPushButton*& cancel, QPushButton*& next) {
    auto* row = new QHBoxLayout;
    cancel = new QPushButton(QStringLiteral("Cancel"), &owner);
    next = new QPushButton(QStringLiteral("Next"), &owner);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(next);
    static_cast<QVBoxLayout*>(owner.layout())->addLayout(row);
}

}  // namespace

frmSelectSeries::frmSelectSeries(QWidget* owner, frmWizard2& wizard, const QString& inputPath)
    : QDialog(owner), wizard_(wizard), inputPath_(inputPath) {
    setObjectName(QStringLiteral("frmSelectSeries"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid);
    layout->addLayout(grid);
    Label1->setText(QStringLiteral("You must select one of the ASC files in order for the program to get the required properties"));
    chkAddAll->hide();
    chkRemoveAll->hide();
    makePickerList(*lstRoster);
    makePickerList(*lstChosen);
    bottomButtons(*this, cmdCancel, cmdNext);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSelectSeries::cmdAdd_Click);
    connect(lstRoster, &QListWidget::itemDoubleClicked, this, &frmSelectSeries::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelectSeries::cmdRemove_Click);
    connect(lstChosen, &QListWidget::itemDoubleClicked, this, &frmSelectSeries::cmdRemove_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSelectSeries::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectSeries::cmdCancel_Click);
    resize(640, 420);
}

void frmSelectSeries::cmdAdd_Click() {
    if (lstChosen->count() > 0) {
        tellUser(QStringLiteral("FYI!  You may only select one ASC file. If you want to change the selected file, you must "
                                "first delete it from the chosen list."),
                 forms::vbOKOnly);
        return;
    }
    for (int i = 0; i < lstRoster->count(); ++i)
        if (lstRoster->item(i)->isSelected()) {
            lstChosen->addItem(lstRoster->takeItem(i));
            return;
        }
}

void frmSelectSeries::cmdRemove_Click() {
    if (lstChosen->count() > 0 && lstChosen->item(0)->isSelected()) lstRoster->addItem(lstChosen->takeItem(0));
}

void frmSelectSeries::cmdNext_Click() {
    if (lstChosen->count() == 0) {
        tellUser(kNoFile, forms::vbOKOnly);
        return;
    }
    const QString file = inputPath_ + lstChosen->item(0)->text().trimmed();
    const QStringList lines = batchrun::readAscLines(sys::resolvePath(file));
    const QString seasonality = lines.size() > 4 ? lines[4].trimmed() : QString();
    if (!QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("12"),
                     QStringLiteral("52")}
             .contains(seasonality)) {
        tellUser(QStringLiteral("Generated series can only be created for datasets that have a seasonality of 1, 4, 5, 7, "
                                "12, or 52.\r\n"),
                 forms::vbOKOnly, QStringLiteral("FYI"));
        lstRoster->addItem(lstChosen->takeItem(0));
        vxmain().bExit = true;
        return;
    }
    hide();
    wizard_.showFor(file, inputPath_);
    done(vxmain().bExit ? QDialog::Rejected : QDialog::Accepted);
}

void frmSelectSeries::cmdCancel_Click() {
    vxmain().bExit = true;
    done(QDialog::Rejected);
}

frmSelAdjSeries::frmSelAdjSeries(QWidget* owner, frmWizard2& wizard, frmAdjSeries& adjusted, const QString& inputPath)
    : QDialog(owner), wizard_(wizard), adjusted_(adjusted), inputPath_(inputPath) {
    setObjectName(QStringLiteral("frmSelAdjSeries"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    static_cast<PickerControls&>(*this) = makePickerControls(*this, *grid);
    layout->addLayout(grid);
    Label1->setText(QStringLiteral("Select which files you'd like to adjust.  To select more than one, hold down Ctrl while clicking."));
    bottomButtons(*this, cmdCancel, cmdNext);
    picker = new DualListPicker(*lstRoster, *lstChosen, *cmdAdd, *cmdRemove, *chkAddAll, *chkRemoveAll);
    picker->setParent(this);
    connect(cmdNext, &QPushButton::clicked, this, &frmSelAdjSeries::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

QString messageFileReport(const QString& path) {
    QFile file(sys::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString text;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString field;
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
        flush();
    }
    return text;
}

void frmSelAdjSeries::cmdNext_Click() {
    // A question still pending about files an earlier run rewrote stays.
    clSeriesProperties& properties = vxmain().objSeriesProperties();
    const QStringList chosen = picker->chosenNames();
    if (chosen.isEmpty()) {
        tellUser(kNoFiles, forms::vbOKOnly);
        return;
    }
    report = QStringLiteral("The following ASC file(s) were partially or totally unadjusted for the reason(s) indicated.\r\n\r\n");
    QString notes;  // what complete files' runs noted, such as a renamed output series
    bool incomplete = false, rewritten = false;
    const vxgen::ManualEntry manual = wizard_.manualEntry();
    for (const QString& entry : chosen) {
        const QString name = entry.trimmed();
        const vxgen::GenerateResult result = wizard_.clsSelections.GenerateSeries(
            sys::resolvePath(inputPath_ + name), sys::resolvePath(wizard_.sSelectionsFile), manual);
        if (!result.selectionsMessage.isEmpty()) tellUser(result.selectionsMessage, forms::vbOKOnly);
        if (result.error) {
            vxmain().setContext(QStringLiteral("clsGenerateSeries"), QStringLiteral("GenerateSeries"));
            reportError(*result.error);
        }
        if (!result.success) {
            report += messageFileReport(result.messageFile) + QStringLiteral("\r\n");
            incomplete = true;
        } else if (!result.lines.isEmpty()) {
            notes += messageFileReport(result.messageFile);
        }
        // A file rewritten in part is listed too: only its backup holds the original.
        if (result.written) {
            adjusted_.addAdjusted(name);
            rewritten = true;
        }
        QFile::remove(result.messageFile);
    }
    const QString outcome = incomplete ? QStringLiteral("FYI! ") + report
                                       : QStringLiteral("FYI!  All ASC file(s) were successfully adjusted.");
    tellUser(notes.isEmpty() ? outcome : outcome + QStringLiteral("\r\n\r\n") + notes, forms::vbOKOnly);
    if (incomplete && rewritten) properties.Dirty = true;
    wizard_.unloadManualHistory();
    accept();
}
