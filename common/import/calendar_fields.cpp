/*
 * Checks numbers the wizard has already parsed, and changes its boxes as a side effect of the
 * answer.
 */
#include "common/import/calendar_fields.h"

#include <QLineEdit>

#include "platform/forms/message_box.h"

namespace bulkimport {

// Only the text of the box is corrected; `seasonality` is a copy, so after false the caller must
// read the box again.
bool keepSeasonalityInRange(QLineEdit& box, int seasonality, const QString& title) {
    if (seasonality > 200) {
        forms::MsgBox(QStringLiteral("The value input for seasonality exceeds the maximum value of 200"),
                      forms::vbOKOnly, title);
        box.setText(QStringLiteral("200"));
        return false;
    }
    if (seasonality <= 0) {
        forms::MsgBox(QStringLiteral("The value input for seasonality must be greater than 0. "), forms::vbOKOnly,
                      title);
        box.setText(QStringLiteral("1"));
        return false;
    }
    return true;
}

bool calendarFieldsValid(bool outputNamed, int seasonality, int major, int minor, QWidget& minorBox) {
    if (!outputNamed || seasonality <= 0 || major <= 0 || major > 9999) return false;
    // Seasonality 12 with minor period 3 passes here and 1 with 0 passes below; 12 with 0 or 1
    // with 3 fails both.
    if (seasonality != 1 && minor > 0) {
        minorBox.setEnabled(true);
        return true;
    }
    if (seasonality == 1 && minor == 0) {
        minorBox.setEnabled(false);
        return true;
    }
    return false;
}

}  // namespace bulkimport
