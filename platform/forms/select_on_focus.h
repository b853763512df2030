// A field whose text is a proposal: entering it selects the text, so what
// the person types replaces the proposal instead of being added to it.
#pragma once

class QLineEdit;

namespace forms {

void selectAllOnFocus(QLineEdit* box);

}  // namespace forms
