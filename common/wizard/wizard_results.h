// What the modelling-rules wizard leaves for Process/Run besides the files
// and the rules buffer; the other results live in wbData() (objectives,
// forecasting off, identification only, model saving, pooled groups).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "common/startmodel/model_lines.h"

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
    // The starting model the pages of step 3 hold, for the life of the
    // program: it is written to STARTMOD.123 (or back to the stored model)
    // at Finish.
    startmodel::ModelLines vModelLines;
    QString vInputSeriesName;                 // the input series on show, empty before the first
    QStringList sInputSeriesNames;            // the input series in the grid's order
    std::array<bool, startmodel::kSlots> bBlockStored{};  // block k stored in this pass through step 3
    // The user chose to process the series with a model entered in the
    // stand-alone window; a later entry is then saved without asking.
    bool bUseStartingModel = false;
    // The batch program's wizard was left by Cancel; its run commands stop.
    bool bWizardCancelled = false;
};

// The stored model `name` of the output series, in the model folder.
QString storedModelPath(const QString& name);

// The one instance of the program.
WizardResults& wizardResults();
