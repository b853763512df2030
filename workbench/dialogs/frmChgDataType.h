// "Use Retained Data as Future Values": the self-projected input series the
// caller lists; OK gives each chosen series user-specified future values
// (data type 2), Cancel leaves every series as it was.
#pragma once

#include "workbench/dialogs/two_list_picker.h"

class frmChgDataType : public TwoListPicker {
    Q_OBJECT
public:
    // `grid` is the historical grid, `names` the series offered.
    frmChgDataType(SpreadGrid& grid, const QStringList& names, QWidget* parent = nullptr);

    void Command1_Click();  // OK
    void Command5_Click();  // Select All

    bool chosen = false;  // OK gave at least one series future values
};
