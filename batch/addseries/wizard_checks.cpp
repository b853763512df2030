// The checks Next runs before it leaves the Holidays step and the
// user-defined page, the level range check, and the handlers of the option
// boxes and of the type and method boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "batch/addseries/frmWizard2.h"
#include "batch/messages.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"

namespace {

// Shared by the check on Next and by the type box's focus handler; both add their own line breaks.
const QString kNameMissing = QStringLiteral("You must enter a name for the series before processing can continue.");

}  // namespace

// The shared way for a check to fail: it shows the message, moves the focus if a control is given,
// and sets bExit. It does not stop the caller, so a check goes on to its next test unless it
// returns itself.
void frmWizard2::refuse(const QString& text, const QString& title, QWidget* focus) {
    tellUser(text, forms::vbOKOnly, title);
    if (focus) focus->setFocus();
    vxmain().bExit = true;
}

// Both pickers at today: no first date yet. Otherwise the date set on one
// step goes to the other, which can no longer change it.
bool frmWizard2::datesSet(QDateEdit& own) {
    // A picker that shows today's date counts as not yet set.
    const QDate today = QDate::currentDate();
    if (dtpHolidays->date() == today && dtpUserDef->date() == today) {
        refuse(QStringLiteral("You must enter the calendar date of the first observation in your data."),
               QStringLiteral("For Your Information"), &own);
        return false;
    }
    // When both pickers differ from today, the Holidays step's date wins and overwrites the other.
    if (dtpHolidays->date() != today) {
        dtpUserDef->setDate(dtpHolidays->date());
        dtpUserDef->setEnabled(false);
    } else {
        dtpHolidays->setDate(dtpUserDef->date());
        dtpHolidays->setEnabled(false);
    }
    return true;
}

// The result is left in bExit, not returned. The tests run one after another without stopping, so
// one call can show several messages.
void frmWizard2::CheckHolidayStep() {
    MainModule& m = vxmain();
    m.bExit = false;
    // The return value can be ignored because a refusal inside datesSet has already set bExit.
    if (clsBPProp.Seasonality() == 5 || clsBPProp.Seasonality() == 7) datesSet(*dtpHolidays);
    // The limit counts the series of the data set being extended.
    const int k = lstHolidays2->count();
    const int c = clsBPProp.NumberOfSeries();
    // With 148 series in the data set and 5 holidays chosen, the total is 153 and the message asks
    // for 3 fewer; exactly 150 passes.
    if (c + k > 150)
        refuse(QStringLiteral("By adding the %1 selected series you would exceed the maximum number of series in a model, "
                              "150. You must reduce your selection by %2 series.")
                   .arg(k)
                   .arg(c + k - 150),
               QStringLiteral("Process Error"), nullptr);
    if (k == 0)
        refuse(QStringLiteral("You must select a series before processing can continue."), QStringLiteral("Process Error"),
               nullptr);
}

// Like the holiday check, this reports through bExit and runs all its tests. If name, type and
// method are all missing, three messages appear in turn, and each refusal moves the focus to its
// own control.
void frmWizard2::CheckUserDefStep() {
    MainModule& m = vxmain();
    m.bExit = false;
    const QString end = QStringLiteral("\r\n\r\n");
    const QString name = txtUserDef1->text().trimmed();
    if (name.isEmpty()) {
        txtUserDef1->clear();
        refuse(kNameMissing + end, QStringLiteral("FYI"), txtUserDef1);
    } else if (name.size() > 20) {
        txtUserDef1->clear();
        refuse(QStringLiteral("The series name is limited to 20 characters. Please adjust the name accordingly") + end,
               QStringLiteral("FYI"), txtUserDef1);
    }
    if (cboUserDef1->currentText() == QStringLiteral("Select Type"))
        refuse(QStringLiteral("You must enter a datatype for the series before processing can continue.") + end,
               QStringLiteral("FYI"), cboUserDef1);
    // Type "0" needs no method. The placeholder "Select Type" is not "0" either, so an untouched
    // page is asked for both.
    if (cboUserDef1->currentText() != QStringLiteral("0") && cboUserDef2->currentText() == QStringLiteral("Select Method"))
        refuse(QStringLiteral("You must enter an input method for the series before processing can continue.") + end,
               QStringLiteral("FYI"), cboUserDef2);
    const int s = clsBPProp.Seasonality();
    if (s == 5 || s == 7 || s == 52) datesSet(*dtpUserDef);
}

