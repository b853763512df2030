// Step 3, the input-series page of the starting model: the next input
// series shown with its stored block or the default one, the tree of series
// that receive a copy, and the check and storing of a transfer-function
// block.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include "common/controls/UpDown.h"
#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/startmodel/field_text.h"
#include "common/startmodel/transfer_model.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/hourglass.h"
#include "common/wizard/wizard_results.h"

namespace {

const QString kModule = QStringLiteral("frmWizard1");

}  // namespace

// Boxes 3, 5 and 6 are counts that govern other boxes. A count of exactly "0" empties and closes
// its dependents; any other text, an empty one included, opens them.
void frmWizard1::txtInputmod_Change(int n) {
    const auto dependents = [this](int count, std::initializer_list<int> boxes) {
        const bool none = txtInputmod[static_cast<std::size_t>(count)]->text() == QLatin1String("0");
        for (int b : boxes) {
            QLineEdit* f = txtInputmod[static_cast<std::size_t>(b)];
            if (none) f->clear();
            f->setEnabled(!none);
        }
    };
    if (n == 3) dependents(3, {4});
    if (n == 5) dependents(5, {7, 8, 9});
    if (n == 6) dependents(6, {10, 11, 12});
}

void frmWizard1::txtInputmod_LostFocus(int n) {
    QLineEdit* f = txtInputmod[static_cast<std::size_t>(n)];
    if (n == 2) f->setText(wizard::lambdaPattern(f->text()));
    if (n != 3 && n != 5 && n != 6) return;
    // Reduced to whole-number text first, because the test for zero compares characters and not
    // values.
    if (wizard::isNumber(f->text())) f->setText(wizard::wholeNumber(wizard::valueOf(f->text())));
    if (f->text() != QLatin1String("0")) return;
    if (n == 3) txtInputmod[4]->clear();
    if (n == 5)
        for (int b : {7, 8, 9}) txtInputmod[static_cast<std::size_t>(b)]->clear();
}

// Puts one block on the page. Slot 13 is the series name; it is also kept in the results, where
// LoadInputSeriesModelParameters looks it up to find the series that follows.
void frmWizard1::showInputBlock(const std::array<QString, 14>& f) {
    const QString name = f[13];
    lblStep[3]->setText(QStringLiteral("Enter/Edit Model for Input Series ") + name);
    for (std::size_t i = 2; i <= 13; ++i) txtInputmod[i]->setText(f[i]);
    wizardResults().vInputSeriesName = name;
    // Called after the boxes are filled, because the tree reads box 13 to leave out the series on
    // show.
    LoadTreeAndSetScrollbar();
    bringIn(fraInputmod);
    takeOut(fraStartmod);
}

// Moves on to the next input series and shows its stored block if it has one, else a default
// block. The position lives in vSeriesIndex, and do_step_3 resets it when a model is chosen anew.
void frmWizard1::LoadInputSeriesModelParameters() {
    WizardResults& r = wizardResults();
    Hourglass busy;
    // Input blocks count from 1, so an unset index gives 1 for the first input series.
    const int k = vSeriesIndex.value_or(0) + 1;
    const auto readBlock = [&] {
        vSeriesIndex = k;
        vLineIndex = 0;
        showInputBlock(startmodel::transferFromLines(r.vModelLines.block(k)));
        // Applies the zero rule directly, so the dependents of a zero count are closed for this
        // block however its text arrived.
        for (int count : {3, 5, 6})
            if (txtInputmod[static_cast<std::size_t>(count)]->text() == QLatin1String("0")) txtInputmod_Change(count);
        // Holiday and calendar series are shown, and stepped over, unchanged;
        // the batch program locks none.
        const bool locked = !grid_.batchProgram && startmodel::lockedSeries(txtInputmod[13]->text());
        for (std::size_t i = 2; i <= 13; ++i) txtInputmod[i]->setReadOnly(locked);
        for (UpDown* u : {upInputDOP, udInputDenominators, udInputNumerators}) u->setEnabled(!locked);
    };
    // A stored model brings its own blocks, so neither the grid's names nor the defaults are used.
    if (!r.sPendingFile.isEmpty()) return readBlock();
    // Rebuilt on each call from the visible columns, so a column hidden or shown in the meantime
    // changes which series comes next.
    r.sInputSeriesNames.clear();
    for (qsizetype c = 0; c < grid_.inputNames.size() && c < std::ssize(grid_.inputHidden); ++c)
        if (!grid_.inputHidden[static_cast<std::size_t>(c)]) r.sInputSeriesNames << grid_.inputNames[c].trimmed();
    QString name;
    if (r.vInputSeriesName.isEmpty()) {
        name = r.sInputSeriesNames.value(0);
    } else {
        const qsizetype at = r.sInputSeriesNames.indexOf(r.vInputSeriesName);
        // With A, B and C visible and B shown last, the answer is C; after C the lookup runs past
        // the end and gives an empty name. A name no longer in the list is kept as it is.
        name = at < 0 ? r.vInputSeriesName : r.sInputSeriesNames.value(at + 1);
    }
    // A block the user has already saved, or received as a copy, takes precedence over the
    // default.
    if (r.bBlockStored[static_cast<std::size_t>(k)]) return readBlock();
    vSeriesIndex = k;
    // No further series: the grid's visible columns and the model disagree.
    if (name.isEmpty()) return;
    // Lifts the lock that a series shown before may have left on the boxes and buttons.
    for (std::size_t i = 2; i <= 13; ++i) txtInputmod[i]->setReadOnly(false);
    for (UpDown* u : {upInputDOP, udInputDenominators, udInputNumerators}) u->setEnabled(true);
    showInputBlock(startmodel::defaultTransfer(name));
}

