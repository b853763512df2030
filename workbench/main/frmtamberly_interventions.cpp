// The interventions frame: pulses of the last run's final model turned into
// user-defined input series, one per pulse or one for all chosen pulses.
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "workbench/controls/list_moves.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/frmUserDefSeries.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

#include <QLineEdit>

namespace {

// The pulse's period: the text between the first blank and the next one.
int pulsePeriod(const QString& item) { return item.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty).toInt(); }

// Used for the refusals in cmd3_Click, each of which returns before a dialog opens or a list
// changes.
void processError(const QString& text) { forms::MsgBox(text, forms::vbOKOnly, QStringLiteral("Process Error")); }

}  // namespace

// A pulse sits either in lstOne, still available, or in lstTwo, chosen. cmd2 moves pulses back, so
// it comes on as soon as something has been chosen.
void frmtamberly::cmd1_Click() {
    if (!moveHighlighted(*lstOne, *lstTwo)) {
        forms::MsgBox(QStringLiteral("You must highlight one of the available detected interventions before you press "
                                     "the \"Select\" button!"),
                      forms::vbOKOnly, QStringLiteral("Option Error"));
        return;
    }
    cmd2->setEnabled(true);
}

void frmtamberly::cmd2_Click() {
    moveHighlighted(*lstTwo, *lstOne);
    // Combining takes two pulses, returning takes one. With three chosen and two sent back, one is
    // left: cmd5 goes off and cmd2 stays on.
    if (lstTwo->count() <= 1) cmd5->setEnabled(false);
    if (lstTwo->count() == 0) cmd2->setEnabled(false);
}

void frmtamberly::cmd4_Click() {
    // moveHighlighted takes highlighted items only, so the whole list is highlighted first to
    // empty it.
    for (int i = 0; i < lstTwo->count(); ++i) lstTwo->item(i)->setSelected(true);
    moveHighlighted(*lstTwo, *lstOne);
    cmd2->setEnabled(false);
    QString tab = QStringLiteral("Historical Data");
    tabManager->selectTab(tab);
}

void frmtamberly::cmd5_Click() {
    const int answer = forms::MsgBox(
        QStringLiteral("CAUTION! If you have multiple interventions for the same type of event and their coefficients "
                       "have different signs (-2.76 and 4.56 for example) then you should not combine these.  If you "
                       "do, the combination will average the two effects and then you will have made the situation "
                       "worse.\r\n\r\nChoose \"Yes\" to combine all the pulses you select or choose \"No\" to generate "
                       "individual variables for each pulse selected.\r\n\r\n"),
        forms::vbYesNo, QStringLiteral("Combining Pulses"));
    // Yes starts the conversion at once. No only records the choice, and the pulses wait in lstTwo
    // for cmd3.
    wbData().bCombinePulses = answer == forms::vbYes;
    if (wbData().bCombinePulses) cmd3_Click();
}

// Checks the selection, then opens the series dialog once for a combined series or once per pulse.
// The dialog's input travels through the shared data, sPulsePeriods or iPulsePeriod, which must be
// set before convert is called.
void frmtamberly::cmd3_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    d.bConvertingPulses = false;
    m.bExit = false;
    const int count = lstTwo->count();
    // Every chosen pulse counts, also when they are to be combined.
    const int adding = count;
    const int series = m.objSeriesProperties().NumberOfSeries();
    // Exactly 150 is allowed: 147 series and 3 pulses pass, while 148 and 5 make 153 and the
    // message asks for 3 fewer.
    if (series + adding > 150) {
        processError(QStringLiteral("By adding the %1 detected interventions you would exceed the maximum number of "
                                    "series in a model, 150. You must reduce your selection by %2.")
                         .arg(adding)
                         .arg(series + adding - 150));
        return;
    }
    if (count == 0) {
        processError(QStringLiteral("You must select a intervention period before processing can continue."));
        return;
    }
    if (count == 1 && d.bCombinePulses) {
        processError(QStringLiteral("You must select a minimun of two periods before \"Combine\" processing can "
                                    "continue."));
        return;
    }
    d.bConvertingPulses = true;
    const auto returnChosen = [&] {
        for (int i = 0; i < lstTwo->count(); ++i) lstTwo->item(i)->setSelected(true);
        moveHighlighted(*lstTwo, *lstOne);
        cmd2->setEnabled(false);
    };
    const auto convert = [&](const QString& caption) {
        // Each series gets a fresh dialog, which lives until AddUserDefSeries has read it.
        auto dialog = std::make_unique<frmUserDefSeries>(*this, true);
        dialog->Text1->clear();
        dialog->setWindowTitle(caption);
        forms::showModal(*dialog);
        // A set bExit counts as a cancel, like closing the dialog unaccepted. Neither reaches the
        // two calls below, so a cancelled dialog adds no series.
        if (m.bExit || dialog->result() != QDialog::Accepted) return false;
        detachStartingModel();
        AddUserDefSeries(*dialog);
        return true;
    };
    bool converted = true;
    if (d.bCombinePulses) {
        d.sPulsePeriods.clear();
        // The period is the item's second word: "AB 24 1.5" gives 24, and a word that is no number
        // gives 0.
        for (int i = 0; i < count; ++i) d.sPulsePeriods << QString::number(pulsePeriod(lstTwo->item(i)->text()));
        converted = convert(QStringLiteral("User Defined Series (Combined Interventions)"));
        if (converted) {
            lstTwo->clear();
            cmd2->setEnabled(false);
        } else {
            returnChosen();
        }
    } else {
        // Runs from the end because converted items are taken out on the way: removing item 2
        // leaves items 1 and 0 in their places. The first cancel ends the loop.
        for (int i = lstTwo->count() - 1; i >= 0 && converted; --i) {
            d.iPulsePeriod = static_cast<int16_t>(pulsePeriod(lstTwo->item(i)->text()));
            converted = convert(QStringLiteral("User Defined Series (Intervention Period %1)").arg(d.iPulsePeriod));
            if (converted) {
                // takeItem hands the item over to the caller, so it has to be deleted here.
                delete lstTwo->takeItem(i);
                if (lstTwo->count() == 0) cmd2->setEnabled(false);
            } else {
                // Only pulses still in lstTwo go back. If the second of three is cancelled, the
                // first stays converted and two return to lstOne.
                returnChosen();
            }
        }
    }
    if (converted) {
        d.bGraphEdited.fill(false);
        offerSeriesAfterAdding();
    }
    // bExit served as the dialog's cancel signal; left set, it would read as a stop to the next
    // code that tests it.
    m.bExit = false;
    d.bCombinePulses = false;
    d.bConvertingPulses = false;
    // With no pulse left to choose the tab has no use. After a cancel lstOne holds the returned
    // pulses, so the tab stays on.
    if (lstOne->count() == 0) tabManager->EnableTab(QStringLiteral("Interventions"), false);
}
