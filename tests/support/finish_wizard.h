// The modelling-rules wizard answered as a person who takes what it offers:
// the type its first objective preselects, straight to Finish.
#pragma once

#include <QDialog>

#include "common/wizard/frmWizard1.h"

namespace vxtest {

inline void finishWizard(QDialog& window) {
    auto& wizard = dynamic_cast<frmWizard1&>(window);
    wizard.cmdNav_Click(3);
    wizard.cmdNav_Click(4);
}

}  // namespace vxtest
