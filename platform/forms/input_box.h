// The input box: a prompt, a title and a default answer.
#pragma once

#include <QString>

namespace forms {

// Shows the box modally and returns the text typed, or an empty text when
// the person cancels.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText);

}  // namespace forms
