// The view pane of the what-if area: one of the what-if grids or the
// what-if graph at a time.
#pragma once

class QWidget;
class frmtamberly;

// Hides the other views and shows `view` in the pane.
void showInWhatIfPane(frmtamberly& form, QWidget* view);
