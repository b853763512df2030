/*
 * Has the user pick exactly one file, checks its seasonality and opens the wizard on it. Add and
 * Remove move items between the two lists directly, without a DualListPicker, because the chosen
 * list may hold no more than one entry. The global bExit flag carries a cancel or refusal outward,
 * and after the wizard returns it also decides whether this dialog ends as accepted or rejected.
 */
#include "batch/addseries/frmSelectSeries.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/addseries/frmWizard2.h"
#include "batch/addseries/picker_parts.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

namespace {

const QString kNoFile = QStringLiteral(
    "FYI!  No files listed in the \"Chosen\" column!  Highlight a file name listed under \"Available\" and click \"Add\" "
    "to add file before continuing.");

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
    // Moving all files at once makes no sense where only one may be chosen.
    chkAddAll->hide();
    chkRemoveAll->hide();
    makePickerList(*lstRoster);
    makePickerList(*lstChosen);
    // Has to run before the connections below, which use cmdCancel and cmdNext.
    addCancelNext(*this, cmdCancel, cmdNext);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSelectSeries::cmdAdd_Click);
    connect(lstRoster, &QListWidget::itemDoubleClicked, this, &frmSelectSeries::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelectSeries::cmdRemove_Click);
    connect(lstChosen, &QListWidget::itemDoubleClicked, this, &frmSelectSeries::cmdRemove_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSelectSeries::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectSeries::cmdCancel_Click);
    resize(640, 420);
}

void frmSelectSeries::cmdAdd_Click() {
    // Keeps the chosen list at one entry at most; cmdRemove_Click and cmdNext_Click rely on this
    // by looking at item 0 only.
    if (lstChosen->count() > 0) {
        tellUser(QStringLiteral("FYI!  You may only select one ASC file. If you want to change the selected file, you must "
                                "first delete it from the chosen list."),
                 forms::vbOKOnly);
        return;
    }
    for (int i = 0; i < lstRoster->count(); ++i)
        if (lstRoster->item(i)->isSelected()) {
            // takeItem gives up ownership and addItem takes it over, so the item is moved, not
            // copied. The loop must end here, as the rows after it have shifted; with several
            // files selected only the topmost moves.
            lstChosen->addItem(lstRoster->takeItem(i));
            return;
        }
}

void frmSelectSeries::cmdRemove_Click() {
    // The count is tested first because item(0) is null on an empty list. An entry that is not
    // selected stays where it is.
    if (lstChosen->count() > 0 && lstChosen->item(0)->isSelected()) lstRoster->addItem(lstChosen->takeItem(0));
}

void frmSelectSeries::cmdNext_Click() {
    if (lstChosen->count() == 0) {
        tellUser(kNoFile, forms::vbOKOnly);
        return;
    }
    const QString file = inputPath_ + lstChosen->item(0)->text().trimmed();
    const QStringList lines = batchrun::readAscLines(sys::resolvePath(file));
    // The seasonality is the fifth line of the file. A file with fewer lines gives an empty text,
    // which the list below refuses. The comparison is textual, so "12" passes and "12.0" does not.
    const QString seasonality = lines.size() > 4 ? lines[4].trimmed() : QString();
    if (!QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("12"),
                     QStringLiteral("52")}
             .contains(seasonality)) {
        tellUser(QStringLiteral("Generated series can only be created for datasets that have a seasonality of 1, 4, 5, 7, "
                                "12, or 52.\r\n"),
                 forms::vbOKOnly, QStringLiteral("FYI"));
        // Back to the roster, since cmdAdd_Click accepts another file only while the chosen list
        // is empty.
        lstRoster->addItem(lstChosen->takeItem(0));
        vxmain().bExit = true;
        return;
    }
    // Hidden first so that the wizard does not stand on top of this picker.
    hide();
    wizard_.showFor(file, inputPath_);
    // bExit is read after showFor has returned, so an exit flagged by then turns the result into
    // Rejected.
    done(vxmain().bExit ? QDialog::Rejected : QDialog::Accepted);
}

void frmSelectSeries::cmdCancel_Click() {
    vxmain().bExit = true;
    done(QDialog::Rejected);
}
