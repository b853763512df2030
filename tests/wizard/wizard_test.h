// A wizard test: a workbench application folder with the installed rules,
// a loaded problem set described by its properties, and the wizard window
// driven through its buttons as a person does.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "common/foundation/clSeriesProperties.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"

namespace vxtest {

class WizardTest : public WorkbenchTest {
public:
    void SetUp() override {
        WorkbenchTest::SetUp();
        wizardResults() = WizardResults{};
        problemSet(1, 12, 144, 12);
    }

    // The loaded problem set: its series, seasonality, observations, horizon and retained values.
    void problemSet(int series, int seasonality, int observations, int forecasts, int retained = 0) {
        clSeriesProperties& p = vxmain().objSeriesProperties();
        p.setNumberOfSeries(static_cast<int16_t>(series));
        p.setSeasonality(static_cast<int16_t>(seasonality));
        p.setNumberOfObservations(static_cast<int16_t>(observations));
        p.NumberOfForecasts = static_cast<int16_t>(forecasts);
        p.NumberOfRetainedValues = static_cast<int16_t>(retained);
    }

    // The wizard as Process/Run opens it.
    frmWizard1& open(WizardGrid grid = {QStringLiteral("AIRLINE"), {}, {}}) {
        wizard = std::make_unique<frmWizard1>(grid);
        wizard->Form_Load();
        wizard->show();
        QCoreApplication::processEvents();
        return *wizard;
    }
    void next() { wizard->cmdNav_Click(3); }
    void back() { wizard->cmdNav_Click(2); }
    void finish() { wizard->cmdNav_Click(4); }
    void type(int index) { wizard->optModelingType[static_cast<std::size_t>(index)]->setChecked(true); }

    // The page of the options step on display, by its frame's name.
    QString optionsPage() const {
        for (QWidget* page : wizard->fraStep[4]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (page->objectName().startsWith(QLatin1String("fra")) && !page->isHidden()) return page->objectName();
        return {};
    }

    std::string rules(const char* file = "ENGINE.USR") const { return readFile(run.file(file)); }

    // A stored model of the output series `output` (its first line) in the
    // application folder: a noise model alone, or with blocks of `inputs`.
    void storeModel(const QString& name, const QString& output = QStringLiteral("AIRLINE"), const QStringList& inputs = {}) const {
        std::string text = (output.leftJustified(37) + QString::number(inputs.size() + 1).rightJustified(4)).toStdString() +
                           "\r\n     0\r\n        1.00         0.0\r\n     0     2     2\r\n     1    12            \r\n     1     1\r\n"
                           "     1    12\r\n         0.4         0.6\r\n";
        for (const QString& input : inputs)
            text += input.toStdString() + "\r\n        1.00         0.0\r\n     0     0     1\r\n     1\r\n     0\r\n         1.0\r\n";
        writeFile(run.file(name.toStdString()), text);
    }

    std::unique_ptr<frmWizard1> wizard;
};

// The value of `keyword` in a rules text: from its first "|" to the line's end.
inline std::string ruleValue(const std::string& rules, const std::string& keyword) {
    const auto at = rules.find(keyword);
    if (at == std::string::npos) return "<missing>";
    const auto bar = rules.find('|', at);
    return rules.substr(bar + 1, rules.find('\r', bar) - bar - 1);
}

}  // namespace vxtest
