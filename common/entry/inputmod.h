// The stand-alone transfer-function entry window: the block of one input
// series checked by the wizard page's rules and appended to STARTMOD.123.
// The noise-model window fills and shows it once for every input series.
#pragma once

#include "common/entry/entry_window.h"
#include "common/startmodel/transfer_model.h"

class inputmod : public EntryWindow {
    Q_OBJECT
public:
    explicit inputmod(QWidget* parent = nullptr);

    // Caption, boxes 2 to 13 and their lock, as the noise-model window sets
    // them before it shows the window.
    void fill(const QString& nameSlot, const startmodel::TransferFields& fields, bool locked);

    // OK: the checks, then the block appended to STARTMOD.123 and the window
    // hidden; a refused entry or a failed write keeps it open.
    void SSCommand1_Click();

protected:
    void SSCommand2_Click() override;
    void lostFocus(int n) override;
    bool selectsOnClick(int n) const override { return n != 1 && n != 6 && n != 13; }
};