void frmWizard2::txtUserDef1_LostFocus() {
    // The length is measured without outer blanks, but the text kept below still has them: "
    // sales" becomes " SALES". CheckUserDefStep trims it again for its own test. An empty name
    // passes here without a message.
    if (txtUserDef1->text().trimmed().size() > 20) {
        tellUser(QStringLiteral("The series name is limited to 20 characters. Please adjust the name accordingly\r\n\r\n"),
                 forms::vbOKOnly, QStringLiteral("FYI"));
        txtUserDef1->clear();
        txtUserDef1->setFocus();
        return;
    }
    txtUserDef1->setText(txtUserDef1->text().toUpper());
}

// Tests the level intervention's four boxes against the data set's span and stops at the first
// fault, unlike the two step checks. bExit stays false only when every test passes.
void frmWizard2::CheckLevelRange() {
    MainModule& m = vxmain();
    m.bExit = false;
    const std::array<QLineEdit*, 4>& box = interventions[Level].txt;
    for (QLineEdit* b : box)
        if (b->text().trimmed().isEmpty()) {
            refuse(QStringLiteral("You must complete each section before you can proceed.\r\n"), m.sErrorTitle, nullptr);
            return;
        }
    const double y1 = box[0]->text().trimmed().toDouble(), p1 = box[1]->text().trimmed().toDouble();
    const double y2 = box[2]->text().trimmed().toDouble(), p2 = box[3]->text().trimmed().toDouble();
    const int s = iGenSeasonality;
    const bool fullYears = s == 1 || s == 4 || s == 12;
    // Needs a real box as target, because it selects the text there for retyping; the message for
    // empty boxes therefore calls refuse directly.
    const auto fail = [&](const QString& text, QLineEdit* target) {
        refuse(text + QStringLiteral("\r\n"), m.sErrorTitle, target);
        target->selectAll();
    };
    const auto n = [](int v) { return QString::number(v); };
    if (y1 < iGenBegYear) return fail(QStringLiteral("'Starting Year' cannot be less than the original starting year, ") + n(iGenBegYear), box[0]);
    if (y1 > iGenEndYear) return fail(QStringLiteral("'Starting Year' cannot be more than the original ending year, ") + n(iGenEndYear), box[0]);
    // The span tests have already passed, so this one matters when the data set's own years are
    // short: in a span of 90 to 99, the year 95 lies inside but is still refused for seasonality
    // 1, 4 or 12.
    if (fullYears && (y1 < 1000 || y1 > 9999))
        return fail(QStringLiteral("'Starting Year', ") + box[0]->text().trimmed() +
                        QStringLiteral(", is in error. For series with a seasonality annual(1), quarterly(4) or monthly(12), "
                                       "you must indicate all the digits of the 'Starting Year' (i.e. 1995 not 95)."),
                    box[0]);
    // The period is compared with the first one only in the first year. For data beginning in
    // 1990, period 3, a start of 1990/2 is refused and 1991/2 is accepted.
    if (y1 == iGenBegYear && p1 < iGenBegPeriod)
        return fail(QStringLiteral("Since you have not changed the original 'Starting Year', The 'Starting Period' cannot be "
                                   "less than the original 'Starting Period' , ") + n(iGenBegPeriod),
                    box[1]);
    if (p1 > s) return fail(QStringLiteral("'Starting Period' cannot be more than the original Seasonality, ") + n(s), box[1]);
    if (y2 < iGenBegYear) return fail(QStringLiteral("'Ending Year' cannot be less than the original starting year, ") + n(iGenBegYear), box[2]);
    if (y2 > iGenEndYear) return fail(QStringLiteral("'Ending Year' cannot be more than the original ending year, ") + n(iGenEndYear), box[2]);
    if (fullYears && (y2 < 1000 || y2 > 9999))
        return fail(QStringLiteral("'Ending Year', ") + box[2]->text().trimmed() +
                        QStringLiteral(", is in error. For series with a seasonality annual(1), quarterly(4) or monthly(12), "
                                       "you must indicate all the digits of the 'Ending Year' (i.e. 1995 not 95)."),
                    box[2]);
    // The mirror case at the end: for data ending in 2000, period 6, an end of 2000/7 is refused
    // while 1999/7 is accepted.
    if (y2 == iGenEndYear && p2 > iGenEndPeriod)
        return fail(QStringLiteral("Since you have not changed the original 'Ending Year', The 'Ending Period' cannot be more "
                                   "than the original 'Ending Period' , ") + n(iGenEndPeriod),
                    box[3]);
    if (p2 > s) return fail(QStringLiteral("'Ending Period' cannot be more than the original Seasonality, ") + n(s), box[3]);
}

