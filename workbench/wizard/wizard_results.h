// What the modelling-rules wizard leaves for Process/Run besides the files
// and the rules buffer; the other results live in wbData() (objectives,
// forecasting off, identification only, model saving, pooled groups).
#pragma once

#include <QString>
#include <cstdint>

struct WizardResults {
    bool bModelWithRules = false;  // the explicit model processes the series under user rules
    QString sPendingFile;          // path of the chosen explicit model file
    QString sArchiveBase;          // base name of the archived rule sets: the output series
    // Where the stored models of the output series lie, with a final
    // separator; the application folder when empty (the batch program keeps
    // a project's models beside its problem sets).
    QString sModelFolder;
    // The objective a batch run puts first in every file: the canned model's
    // type code, or 97 for identification only; 0 when neither was chosen.
    int16_t iCannedModelType = 0;
    int16_t iIdentifyOnlyObjective = 0;
};

// The stored model `name` of the output series, in the model folder.
QString storedModelPath(const QString& name);

// The one instance of the program.
WizardResults& wizardResults();
