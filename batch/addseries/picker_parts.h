// What the pickers of the Add Generated Series road share: the Cancel and
// Next row along the bottom, and the refusal of a Next with nothing chosen.
#pragma once

#include <QString>

class QDialog;
class QPushButton;

// Appends the row to the dialog's vertical layout.
void addCancelNext(QDialog& owner, QPushButton*& cancel, QPushButton*& next);

// "FYI!  No files listed ..." for a list of several files to choose.
QString noFilesChosenText();
