#include "workbench/dialogs/series_choice.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/controls/twips.h"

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
    c.chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    twips::place(*c.chosen, 4410, 480, 2460, 2010);
    c.select = new QPushButton(QStringLiteral("Select"), &owner);
    twips::place(*c.select, 3045, 945, 1005, 450);
    c.remove = new QPushButton(QStringLiteral("Remove"), &owner);
    twips::place(*c.remove, 3045, 1635, 1005, 450);
    return c;
}
