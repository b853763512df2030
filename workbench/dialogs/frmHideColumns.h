// "Hide Columns": the input series chosen in the two-list picker are hidden
// in the three data grids of the main window until Restore Columns.
#pragma once

#include "workbench/dialogs/two_list_picker.h"

class frmtamberly;

class frmHideColumns : public TwoListPicker {
    Q_OBJECT
public:
    explicit frmHideColumns(frmtamberly& window);

    void Command1_Click();  // OK: hides the Selected series
    void Command5_Click();  // Hide All: hides every series still Available

private:
    // Hides the named series, asked under `question`; `visibleOnly` skips hidden columns.
    void hide(const QStringList& names, bool visibleOnly, bool removeFromSelected);
    frmtamberly& window_;
};