// Reacts mainly to a box being cleared, undoing what its step had contributed. Ticking a box adds
// nothing to the count here.
void frmWizard2::chkAdd_MouseUp(QCheckBox* box) {
    vxmain().setContext(QStringLiteral("frmWizard2"), box->objectName() + QStringLiteral("_MouseUp"));
    // The flag makes the decrement happen once per counted series; clearing a box whose series was
    // never counted leaves iNewSeriesCount alone.
    const auto uncount = [this](bool& counted) {
        if (!counted) return;
        --iNewSeriesCount;
        counted = false;
    };
    // The index in interventions is also the index in bCounted, and it follows the Intervention
    // enum, so all three must keep the same order.
    for (std::size_t k = 0; k < interventions.size(); ++k) {
        if (interventions[k].option != box) continue;
        if (!box->isChecked()) return uncount(bCounted[k]);
        // A pulse, and a seasonal pulse, end where they start.
        if (k == Pulse || k == SP) {
            interventions[k].txt[2]->setEnabled(false);
            interventions[k].txt[3]->setEnabled(false);
        }
        return;
    }
    if (box->isChecked()) return;
    if (box == chkAddHoliday && bHolidaysChosen) {
        // The false argument asks for the whole chosen list, not just the highlighted entries. The
        // flag below is dropped only if that list is then empty.
        moveHolidays(*lstHolidays2, *lstHolidays1, false, -1);
        if (lstHolidays2->count() == 0) bHolidaysChosen = false;
    }
    if (box == chkAddUserDef && bUserDefCounted) {
        uncount(bUserDefCounted);
        txtUserDef1->clear();
        // These placeholders must match the texts CheckUserDefStep compares with, or an unfilled
        // page would pass its tests.
        cboUserDef1->setEditText(QStringLiteral("Select Type"));
        cboUserDef2->setEditText(QStringLiteral("Select Method"));
    }
}

// Opens a page that belongs to the user-defined step. Next is disabled while it is in view,
// leaving Back as the navigation button enabled here. An empty heading keeps the one already
// shown.
void frmWizard2::showSubPage(QWidget* page, const QString& heading) {
    userPages->setCurrentWidget(page);
    if (!heading.isEmpty()) lblStep[3]->setText(heading);
    cmdNav[Back]->setEnabled(true);
    cmdNav[Next]->setEnabled(false);
}

void frmWizard2::cboUserDef1_Click() {
    vxmain().setContext(QStringLiteral("fraUserDef"), QStringLiteral("Combo1_Click"));
    // A click is ignored unless the main user-defined page is in view, so it cannot switch away
    // from another page.
    if (userPages->currentWidget() != fraUserDef) return;
    optDataType[0]->setVisible(true);
    optDataType[0]->setEnabled(true);
    // The second data type is selected again at each opening, whatever was chosen before.
    optDataType[1]->setChecked(true);
    showSubPage(fraDatatype, QStringLiteral("Data Type Selections"));
}

