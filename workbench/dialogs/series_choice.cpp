/*
 * Builds the controls the plot windows share and carries entries between their two lists. The
 * widgets are children of the owner, which deletes them; the structs merely hand back pointers.
 * Both moves walk from the last row up and call back after each entry, so the caller can follow
 * the counts as they change.
 */
#include "workbench/dialogs/series_choice.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"

SeriesChoice makeSeriesChoice(QWidget& owner, const QString& countText, const QString& chosenCaption) {
    SeriesChoice c{};
    c.availableLabel = new QLabel(QStringLiteral("Available Series"), &owner);
    twips::place(*c.availableLabel, 405, 240, 1395, 195);  // wide enough for its text in this font
    c.count = new QLineEdit(countText, &owner);
    c.count->setFrame(false);
    c.count->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192)"));
    twips::place(*c.count, 1800, 240, 375, 195);
    c.available = new QListWidget(&owner);
    c.available->setSortingEnabled(true);
    twips::place(*c.available, 230, 480, 2460, 2010);
    c.chosenLabel = new QLabel(chosenCaption, &owner);
    twips::place(*c.chosenLabel, 4470, 240, 2175, 255);
    c.chosen = new QListWidget(&owner);
    // Several chosen entries can be selected at once; the available list is left on Qt's default,
    // a single selection. This list is also unsorted, so new entries go to the end and the leading
    // ones keep their rows.
    c.chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    twips::place(*c.chosen, 4410, 480, 2460, 2010);
    c.select = new QPushButton(QStringLiteral("Select"), &owner);
    twips::place(*c.select, 3045, 945, 1005, 450);
    c.remove = new QPushButton(QStringLiteral("Remove"), &owner);
    twips::place(*c.remove, 3045, 1635, 1005, 450);
    return c;
}

QSize seriesChoiceSize() { return {twips::toPixels(7095), twips::toPixels(4830)}; }

Confirmation makeConfirmation(QWidget& owner) {
    Confirmation c{};
    c.ok = new QPushButton(QStringLiteral("OK"), &owner);
    twips::place(*c.ok, 2280, 4080, 855, 495);
    c.cancel = new QPushButton(QStringLiteral("Cancel"), &owner);
    twips::place(*c.cancel, 3900, 4065, 855, 495);
    return c;
}

void chooseSelected(QListWidget& available, QListWidget& chosen, int most, const QString& limitText,
                    const std::function<void()>& moved) {
    // Counting down keeps the rows still to be visited in place when a taken entry closes its gap.
    for (int i = available.count() - 1; i >= 0; --i) {
        QListWidgetItem* entry = available.item(i);
        if (!entry->isSelected()) continue;
        if (chosen.count() >= most) {
            vxmain().objMsgBox().Display(limitText + QStringLiteral("\r\r"), forms::vbOKOnly,
                                         QStringLiteral("Option Information"));
            entry->setSelected(false);
            break;
        }
        chosen.addItem(entry->text());
        // takeItem gives up ownership, so the item has to be deleted here; its text was added to
        // the other list first.
        delete available.takeItem(i);
        moved();
    }
}

void returnSelected(QListWidget& chosen, QListWidget& available, int fixed, const std::function<void()>& moved) {
    // With `fixed` 1 and four entries, rows 3, 2 and 1 are looked at; row 0 stays even when
    // selected.
    for (int i = chosen.count() - 1; i >= fixed; --i) {
        QListWidgetItem* entry = chosen.item(i);
        if (!entry->isSelected()) continue;
        available.addItem(entry->text());
        delete chosen.takeItem(i);
        moved();
    }
}