void frmWizard1::LoadTreeAndSetScrollbar() {
    const WizardResults& r = wizardResults();
    const int left = fraInputmod->width() * 3 / 10;
    // Lengths divided by 15 become pixels, so the top margin of 120 is 8 pixels.
    Picture1->setGeometry(left, 120 / 15, fraInputmod->width() - left - 20, fraInputmod->height() - 150 / 15);
    Picture2->move(0, 0);
    VScroll1->setGeometry(Picture1->x() + Picture1->width(), 120 / 15, 16, fraInputmod->height() - 150 / 15);
    VScroll1->setMaximum(static_cast<int>(std::lround(0.4 * Picture2->height() * 15)));
    VScroll1->setSingleStep(50);
    VScroll1->setPageStep(500);
    VScroll1->setValue(0);
    Treeview4->setEnabled(true);
    Treeview4->clear();
    const int n = modelSeries();
    // The count includes the output series, so two or fewer leave no other input series to copy
    // to.
    if (n <= 2) {
        Treeview4->setEnabled(false);
        return;
    }
    auto* root = new QTreeWidgetItem(Treeview4, {QStringLiteral("Copy Parameters To:  ")});
    root->setData(0, Qt::UserRole, QStringLiteral("IS"));
    root->setCheckState(0, Qt::Unchecked);
    const QString shown = txtInputmod[13]->text().trimmed();
    // The batch program's tree holds the series on show too, keyed by name.
    const auto add = [&](const QString& name, int key) {
        if (!grid_.batchProgram && name.trimmed() == shown) return;
        auto* node = new QTreeWidgetItem(root, {name.trimmed()});
        node->setData(0, Qt::UserRole, grid_.batchProgram ? name.trimmed() : QStringLiteral("I%1").arg(key));
        node->setCheckState(0, Qt::Unchecked);
    };
    if (!r.sPendingFile.isEmpty()) {
        for (int b = 1; b < n; ++b) add(r.vModelLines.at(b, 0), b + 1);
    } else {
        const int series = vxmain().objSeriesProperties().NumberOfSeries();
        // With 4 series s runs from 0 to 2, one entry for each of the three input series.
        for (int s = 0; s <= series - 2; ++s) add(r.sInputSeriesNames.value(s), s + 1);
    }
    root->setExpanded(false);
}

// Checks the block on show, stores it at the current position, and copies it to the ticked series
// when the root of the tree is ticked too.
void frmWizard1::ValidateInputmodAndSave() {
    MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    m.setContext(kModule, QStringLiteral("ValidateInputmodAndSave"));
    Hourglass busy;
    m.bExit = false;
    startmodel::TransferFields f;
    for (std::size_t i = 2; i <= 13; ++i) f[i] = txtInputmod[i]->text();
    startmodel::BlockTerms terms;
    // The check also fills terms, from which the lines are built; a refusal returns before
    // anything is stored.
    if (const auto refusal = startmodel::checkTransfer(f, terms)) return refuseOn(txtInputmod, *refusal);
    const int k = vSeriesIndex.value_or(0);
    QStringList block = startmodel::transferLines(f[13], terms);
    r.vModelLines.setBlock(k, block);
    // Makes a later visit read this block instead of the default one.
    r.bBlockStored[static_cast<std::size_t>(k)] = true;
    vLineIndex = 0;
    QTreeWidgetItem* root = Treeview4->topLevelItem(0);
    const int n = modelSeries();
    if (n <= 2 || !root || root->checkState(0) != Qt::Checked) return;
    // A target is found by name: among the grid's series for a new model,
    // among the model's own blocks for a stored one (the engine takes the
    // blocks by position).
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem* node = root->child(i);
        if (node->checkState(0) != Qt::Checked) continue;
        const QString name = node->text(0).trimmed();
        int target = 0;
        // Stops at the first match and counts blocks from 1: with names A, B and C, a node C is
        // found at j = 2 and gives target 3. Zero stands for not found.
        for (int j = 0; j < n - 1 && !target; ++j) {
            const QString candidate = r.sPendingFile.isEmpty() ? r.sInputSeriesNames.value(j) : r.vModelLines.at(j + 1, 0);
            if (candidate.trimmed() == name) target = j + 1;
        }
        // Keeps the position inside the slots that can be stored; a name without a match is passed
        // over silently.
        if (!target || target >= startmodel::kSlots) continue;
        // The first line of a block is the series name, so replacing it alone makes the same terms
        // serve another series.
        block[0] = name;
        r.vModelLines.setBlock(target, block);
        r.bBlockStored[static_cast<std::size_t>(target)] = true;
    }
}
