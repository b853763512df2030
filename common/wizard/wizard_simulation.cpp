// The simulation options. The page is never on display and "Enable
// Simulation" is never ticked; what reaches the run is the store of the
// first step, which writes simulation off.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/fields/numeric_text.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/rule_access.h"
#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

using namespace wizard;

// Keeps the simulation fields in step with their check box and writes them to the rules. Ticking
// the box shows a notice, fills in starting values and switches off estimation, forecasting and
// model saving; unticking it clears the fields and switches estimation and forecasting back on,
// whatever they were before. Sim_Put then stores the flag, the variance and the seed, padding the
// two numbers to a fixed width.
void frmWizard1::chkSimulation1_Click() {
    const bool on = chkSimulation1->isChecked();
    if (on)
        forms::MsgBox(QStringLiteral("Simulation creates data from the selected model using a random process as input.\r\r"
                                     "Please note that all the options in Initial Model Identification, Model Estimation, Model "
                                     "Forecasting, Display Identification Information, Display Estimation Information, Display "
                                     "Diagnostic Information and Display Forecasting Information will be disabled.\r\r"
                                     "The final simulation data will saved in the files SIMDATA.TXT and SIMDATA.ASC."),
                      forms::vbOKOnly, QStringLiteral("For Your Information"));
    forms::BusyPointer busy;
    if (!on) {
        for (int i : {1, 2}) {
            txtSimulation[static_cast<std::size_t>(i)]->clear();
            txtSimulation[static_cast<std::size_t>(i)]->setEnabled(false);
            paintLabel(lblSimulation[static_cast<std::size_t>(i)], false);
        }
        setBox(chkModelEst[1], true, true);
        setBox(chkModelForecasting[1], true, true);
        return;
    }
    txtSimulation[1]->setEnabled(true);
    txtSimulation[1]->setText(QStringLiteral("1.0"));
    txtSimulation[2]->setEnabled(true);
    // The leading blanks match the four-character form in which Sim_Put writes a seed.
    txtSimulation[2]->setText(QStringLiteral("   0"));
    for (int i : {1, 2}) paintLabel(lblSimulation[static_cast<std::size_t>(i)], true);
    setBox(chkModelEst[1], false, false);
    setBox(chkModelForecasting[1], false, false);
    setBox(chkSaveConditions, false, true);
    for (QCheckBox* b : {chkSaveModels, chkInitialModel, chkFinalModel}) setBox(b, false, false);
}

// The variance and the seed are stored whether or not simulation is ticked, so cleared fields are
// written as empty text.
void frmWizard1::Sim_Put() {
    forms::BusyPointer busy;
    setRule(QStringLiteral("SIMULATION ENABLED"), flagValue(chkSimulation1->isChecked()));
    const QString variance = txtSimulation[1]->text();
    QString noise = variance;
    if (!variance.isEmpty() && variance != QLatin1String(" ")) {
        const double v = valueOf(variance);
        // Takes the last three characters behind one blank: "1.0" becomes " 1.0". An empty field,
        // a single blank or a value outside 0 to 9.9 is written as typed.
        if (v >= 0 && v <= 9.9) noise = QLatin1Char(' ') + variance.right(3);
    }
    setRule(QStringLiteral("NOISE SERIES"), noise);
    const QString seed = txtSimulation[2]->text();
    QString written = seed;
    if (!seed.isEmpty() && seed != QLatin1String(" ")) {
        const double v = valueOf(seed);
        // Pads the seed on the left to four characters: "7" becomes "   7", "42" becomes "  42"
        // and "123" becomes " 123". Taking only the rightmost digits drops blanks already there,
        // so "   0" does not grow. A seed of 1000 matches no branch and goes out unchanged.
        if (v >= 0 && v <= 9) written = QStringLiteral("   ") + seed.right(1);
        else if (v >= 10 && v <= 99) written = QStringLiteral("  ") + seed.right(2);
        else if (v >= 100 && v <= 999) written = QLatin1Char(' ') + seed.right(3);
    }
    setRule(QStringLiteral("SEED VALUE"), written);
}
