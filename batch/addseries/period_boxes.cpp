// The intervention period boxes: entering one selects its text; leaving one
// rewrites the number typed and keeps the date inside the data set's span,
// sending the focus back to the box to be corrected.
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>

#include "batch/addseries/frmWizard2.h"
#include "batch/messages.h"
#include "common/fields/numeric_text.h"
#include "platform/forms/message_box.h"

namespace {

enum Position { StartYear = 0, StartPeriod, EndYear, EndPeriod };

double value(const QLineEdit* box) { return wizard::valueOf(box->text().trimmed()); }

}  // namespace

bool frmWizard2::endingGuard(int kind) const {
    const std::array<QLineEdit*, 4>& box = interventions[static_cast<std::size_t>(kind)].txt;
    const double year = value(box[EndYear]);
    return year < iGenBegYear || year > iGenEndYear || (year == iGenEndYear && value(box[EndPeriod]) > iGenEndPeriod);
}

void frmWizard2::selectPeriodBox(QLineEdit* box) {
    box->setSelection(0, static_cast<int>(box->text().size()));
    box->setFocus();
}

void frmWizard2::periodBoxEntered(int kind, int position) {
    if (position == StartYear && endingGuard(kind)) return;
    selectPeriodBox(interventions[static_cast<std::size_t>(kind)].txt[static_cast<std::size_t>(position)]);
}

void frmWizard2::periodBoxLeft(int kind, int position) {
    const std::array<QLineEdit*, 4>& box = interventions[static_cast<std::size_t>(kind)].txt;
    QLineEdit* own = box[static_cast<std::size_t>(position)];
    const auto writeBack = [own] {
        if (own->isEnabled()) own->setText(wizard::wholeNumberOrEmpty(value(own)));
    };
    const auto tell = [this](const char* text, int bound, QLineEdit* target) {
        QGuiApplication::restoreOverrideCursor();
        tellUser(QLatin1String(text) + QString::number(bound) + QStringLiteral("\r\n"), forms::vbOKOnly, QStringLiteral("FYI"));
        selectPeriodBox(target);
    };
    const char* const kLateStartPeriod =
        "Since you have not changed the original 'Starting Year', The 'Starting Period' cannot be less than the original "
        "'Starting Period' , ";
    const char* const kLateEndPeriod =
        "Since you have not changed the original 'Ending Year', The 'Ending Period' cannot be more than the original "
        "'Ending Period' , ";
    switch (position) {
        case StartYear:
            // The trend's box is written back even while its ending date lies outside the span.
            if (kind == Trend) writeBack();
            if (endingGuard(kind)) return;
            if (kind != Trend) writeBack();
            if (value(own) < iGenBegYear) return tell("'Starting Year' cannot be less than the original starting year, ", iGenBegYear, own);
            if (value(own) > iGenEndYear) return tell("'Starting Year' cannot be more than the original ending year, ", iGenEndYear, own);
            if (value(own) == iGenBegYear && value(box[StartPeriod]) < iGenBegPeriod)
                return tell(kLateStartPeriod, iGenBegPeriod, box[StartPeriod]);
            return;
        case StartPeriod:
            writeBack();
            if (value(own) > iGenSeasonality)
                return tell("'Starting Period' cannot be more than the original Seasonality, ", iGenSeasonality, own);
            if (value(box[StartYear]) == iGenBegYear && value(own) < iGenBegPeriod) return tell(kLateStartPeriod, iGenBegPeriod, own);
            return;
        case EndYear:
            writeBack();
            if (value(own) < iGenBegYear) return tell("'Ending Year' cannot be less than the original starting year, ", iGenBegYear, own);
            if (value(own) > iGenEndYear) return tell("'Ending Year' cannot be more than the original ending year, ", iGenEndYear, own);
            if (value(own) == iGenEndYear && value(box[EndPeriod]) > iGenEndPeriod) return tell(kLateEndPeriod, iGenEndPeriod, box[EndPeriod]);
            return;
        default:
            writeBack();
            if (value(own) > iGenSeasonality)
                return tell("'Ending Period' cannot be more than the original Seasonality, ", iGenSeasonality, own);
            if (value(box[EndYear]) == iGenEndYear && value(own) > iGenEndPeriod) return tell(kLateEndPeriod, iGenEndPeriod, own);
            return;
    }
}

// The events of the period boxes: click, entry and leaving.
bool frmWizard2::periodBoxEvent(QObject* watched, QEvent* event) {
    if (leavingPeriodBox_) return false;
    for (int kind = 0; kind < 4; ++kind)
        for (int position = 0; position < 4; ++position) {
            if (watched != interventions[static_cast<std::size_t>(kind)].txt[static_cast<std::size_t>(position)]) continue;
            switch (event->type()) {
                case QEvent::MouseButtonRelease:
                    // The box ends its click first, then the whole text is selected.
                    static_cast<QLineEdit*>(watched)->event(event);
                    selectPeriodBox(static_cast<QLineEdit*>(watched));
                    return true;
                case QEvent::FocusIn: periodBoxEntered(kind, position); return false;
                case QEvent::FocusOut:
                    // The box lets go of the focus first (which clears its selection),
                    // then its rule may take the focus back. A message shown
                    // meanwhile takes the focus too: that is no second leave.
                    leavingPeriodBox_ = true;
                    static_cast<QLineEdit*>(watched)->event(event);
                    periodBoxLeft(kind, position);
                    leavingPeriodBox_ = false;
                    return true;
                default: return false;
            }
        }
    return false;
}
