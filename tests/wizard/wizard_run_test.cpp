// A whole run from the workbench with rules changed in the wizard: the
// engine's results follow the confidence level and the conversion of the
// forecasts the person chose.
#include <QAction>
#include <algorithm>
#include <cmath>

#include "common/forecast/frmProgress.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/wizard/wizard_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using Wizard = vxtest::WizardTest;

struct RunResult {
    double confidence;
    std::vector<double> forecasts;
    QString lowerHeading;
};

// The example with a quarter added to every observation: whole-number data
// would get whole-number forecasts whatever the rules say.
void writeFractionalExample(const QString& path) {
    std::vector<std::string> lines = vxtest::readLines(vxtest::fixture("../../examples/AIRLINE.ASC"));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i >= 13 ? std::to_string(std::stod(lines[i]) + 0.25) : lines[i]) + "\n";
    vxtest::writeFile(path.toStdString(), text);
}

// Process/Run on the example with user rules; `change` acts on the wizard's
// estimation tree page and forecasting page before Finish.
RunResult runWithUserRules(Wizard& t, const std::function<void(frmWizard1&, bool forecasting)>& change) {
    const QString path = t.appPath("AIRLINE.ASC");
    writeFractionalExample(path);
    vxtest::writeFile(t.run.file("SEED.ZMT"), "12345\n");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    w.mnu_File_Open_Click();
    EXPECT_TRUE(w.bDataLoaded);
    replies.modal([&](QDialog& window) {
        auto& wizard = dynamic_cast<frmWizard1&>(window);
        wizard.optModelingType[0]->setChecked(true);
        for (int k = 0; k < 3; ++k) wizard.cmdNav_Click(3);  // rules, identification, estimation
        change(wizard, false);
        wizard.cmdNav_Click(3);
        change(wizard, true);
        wizard.cmdNav_Click(3);
        wizard.cmdNav_Click(4);
    });
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        EXPECT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
        progress.btnOK->click();
    });
    w.mnu_forecast_run->trigger();
    EXPECT_EQ(replies.pending(), 0);
    const WorkbenchData& d = wbData();
    RunResult r{d.dStatistics.size() >= 8 ? d.dStatistics(8) : 0.0, {}, w.fpForecast->cellText(2, 1)};
    for (int i = 1; i <= d.iNumForecasts; ++i) r.forecasts.push_back(d.dForecasts(static_cast<std::size_t>(i)));
    w.close();
    return r;
}

TEST_F(Wizard, AWholeRunFollowsTheRulesChangedInTheWizard) {
    const RunResult standard = runWithUserRules(*this, [](frmWizard1&, bool) {});
    EXPECT_DOUBLE_EQ(standard.confidence, 95.0) << "the installed rules";
    EXPECT_EQ(standard.lowerHeading, "Lower 95%");
    ASSERT_FALSE(standard.forecasts.empty());
    const auto whole = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return v == std::round(v); });
    };
    EXPECT_FALSE(whole(standard.forecasts));
    const RunResult changed = runWithUserRules(*this, [](frmWizard1& w, bool forecasting) {
        if (!forecasting) return;
        w.txtModelForecasting2->setText("80.0");
        w.chkModelForecasting[4]->setChecked(true);  // the forecasts as whole numbers
    });
    EXPECT_DOUBLE_EQ(changed.confidence, 80.0);
    EXPECT_EQ(changed.lowerHeading, "Lower 80%");
    ASSERT_EQ(changed.forecasts.size(), standard.forecasts.size());
    EXPECT_TRUE(whole(changed.forecasts));
    for (std::size_t i = 0; i < changed.forecasts.size(); ++i) EXPECT_NEAR(changed.forecasts[i], standard.forecasts[i], 0.5 + 1e-9) << i;
}

}  // namespace
