// The second picker of the Add Generated Series road: the files to extend.
// Its Next runs the generator over each, reports the files it did not adjust
// in full, and lists every rewritten file for the adjusted-files dialog.
#pragma once

#include <QDialog>

#include "batch/dialogs/picker_layout.h"

class DualListPicker;
class frmAdjSeries;
class frmWizard2;

class frmSelAdjSeries : public QDialog, public PickerControls {
    Q_OBJECT
public:
    frmSelAdjSeries(QWidget* owner, frmWizard2& wizard, frmAdjSeries& adjusted, const QString& inputPath);

    QPushButton* cmdCancel;
    QPushButton* cmdNext;
    DualListPicker* picker;
    QString report;  // the text of the last run's files that were not adjusted in full

    void cmdNext_Click();

private:
    // True when the chosen files may be adjusted: no univariate file stays
    // out, or the person agrees to it.
    bool kindsMayDiffer();
    frmWizard2& wizard_;
    frmAdjSeries& adjusted_;
    QString inputPath_;
};

// The generator's message file as the report shows it: each comma- or
// line-separated field (quotes keep their commas) followed by two line breaks.
QString messageFileReport(const QString& path);
