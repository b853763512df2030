#include "platform/forms/select_on_focus.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace forms {

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the event: a click that gave the focus places the cursor first.
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void selectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

}  // namespace forms
