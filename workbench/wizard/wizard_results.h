// What the modelling-rules wizard leaves for Process/Run besides the files
// and the rules buffer; the other results live in wbData() (objectives,
// forecasting off, identification only, model saving, pooled groups).
#pragma once

#include <QString>

struct WizardResults {
    bool bModelWithRules = false;  // the explicit model processes the series under user rules
    QString sPendingFile;          // path of the chosen explicit model file
    QString sArchiveBase;          // base name of the archived rule sets: the output series
};

// The one instance of the program.
WizardResults& wizardResults();
