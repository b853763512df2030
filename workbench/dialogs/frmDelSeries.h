// "Delete Series": the input series chosen in the two-list picker leave the
// problem set, with their columns in the three data grids, their data
// types and their counts.
#pragma once

#include "workbench/dialogs/two_list_picker.h"

class frmtamberly;

class frmDelSeries : public TwoListPicker {
    Q_OBJECT
public:
    explicit frmDelSeries(frmtamberly& window);

    void Command1_Click();  // Delete: deletes the Selected series
    void Command5_Click();  // Delete All: deletes every series still Available

private:
    // The steps after the deletions; the dialog closes.
    void finish();
    frmtamberly& window_;
};
