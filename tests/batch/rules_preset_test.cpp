// The modelling-rules wizard as the aggregation's and the pooling's runs
// preset it: which modelling types stay open, which one is selected, and
// the local-trend box, for each preset on a wizard that loaded on the ZMT
// rules.
#include <QCheckBox>
#include <QRadioButton>

#include "batch/run/rules_preset.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_results.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/simulated_sets.h"

namespace {

class RulesPresets : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        wbData() = WorkbenchData{};
        wizardResults() = WizardResults{};
        for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) write(QLatin1String(rules), vxtest::quickRules());
    }
};

// The wizard's options by their captions' numbers: "1. With ZMT Rules" is element 2.
struct Expected {
    RulesPreset preset;
    const char* name;
    // Per caption number 1 to 5: enabled, then selected.
    bool enabled[5];
    bool selected[5];
    bool trendEnabled, trendChecked;
};

TEST_F(RulesPresets, EachPresetOpensItsModellingTypesAndSetsTheTrendBox) {
    const int element[5] = {2, 0, 3, 1, 4};  // caption number n at element[n - 1]
    const Expected cases[] = {
        {RulesPreset::Children, "children", {true, false, false, false, false}, {true, false, false, false, false}, false, false},
        {RulesPreset::ParentZmtRules, "parent, ZMT rules", {true, false, false, false, false}, {true, false, false, false, false}, true, true},
        {RulesPreset::ParentUserRules, "parent, user rules", {false, true, false, false, false}, {false, true, false, false, false}, false, false},
        {RulesPreset::Pooling, "pooling", {false, false, true, true, false}, {false, false, false, true, false}, false, false},
    };
    for (const Expected& c : cases) {
        frmWizard1 wizard(WizardGrid{QStringLiteral("Y"), {false}, {QStringLiteral("X")}, true});
        wizard.Form_Load();
        ASSERT_TRUE(wizard.optModelingType[2]->isChecked()) << "loads on the ZMT rules";
        presetRulesWizard(wizard, c.preset);
        for (int n = 1; n <= 5; ++n) {
            const QRadioButton& o = *wizard.optModelingType[static_cast<std::size_t>(element[n - 1])];
            EXPECT_EQ(o.isEnabled(), c.enabled[n - 1]) << c.name << ": " << o.text().toStdString();
            EXPECT_EQ(o.isChecked(), c.selected[n - 1]) << c.name << ": " << o.text().toStdString();
        }
        EXPECT_EQ(wizard.cboLocalTimeTrend->isEnabled(), c.trendEnabled) << c.name;
        EXPECT_EQ(wizard.cboLocalTimeTrend->isChecked(), c.trendChecked) << c.name;
    }
}

}  // namespace