// The type cannot be chosen before the name: with an empty name box, the focus is sent back there
// after the message.
void frmWizard2::cboUserDef1_GotFocus() {
    if (!txtUserDef1->text().trimmed().isEmpty()) return;
    tellUser(kNameMissing + QStringLiteral("\r\n\r\n"), forms::vbOKOnly, QStringLiteral("FYI"));
    txtUserDef1->clear();
    txtUserDef1->setFocus();
}

// The two name and type handlers run before the control processes the event itself, and the event
// then continues on its way. For the period boxes, true means that periodBoxEvent has already
// delivered the event to the box, so passing it on would handle it twice.
bool frmWizard2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboUserDef1 && event->type() == QEvent::FocusIn) cboUserDef1_GotFocus();
    if (watched == txtUserDef1 && event->type() == QEvent::FocusOut) txtUserDef1_LostFocus();
    if (periodBoxEvent(watched, event)) return true;
    return QDialog::eventFilter(watched, event);
}

void frmWizard2::cboUserDef2_Click() {
    vxmain().setContext(QStringLiteral("frmWizard2"), QStringLiteral("cboUserDef2_Click"));
    const QString method = cboUserDef2->currentText();
    if (userPages->currentWidget() != fraUserDef || method == QStringLiteral("Select Method")) return;
    // Keeps the button chosen on an earlier visit; the first is selected only when the group has
    // none, so the page never opens without a choice.
    const auto keepOrFirst = [](auto& group) {
        for (QRadioButton* b : group)
            if (b->isChecked()) return;
        group[0]->setChecked(true);
    };
    // Methods with a fixed name fill in name and type themselves and stay on this page. Type "1"
    // and a name such as "QUARTERLYEFFECT", 15 characters long, satisfy the name and type tests in
    // CheckUserDefStep.
    const auto fixed = [this](const QString& name) {
        txtUserDef1->setText(name);
        cboUserDef1->setEditText(QStringLiteral("1"));
    };
    const int s = clsBPProp.Seasonality();
    if (method == QStringLiteral("Day")) {
        // For any other seasonality, choosing Day opens no page and leaves the current one in
        // view.
        if (s != 5 && s != 7) return;
        keepOrFirst(OptionDay);
        showSubPage(fraDaily, QStringLiteral("Select the desired day"));
    } else if (method == QStringLiteral("Month")) {
        keepOrFirst(OptionMonth);
        showSubPage(fraMonth, QStringLiteral("Select the desired month"));
    } else if (method == QStringLiteral("Quarter")) {
        keepOrFirst(OptionQuarter);
        showSubPage(fraQuarter, QStringLiteral("Select the desired quarter"));
    } else if (method == QStringLiteral("Manual")) {
        showSubPage(fraManual, {});
    } else if (method == QStringLiteral("MonthlyEffect")) {
        fixed(QStringLiteral("MONTHLYEFFECT"));
    } else if (method == QStringLiteral("QuarterlyEffect")) {
        fixed(QStringLiteral("QUARTERLYEFFECT"));
    } else if (method == QStringLiteral("4-4-5")) {
        fixed(QStringLiteral("4-4-5"));
    } else if (method == QStringLiteral("Business Days")) {
        fixed(QStringLiteral("BUSDAYS"));
        QString text;
        for (const char* line :
             {"This option determines the number of weekdays in each period less the number of any of the programs "
              "standard holidays that occur in that period .",
              "", "The standard holidays are as follows:", "New Years", "Martin Luther King Day", "St. Valentine Day",
              "St. Patricks Day", "Memorial Day", "Mothers Day", "Fathers Day", "July 4th", "Labor Day", "Halloween",
              "Veterans Day", "Thanksgiving Day", "Christmas Day", "",
              "If this is not sufficient to your purpose, you may wish to select a Manual method and enter the days "
              "yourself"})
            text += QLatin1String(line) + QStringLiteral("\r\n");
        tellUser(text, forms::vbOKOnly, QStringLiteral("For Your Information"));
    }
}
