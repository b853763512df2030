// The graph control's property dialog: what a person may change of a graph
// (its titles, and each set's colour and dashes) and the PropertiesSet
// signal that tells the owner the settings changed.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>
#include <vector>

#include "platform/chart/GraphControl.h"
#include "platform/forms/input_box.h"
#include "platform/forms/modal.h"

void GraphControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    connect(menu.addAction(tr("Properties...")), &QAction::triggered, this, &GraphControl::showProperties);
    // Limiting the periods is offered only where points follow one another and there is more than
    // one.
    if (!scatter_ && points_ > 1) {
        menu.addSeparator();
        connect(menu.addAction(tr("Show Last Periods...")), &QAction::triggered, this, &GraphControl::askShownPeriods);
        QAction* all = menu.addAction(tr("Show All Periods"));
        all->setEnabled(shownPeriods_ > 0);
        connect(all, &QAction::triggered, this, [this] { setShownPeriods(0); });
    }
    menu.exec(event->globalPos());
}

void GraphControl::askShownPeriods() {
    // With no limit set, 500 points suggest 120 and 48 points suggest 48.
    const int suggested = shownPeriods_ > 0 ? shownPeriods_ : std::min(points_, 120);
    const QString answer = forms::InputBox(tr("Number of periods to show, counted back from the last one (0 for all):"),
                                           tr("Show Last Periods"), QString::number(suggested));
    bool number = false;
    const int periods = answer.trimmed().toInt(&number);
    // An answer that is not a whole number, an empty one included, leaves the setting as it is.
    // Zero and negative numbers are passed on as typed.
    if (number) setShownPeriods(periods);
}

// Edits live in the dialog's widgets until it is accepted. The dialog is on the stack and owns the
// widgets, so the pointers collected here hold until the method returns.
void GraphControl::showProperties() {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("GraphProperties"));
    dialog.setWindowTitle(tr("Graph Properties"));
    auto* form = new QFormLayout(&dialog);
    const auto text = [&](const char* name, const QString& label, const QString& value) {
        auto* edit = new QLineEdit(value, &dialog);
        edit->setObjectName(QLatin1String(name));
        form->addRow(label, edit);
        return edit;
    };
    QLineEdit* title = text("title", tr("Graph title"), graphTitle_);
    QLineEdit* bottom = text("bottomTitle", tr("Bottom title"), bottomTitle_);
    QLineEdit* left = text("leftTitle", tr("Left title"), leftTitle_);
    std::vector<QSpinBox*> colours;
    std::vector<QCheckBox*> dashes;
    // Sets are numbered from 1 and the vectors from 0: the widgets of set s are at s - 1, which
    // the loop after the dialog relies on.
    for (int s = 1; s <= NumSets(); ++s) {
        auto* colour = new QSpinBox(&dialog);
        colour->setObjectName(QStringLiteral("colour%1").arg(s));
        colour->setRange(0, 255);
        colour->setValue(ColorData(s));
        auto* dashed = new QCheckBox(tr("Dashed"), &dialog);
        dashed->setObjectName(QStringLiteral("dashed%1").arg(s));
        dashed->setChecked(isDashed(s));
        const QString legend = LegendText(s);
        form->addRow(tr("Set %1 colour").arg(s) + (legend.isEmpty() ? QString() : QStringLiteral(" (") + legend + QLatin1Char(')')),
                     colour);
        form->addRow(QString(), dashed);
        colours.push_back(colour);
        dashes.push_back(dashed);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    // Nothing of the graph has been written before this point, so cancelling needs no undo and
    // sends no signal.
    if (forms::showModal(dialog) != QDialog::Accepted) return;
    graphTitle_ = title->text();
    bottomTitle_ = bottom->text();
    leftTitle_ = left->text();
    // NumSets() is asked again because events run while the dialog is open. The second bound keeps
    // to the rows the dialog was built with: with 3 rows and now 5 sets, only sets 1 to 3 are
    // written; with 2 sets left, the third row is ignored.
    for (int s = 1; s <= NumSets() && s <= static_cast<int>(colours.size()); ++s) {
        sets_[static_cast<std::size_t>(s - 1)].colour = colours[static_cast<std::size_t>(s - 1)]->value();
        sets_[static_cast<std::size_t>(s - 1)].dashed = dashes[static_cast<std::size_t>(s - 1)]->isChecked();
    }
    update();
    // Comes after all the fields are stored, so a directly connected slot reads the new settings.
    // It is sent on every acceptance, even when no value differs.
    emit PropertiesSet();
}
