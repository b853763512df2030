// The stand-alone noise-model entry window: the output series' noise model
// checked by the entry window's rules and written to STARTMOD.123, then the
// transfer-function window once for every input series, the finished file
// saved over the edited model or as <output>.S01, and the question whether
// the model is to be used.
#pragma once

#include <memory>

#include "common/entry/entry_window.h"
#include "common/startmodel/model_lines.h"

class inputmod;

class startmod : public EntryWindow {
    Q_OBJECT
public:
    // `inputNames`: the input series of the grid in its order; `modelChoice`:
    // the text of the wizard's list of stored models.
    startmod(const QStringList& inputNames, const QString& modelChoice, QWidget* parent = nullptr);
    ~startmod() override;

    void Form_Load();
    // OK: the checks, the noise block, the input series, the saved copy and
    // the question; the window closes unless an entry is refused.
    void SSCommand1_Click();

protected:
    void SSCommand2_Click() override;
    void lostFocus(int n) override;
    void done(int result) override;

private:
    void readModel();
    // The input-series windows in turn; false when one was cancelled.
    bool enterInputs(int series);
    void save();
    void giveUp();

    QStringList inputNames_;
    QString modelChoice_;
    bool fromFile_ = false;
    startmodel::ModelLines model_;  // the edited model file's blocks
    QString deleting_;              // the file being deleted, for the message of a failure
    std::unique_ptr<inputmod> input_;
};
