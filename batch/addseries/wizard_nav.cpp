// The wizard's navigation: which step and sub-page Back and Next bring into
// view, what Next counts, and the holiday list buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "batch/addseries/frmWizard2.h"
#include "batch/messages.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"

namespace {

const QString kUserDefHeading = QStringLiteral("Complete the following in order to create a series.");

}  // namespace

void frmWizard2::ShowStep(int nStep) {
    if (nStep == 0) vxmain().setContext(QStringLiteral("frmWizard2"), QStringLiteral("do_step_0"));
    if (nStep == 5) bFinishAllowed = true;
    fraStep[static_cast<std::size_t>(iCurStep)]->setEnabled(false);
    steps->setCurrentIndex(nStep);
    fraStep[static_cast<std::size_t>(nStep)]->setEnabled(true);
    UpdateCaption(nStep);
    UpdateNavButtons(nStep);
}

void frmWizard2::UpdateNavButtons(int nStep) {
    iCurStep = static_cast<int16_t>(nStep);
    cmdNav[Back]->setEnabled(nStep != 0);
    cmdNav[Next]->setEnabled(nStep != 5);
    cmdNav[Finish]->setEnabled(bFinishAllowed);
}

void frmWizard2::UpdateCaption(int nStep) {
    setWindowTitle(QStringLiteral("Add Series Wizard - ") +
                   static_cast<QGroupBox*>(fraStep[static_cast<std::size_t>(nStep)])->title());
}

void frmWizard2::showIntervention(int kind) {
    lblStep[1]->setText(interventions[static_cast<std::size_t>(kind)].heading);
    interventionPages->setCurrentIndex(kind);
    ShowStep(1);
}

void frmWizard2::showUserDefPage() {
    lblStep[3]->setText(kUserDefHeading);
    userPages->setCurrentWidget(fraUserDef);
    cmdNav[Next]->setEnabled(true);
}

void frmWizard2::prepareUserDefPage() {
    lblStep[3]->setText(kUserDefHeading);
    userPages->setCurrentWidget(fraUserDef);
    ShowStep(3);
    txtUserDef1->setFocus();
}

// After the interventions: Holidays, the user-defined page or Finished!.
void frmWizard2::nextFromIntervention(int after) {
    for (int k = after + 1; k < 4; ++k)
        if (interventions[static_cast<std::size_t>(k)].option->isChecked()) return showIntervention(k);
    if (chkAddHoliday->isChecked()) return ShowStep(2);
    if (chkAddUserDef->isChecked()) return prepareUserDefPage();
    ShowStep(5);
}

int frmWizard2::lastChosenIntervention(int before) const {
    for (int k = before - 1; k >= 0; --k)
        if (interventions[static_cast<std::size_t>(k)].option->isChecked()) return k;
    return -1;
}

void frmWizard2::backToLastIntervention() {
    const int k = lastChosenIntervention(4);
    if (k >= 0) showIntervention(k);
    else ShowStep(0);
}

