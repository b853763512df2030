// The automatic-identification page: intermittent demand for one series;
// difference factors, causal constraints and the maximum lead for several.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/rule_access.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"

using namespace wizard;

void frmWizard1::AutoModelID_get() {
    vxmain().setContext(QStringLiteral("frmwizard1"), QStringLiteral("AutoModelID_get"));
    forms::BusyPointer busy;
    // A stored lead is shown as it is, 0 included, so that it survives.
    const QString lead = rule(QStringLiteral("MAXIMUM LEAD"));
    // The box holds a single digit, so just the last character is taken: "   6" shows 6, and a
    // blank rule shows 0.
    txtAutoModelID1->setText(lead.trimmed().isEmpty() ? QStringLiteral("0") : lead.trimmed().right(1));
    // The order ties the keywords to boxes 1 to 3; key i - 1 belongs to box i.
    const char* keys[] = {"INTERMITTENT", "DIFFERENCE", "CONSTRAIN"};
    for (int i = 1; i <= 3; ++i) {
        const QString v = rule(QLatin1String(keys[i - 1]));
        QCheckBox* box = chkAutoModelID[static_cast<std::size_t>(i)];
        if (v.trimmed().isEmpty()) {
            box->setChecked(false);
            continue;
        }
        bool number = false;
        const int state = v.trimmed().toInt(&number);
        // Text, or a number outside 0 to 2, has no matching box state and raises instead of being
        // shown as something else.
        if (!number || state < 0 || state > 2) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
        // The third state is offered just where the rule holds 2; a box read as 0 or 1 toggles
        // between two states.
        box->setTristate(state == 2);
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void frmWizard1::ValidateAutoModelID() {
    forms::BusyPointer busy;
    vxmain().bExit = false;
    // A single series has no input series and so no lead to check.
    if (vxmain().objSeriesProperties().NumberOfSeries() <= 1) return;
    const double lead = valueOf(txtAutoModelID1->text());
    // Zero passes, because AutoModelID_get shows it for a blank or zero rule.
    if (lead < 0 || lead > 6) {
        forms::MsgBox(QStringLiteral("The Range for the 'Maximum Lead For All Input Series That Are Data Type 3 Which Allows "
                                     "Lead Effects To Be Incorporated Reflecting Anticipation Of An Activity In The Series' "
                                     "option  is 1 To 6.\r\r"),
                      forms::vbOKOnly, QStringLiteral("Range Input Error"));
        // The text is selected so that typing replaces it, and bExit reports the refusal to the
        // caller.
        txtAutoModelID1->selectAll();
        vxmain().bExit = true;
    }
}

void frmWizard1::AutoModelID_put() {
    forms::BusyPointer busy;
    const int type = modellingType();
    const bool several = vxmain().objSeriesProperties().NumberOfSeries() > 1;
    // Reverses the reading in AutoModelID_get: a partly checked box becomes "   2", four
    // characters wide.
    const auto state = [](QCheckBox* b) {
        const Qt::CheckState s = b->checkState();
        return QStringLiteral("   %1").arg(s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
    };
    // One series writes INTERMITTENT alone and several write the other three rules. Combinations
    // outside these two branches leave the stored rules as they are.
    if (!several && type == 0) {
        setRule(QStringLiteral("INTERMITTENT"), state(chkAutoModelID[1]));
    } else if (several && (type == 0 || type == 1)) {
        const bool user = type == 0;
        // Type 1 switches off the difference factors and the lead whatever the boxes show; the
        // constraint choice is still taken from its box.
        setRule(QStringLiteral("DIFFERENCE"), user ? state(chkAutoModelID[2]) : flagValue(false));
        setRule(QStringLiteral("CONSTRAIN"), state(chkAutoModelID[3]));
        setRule(QStringLiteral("MAXIMUM LEAD"), user ? QStringLiteral("   ") + txtAutoModelID1->text().right(1) : flagValue(false));
    }
}
