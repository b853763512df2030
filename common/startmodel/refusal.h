// A refused entry of a starting-model page: the message box's text (with its
// two closing carriage returns) and title, and the number of the field that
// gets the focus (the n of txtStartmodn or txtInputmodn).
#pragma once

#include <QString>
#include <optional>

namespace startmodel {

struct Refusal {
    QString message;
    QString title;
    int field = 0;
};

using Verdict = std::optional<Refusal>;

inline const QString kRangeError = QStringLiteral("Range Input Error");
inline const QString kInformation = QStringLiteral("For Your Information");
inline const QString kInputError = QStringLiteral("Input Error");

// A message as the pages show it: the text and two carriage returns.
inline Refusal refuse(const QString& text, const QString& title, int field) {
    return {text + QStringLiteral("\r\r"), title, field};
}

}  // namespace startmodel