void frmWizard2::cmdNav_Click(int index) {
    switch (index) {
    case Cancel:
        if (tellUser(QStringLiteral("Are you sure that you want to cancel?  You will lose any changes that you have made."),
                          forms::vbYesNo, QStringLiteral("Cancellation Notice")) == forms::vbYes) {
            vxmain().bExit = true;
            done(QDialog::Rejected);
        }
        return;
    case Next:
        break;
    case Back:
        switch (iCurStep) {
        case 5:
            if (chkAddUserDef->isChecked()) return ShowStep(3);
            if (chkAddHoliday->isChecked()) return ShowStep(2);
            return backToLastIntervention();
        case 3: {
            QWidget* sub = userPages->currentWidget();
            if (sub == fraDatatype) {
                int type = 0;
                for (int i = 0; i < 4; ++i)
                    if (optDataType[static_cast<std::size_t>(i)]->isChecked()) type = i;
                cboUserDef1->setEditText(QString::number(type));
                // Type 0 fixes the method; the page ends on the user-defined page.
                cboUserDef2->setEnabled(type != 0);
                if (type == 0) cboUserDef2->setEditText(QStringLiteral("Manual"));
                return showUserDefPage();
            }
            if (sub != fraUserDef) return showUserDefPage();
            if (chkAddHoliday->isChecked()) return ShowStep(2);
            return backToLastIntervention();
        }
        case 2:
            return backToLastIntervention();
        case 1: {
            const int k = lastChosenIntervention(interventionPages->currentIndex());
            if (k >= 0) showIntervention(k);
            else ShowStep(0);
            return;
        }
        default:
            return;
        }
    case Finish:
        Do_Finish();
        done(QDialog::Accepted);
        return;
    default:
        return;
    }

    switch (iCurStep) {
    case 0: {
        const bool any = chkAddLevel->isChecked() || chkAddPulse->isChecked() || chkAddSP->isChecked() ||
                         chkAddTrend->isChecked() || chkAddHoliday->isChecked() || chkAddUserDef->isChecked();
        if (!any) return ShowStep(0);
        return nextFromIntervention(-1);
    }
    case 1: {
        const int k = interventionPages->currentIndex();
        InterventionPage& ip = interventions[static_cast<std::size_t>(k)];
        if (ip.option->isChecked())
            for (QLineEdit* box : ip.txt)
                if (box->text().trimmed().isEmpty()) return;
        if (!bCounted[static_cast<std::size_t>(k)]) {
            ++iNewSeriesCount;
            bCounted[static_cast<std::size_t>(k)] = true;
        }
        return nextFromIntervention(k);
    }
    case 2:
        if (chkAddHoliday->isChecked()) {
            CheckHolidayStep();
            if (vxmain().bExit) return;
        }
        if (chkAddUserDef->isChecked()) return prepareUserDefPage();
        return ShowStep(5);
    case 3: {
        QWidget* sub = userPages->currentWidget();
        if (sub == fraDatatype) return cmdNav_Click(Back);
        if (sub != fraUserDef) return showUserDefPage();
        CheckUserDefStep();
        if (vxmain().bExit) return;
        if (txtUserDef1->text().isEmpty() || txtUserDef1->text() == QStringLiteral(" ") ||
            cboUserDef1->currentText() == QStringLiteral("Select Type") ||
            cboUserDef2->currentText() == QStringLiteral("Select Method")) {
            ShowStep(3);
            txtUserDef1->setFocus();
            return;
        }
        if (chkAddUserDef->isChecked() && !bUserDefCounted) {
            ++iNewSeriesCount;
            bUserDefCounted = true;
        }
        return ShowStep(5);
    }
    default:
        return;
    }
}

void frmWizard2::reject() { cmdNav_Click(Cancel); }

// Moves entries from the last to the first; each moved holiday counts `countStep`.
void frmWizard2::moveHolidays(QListWidget& from, QListWidget& to, bool selectedOnly, int countStep) {
    for (int i = from.count() - 1; i >= 0; --i) {
        if (selectedOnly && !from.item(i)->isSelected()) continue;
        to.addItem(from.item(i)->text());
        delete from.takeItem(i);
        iNewSeriesCount = static_cast<int16_t>(iNewSeriesCount + countStep);
    }
    if (countStep > 0 && lstHolidays2->count() > 0) bHolidaysChosen = true;
}

void frmWizard2::cmdSelect_Click() {
    vxmain().setContext(QStringLiteral("frmWizard2"), QStringLiteral("cmdSelect_Click"));
    if (lstHolidays1->selectedItems().isEmpty()) {
        tellUser(QStringLiteral("You must highlight one of the available holidays before you press the \"Select\" button!"),
                 forms::vbOKOnly, QStringLiteral("FYI"));
        return;
    }
    moveHolidays(*lstHolidays1, *lstHolidays2, true, 1);
}

void frmWizard2::cmdSelectAll_Click() { moveHolidays(*lstHolidays1, *lstHolidays2, false, 1); }

void frmWizard2::cmdRemove_Click() {
    moveHolidays(*lstHolidays2, *lstHolidays1, true, -1);
    if (lstHolidays2->count() == 0) bHolidaysChosen = false;
}
