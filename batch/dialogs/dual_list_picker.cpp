#include "batch/dialogs/dual_list_picker.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Sorted ascending without regard to case.
class PickerItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

QStringList namesOf(const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i) names << list.item(i)->text();
    return names;
}

}  // namespace

void makePickerList(QListWidget& list) {
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setSortingEnabled(true);
}

DualListPicker::DualListPicker(QListWidget& roster, QListWidget& chosen, QPushButton& add, QPushButton& remove,
                               QCheckBox& addAll, QCheckBox& removeAll, QLineEdit* rosterCount, QLineEdit* chosenCount)
    : QObject(&roster),
      roster_(roster),
      chosen_(chosen),
      add_(add),
      remove_(remove),
      addAll_(addAll),
      removeAll_(removeAll),
      rosterCount_(rosterCount),
      chosenCount_(chosenCount) {
    makePickerList(roster);
    makePickerList(chosen);
    connect(&add, &QPushButton::clicked, this, &DualListPicker::moveToChosen);
    connect(&remove, &QPushButton::clicked, this, &DualListPicker::moveToRoster);
    connect(&roster, &QListWidget::itemDoubleClicked, this, &DualListPicker::moveToChosen);
    connect(&chosen, &QListWidget::itemDoubleClicked, this, &DualListPicker::moveToRoster);
    connect(&addAll, &QCheckBox::toggled, this, [this](bool on) { selectAll(roster_, on); });
    connect(&removeAll, &QCheckBox::toggled, this, [this](bool on) { selectAll(chosen_, on); });
    roster.installEventFilter(this);
    chosen.installEventFilter(this);
    if (rosterCount) rosterCount->setText(QStringLiteral(" "));
    if (chosenCount) chosenCount->setText(QStringLiteral(" "));
}

void DualListPicker::addToRoster(const QString& name) {
    roster_.addItem(new PickerItem(name));
    showCounts();
}

void DualListPicker::addToChosen(const QString& name) {
    chosen_.addItem(new PickerItem(name));
    showCounts();
}

void DualListPicker::dropFromRoster(const QString& name) {
    for (int i = 0; i < roster_.count(); ++i)
        if (roster_.item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            delete roster_.takeItem(i);
            break;
        }
    showCounts();
}

void DualListPicker::clear() {
    roster_.clear();
    chosen_.clear();
    showCounts();
}

void DualListPicker::restart(const QStringList& names) {
    clear();
    for (const QString& name : names) addToRoster(name);
    add_.setEnabled(true);
    remove_.setEnabled(false);
    addAll_.setChecked(false);
    addAll_.setEnabled(true);
    removeAll_.setChecked(false);
    removeAll_.setEnabled(false);
}

QStringList DualListPicker::rosterNames() const { return namesOf(roster_); }
QStringList DualListPicker::chosenNames() const { return namesOf(chosen_); }

void DualListPicker::moveToChosen() { move(roster_, chosen_); }
void DualListPicker::moveToRoster() { move(chosen_, roster_); }

void DualListPicker::limitChosen(int limit, std::function<void()> full) {
    limit_ = limit;
    full_ = std::move(full);
    chosen_.setSortingEnabled(false);
}

void DualListPicker::move(QListWidget& source, QListWidget& target) {
    const bool forward = &source == &roster_;
    for (int i = 0; i < source.count();) {
        if (forward && limit_ > 0 && chosen_.count() >= limit_) {
            if (full_) full_();
            return;
        }
        if (!source.item(i)->isSelected()) {
            ++i;
            continue;
        }
        const QString name = source.item(i)->text();
        delete source.takeItem(i);
        target.addItem(new PickerItem(name));
        showCounts();
    }
    QCheckBox& sourceAll = forward ? addAll_ : removeAll_;
    QCheckBox& targetAll = forward ? removeAll_ : addAll_;
    if (source.count() == 0) {
        sourceAll.setChecked(false);
        sourceAll.setEnabled(false);
        (forward ? add_ : remove_).setEnabled(false);
        (forward ? remove_ : add_).setEnabled(true);
    }
    if (!targetAll.isEnabled()) targetAll.setEnabled(true);
}

void DualListPicker::selectAll(QListWidget& list, bool checked) {
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(checked);
    const bool fromRoster = &list == &roster_;
    add_.setEnabled(fromRoster);
    remove_.setEnabled(!fromRoster);
}

bool DualListPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == &roster_ || watched == &chosen_)) {
        const bool fromRoster = watched == &roster_;
        add_.setEnabled(fromRoster);
        remove_.setEnabled(!fromRoster);
        (fromRoster ? addAll_ : removeAll_).setChecked(false);
    }
    return QObject::eventFilter(watched, event);
}

void DualListPicker::showCounts() {
    if (rosterCount_) rosterCount_->setText(QString::number(roster_.count()));
    if (chosenCount_) chosenCount_->setText(QString::number(chosen_.count()));
}
