#include "workbench/model_choice/frmDefaults.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/rules_buffer.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/wizard_files.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

frmDefaults::frmDefaults(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral(" Since you have selected to use an existing model, the file ENGINE.ZMT must "
                                       "be provided.  You may provide the file yourself or you could select one of "
                                       "the default versions listed below and we will generate the applicable "
                                       "ENGINE.ZMT file."),
                        this)),
      Command1(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("frmDefaults"));
    setWindowTitle(QStringLiteral("For your information"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setWordWrap(true);
    const char* captions[] = {" User will provide ENGINE.ZMT before processing series",
                              "Predict defaults - only forecasts are generated",
                              "Tune defaults - model is tuned and forecasts are generated, if specified.",
                              "ReModel defaults - model is tuned, remodeled, and forecasts are generated, if specified."};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    for (std::size_t i = 0; i < Option1.size(); ++i) {
        Option1[i] = new QRadioButton(QLatin1String(captions[i]), this);
        layout->addWidget(Option1[i]);
    }
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    // Predicting needs forecasts to make.
    Option1[1]->setEnabled(vxmain().objSeriesProperties().NumberOfForecasts != 0);
    Option1[0]->setChecked(true);
    connect(Command1, &QPushButton::clicked, this, &frmDefaults::Command1_Click);
}

void frmDefaults::Command1_Click() {
    int choice = 0;
    for (std::size_t i = 0; i < Option1.size(); ++i)
        if (Option1[i]->isChecked()) choice = static_cast<int>(i);
    if (choice != 0) apply(choice);
    accept();
}

void frmDefaults::apply(int choice) {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("frmDefaults"), QStringLiteral("Command1_Click"));
    try {
        const char* presets[] = {nullptr, "PREDICT.ZMT", "TUNE.ZMT", "REMODEL.ZMT"};
        // The presets are read from the working folder.
        copyAppFile(QDir::current().absoluteFilePath(QLatin1String(presets[choice])), QStringLiteral("ENGINE.ZMT"));
        if (choice >= 2) {
            cMsgBox& box = m.objMsgBox();
            box.Display(QStringLiteral("Do you wish to save the new model?"), forms::vbYesNo,
                        QStringLiteral("Model Option"));
            if (box.Response == forms::vbYes) {
                wbData().bSaveModel = true;
                writeAppFile(QStringLiteral("SAVEMOD.ZMT"), QStringLiteral(" Save Model\r\n"));
            }
        }
        read_analyze_jcl(QString());
        if (!m.bExit) write_ANALYZE_jcl();
    } catch (const forms::RuntimeError& error) {
        // A preset that is missing or an ENGINE.ZMT that cannot be written
        // would otherwise leave the run on a control file nobody chose.
        ReportError(error);
        m.bExit = true;
    }
}
