/*
 * Moves catalogue entries between two sorted lists and then makes the trigger files on disk match
 * the result. Open fills the lists through Form_Load and shows the dialog only if that worked; the
 * buttons and double clicks then shift entries with moveEntries. Nothing on disk changes until OK,
 * when confirmChoice writes or deletes files for the selected list first and the available list
 * second. The list text is the only record of an entry, so it is parsed back into name and type at
 * that point. Failure and Cancel are both reported through vxmain().bExit.
 */
#include "common/foundation/frmSelectFile.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/generated_series.h"
#include "common/foundation/trigger_catalogue.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/input_box.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/sys/file_lookup.h"

namespace {

const QString kWindow = QStringLiteral("frmSelectFile");
// This value switch is special: its content is built by writeSeriesList and not asked from the
// user.
const QString kSeriesList = QStringLiteral("VELXLITE.ZMT");

// Moves the highlighted entries (or all) from one list to the other, walking
// from the last entry so that taking one out does not disturb the walk.
void moveEntries(QListWidget& from, QListWidget& to, bool all) {
    // takeItem hands the item over to the caller and addItem gives it to the other list, so no
    // entry is copied or leaked. The target list sorts itself, so the backward walk does not
    // affect the order shown.
    for (int i = from.count() - 1; i >= 0; --i)
        if (all || from.item(i)->isSelected()) to.addItem(from.takeItem(i));
}

// The trigger file `name` of the application folder, written with one line
// per text (CR LF each); raises the path or file access error on failure.
void writeTriggerFile(const QString& name, const QStringList& lines) {
    // Truncate drops any earlier content, and an empty list of lines leaves a file of zero bytes.
    QFile file(sys::resolvePath(forms::appFile(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    for (const QString& line : lines)
        if (file.write((line + QStringLiteral("\r\n")).toLatin1()) < 0)
            throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

void deleteTriggerFile(const QString& name) {
    const QString path = forms::appFile(name);
    // A file that is already absent counts as deleted; only a failed removal of an existing file
    // throws.
    if (FileExists(path) && sys::removeFile(path) != sys::RemoveResult::Removed)
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

// Headers of series the engine's light model must not take as the user's
// own inputs: the date column, the moving-holiday variables, and every
// generated series.
bool isUserInput(const QString& header) {
    static const QStringList excluded{QStringLiteral("DATE"),
                                      QStringLiteral("MOVE_EASTER"),
                                      QStringLiteral("MOVE_NEWYEARS"),
                                      QStringLiteral("MOVE_STVALENTINES"),
                                      QStringLiteral("MOVE_STPATRICKS"),
                                      QStringLiteral("MOVE_CINCODEMAYO"),
                                      QStringLiteral("MOVE_MOTHERSDAY"),
                                      QStringLiteral("MOVE_MEMORIALDAY"),
                                      QStringLiteral("MOVE_FATHERSDAY"),
                                      QStringLiteral("MOVE_JULY4TH"),
                                      QStringLiteral("MOVE_LABORDAY"),
                                      QStringLiteral("MOVE_HALLOWEEN"),
                                      QStringLiteral("MOVE_VETERANSDAY"),
                                      QStringLiteral("MOVE_PRESIDENTSDAY"),
                                      QStringLiteral("MOVE_MARTINLKING"),
                                      QStringLiteral("MOVE_THANKSGIVING"),
                                      QStringLiteral("MOVE_CHRISTMAS")};
    // Blanks around the header are ignored for the test, but the comparison is case-sensitive. For
    // example " DATE " is excluded and "Date" is not.
    const QString name = header.trimmed();
    return !excluded.contains(name) && !isGeneratedSeriesName(name);
}

}  // namespace

frmSelectFile::frmSelectFile(std::function<QStringList()> inputSeriesHeaders, QWidget* parent)
    : QDialog(parent),
      lblAvailable(new QLabel(QStringLiteral("Available"), this)),
      lblSelected(new QLabel(QStringLiteral("Selected"), this)),
      List1(new QListWidget(this)),
      List2(new QListWidget(this)),
      cmdSelectAll(new QPushButton(QStringLiteral("Select All"), this)),
      cmdSelect(new QPushButton(QStringLiteral("Select>"), this)),
      cmdRemove(new QPushButton(QStringLiteral("<Remove"), this)),
      cmdRemoveAll(new QPushButton(QStringLiteral("Remove All"), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      inputSeriesHeaders_(std::move(inputSeriesHeaders)) {
    setWindowTitle(QStringLiteral("Select File(s) For Processing"));
    for (QListWidget* list : {List1, List2}) {
        // Sorting applies to every insertion, so moved entries fall into text order whichever way
        // they came.
        list->setSortingEnabled(true);
        // Several entries can be highlighted at once, which is why the move routines work on the
        // selection and not on one item.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setMinimumSize(220, 260);
        // An entry carries its type digit far to the right, out of sight.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without this, an ellipsis would mark the cut-off end of each entry and show that more
        // text follows.
        list->setTextElideMode(Qt::ElideNone);
    }

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSelectAll, cmdSelect, cmdRemove, cmdRemoveAll}) buttons->addWidget(b);
    buttons->addSpacing(24);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblAvailable, 0, 0);
    layout->addWidget(lblSelected, 0, 2);
    layout->addWidget(List1, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(List2, 1, 2);

    connect(cmdSelectAll, &QPushButton::clicked, this, &frmSelectFile::cmdSelectAll_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmSelectFile::cmdSelect_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelectFile::cmdRemove_Click);
    connect(cmdRemoveAll, &QPushButton::clicked, this, &frmSelectFile::cmdRemoveAll_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectFile::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectFile::cmdCancel_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmSelectFile::List1_DblClick);
    connect(List2, &QListWidget::itemDoubleClicked, this, &frmSelectFile::List2_DblClick);
}

void frmSelectFile::Open(std::function<QStringList()> inputSeriesHeaders, QWidget* parent) {
    if (!FileExists(triggerCatalogueFile())) return;
    frmSelectFile dialog(std::move(inputSeriesHeaders), parent);
    dialog.Form_Load();
    // Form_Load sets bExit on failure and clears it on success, so a value left from an earlier
    // dialog does not block this one.
    if (!vxmain().bExit) forms::showModal(dialog);
}

void frmSelectFile::Form_Load() {
    MainModule& m = vxmain();
    m.setContext(kWindow, QStringLiteral("Form_Load"));
    // Nothing is selected yet, so there is nothing to take back.
    cmdRemove->setEnabled(false);
    cmdRemoveAll->setEnabled(false);
    const QString catalogue = triggerCatalogueFile();
    if (FileExists(catalogue)) {
        List1->clear();
        List2->clear();
        try {
            for (const TriggerEntry& entry : readTriggerCatalogue(sys::resolvePath(catalogue)))
                List1->addItem(triggerListEntry(entry));
        } catch (const forms::RuntimeError& e) {
            // The error is reported here and not passed on; Open learns of it from bExit and skips
            // showing the dialog.
            ReportError(e);
            m.bExit = true;
            reject();
            return;
        }
    }
    m.bExit = false;
}

void frmSelectFile::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The window is centred again after each size change, except when minimised or maximised,
    // where the window system decides the place.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) forms::centreOnScreen(*this);
}

void frmSelectFile::cmdSelectAll_Click() {
    // No check for an empty list is made: with no entries the move does nothing.
    moveEntries(*List1, *List2, true);
    cmdRemove->setEnabled(true);
    cmdRemoveAll->setEnabled(true);
}

void frmSelectFile::cmdSelect_Click() {
    vxmain().setContext(kWindow, QStringLiteral("cmdSelect_Click"));
    if (List1->selectedItems().isEmpty()) {
        cMsgBox& box = vxmain().objMsgBox();
        // The message box belongs to vxmain() and may keep the buttons of an earlier use, so they
        // are set before each display.
        box.Buttons = forms::vbOKOnly;
        box.Display(QStringLiteral("Select a file before taking an action."), 0, QStringLiteral("Option Error"));
        return;
    }
    moveEntries(*List1, *List2, false);
    cmdRemove->setEnabled(true);
    cmdRemoveAll->setEnabled(true);
}

// The clicked item that the signal carries is not used; what moves is whatever is highlighted in
// the list.
void frmSelectFile::List1_DblClick() {
    moveEntries(*List1, *List2, false);
    cmdRemove->setEnabled(true);
}

void frmSelectFile::cmdRemove_Click() {
    moveEntries(*List2, *List1, false);
    // The buttons go off only once the last entry has left, since a partial removal still leaves
    // something to take back.
    if (List2->count() == 0) {
        cmdRemove->setEnabled(false);
        cmdRemoveAll->setEnabled(false);
    }
}

void frmSelectFile::List2_DblClick() {
    moveEntries(*List2, *List1, false);
    if (List2->count() == 0) cmdRemove->setEnabled(false);
}

void frmSelectFile::cmdRemoveAll_Click() {
    moveEntries(*List2, *List1, true);
    cmdRemove->setEnabled(false);
    cmdRemoveAll->setEnabled(false);
}

void frmSelectFile::cmdOK_Click() {
    MainModule& m = vxmain();
    m.setContext(kWindow, QStringLiteral("cmdOK_Click"));
    // An empty selection is refused before hide(), so the user stays in the dialog and can choose
    // again.
    if (List2->count() == 0) {
        cMsgBox& box = m.objMsgBox();
        box.Buttons = forms::vbOKOnly;
        box.Display(QStringLiteral("You must select a series before processing can continue."), 0,
                    QStringLiteral("FYI"));
        return;
    }
    // The window goes out of sight before confirmChoice, which may put up input boxes of its own.
    hide();
    try {
        confirmChoice();
    } catch (const forms::RuntimeError& e) {
        // A trigger file that cannot be written or deleted.
        ReportError(e);
        // Files already written or deleted before the error stay as they are; the flag and the
        // rejected result only tell the caller that the run of changes stopped early.
        m.bExit = true;
        reject();
        return;
    }
    accept();
}

// Applies the choice in two passes. Entries are taken from the last to the first, so with value
// switches A, B and C selected the user is asked for C, then B, then A. An error from a file
// operation leaves the loops at once and is handled by cmdOK_Click.
void frmSelectFile::confirmChoice() {
    for (int i = List2->count() - 1; i >= 0; --i) {
        const TriggerEntry entry = triggerFromListEntry(List2->item(i)->text());
        if (entry.type == TRIGGER_PRESENCE) {
            // For a presence switch the file's existence is what is set up here, so an existing
            // file keeps its content. A new one holds the type number as its single line.
            if (!FileExists(forms::appFile(entry.name))) writeTriggerFile(entry.name, {QString::number(entry.type)});
        } else if (entry.type == TRIGGER_VALUE) {
            // The old file goes before the question is asked, so an empty answer leaves the switch
            // off and not at its former value.
            deleteTriggerFile(entry.name);
            if (entry.name == kSeriesList) {
                writeSeriesList();
                // The series list is complete at this point; going on would ask the user for a
                // value and overwrite it.
                continue;
            }
            const ValuePrompt p = valuePromptOf(entry.name);
            const QString answer = forms::InputBox(p.prompt, p.title, p.preset);
            if (!answer.isEmpty()) writeTriggerFile(entry.name, {answer});
        }
    }
    // Only switches are removed: entries of other types name files that the
    // dialog never writes.
    for (int i = List1->count() - 1; i >= 0; --i) {
        const TriggerEntry entry = triggerFromListEntry(List1->item(i)->text());
        if (entry.type == TRIGGER_PRESENCE || entry.type == TRIGGER_VALUE) deleteTriggerFile(entry.name);
    }
}

// Writes one header per line for the user's own input series. With DATE, SALES, PRICE and
// M_CHRISTMAS as headers, only SALES and PRICE are written. The file is created in every case,
// even when it has no lines.
void frmSelectFile::writeSeriesList() {
    QStringList lines;
    // With one series or none the headers are not asked for and the file stays empty.
    if (vxmain().objSeriesProperties().NumberOfSeries() > 1) {
        // An unset callback counts as no headers, since calling an empty std::function would
        // throw.
        for (const QString& header : inputSeriesHeaders_ ? inputSeriesHeaders_() : QStringList())
            if (isUserInput(header)) lines << header;
        // This tells "several series but no user input among them" apart from the empty file of
        // the single-series case.
        if (lines.isEmpty()) lines << QStringLiteral("EMPTY");
    }
    writeTriggerFile(kSeriesList, lines);
}

void frmSelectFile::cmdCancel_Click() {
    // Cancel sets the same flag as a failure, so a reader of bExit cannot tell the two apart. No
    // trigger file has been touched by then.
    vxmain().bExit = true;
    reject();
}
