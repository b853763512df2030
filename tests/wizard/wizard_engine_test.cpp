// Every option the wizard writes, read back by the engine's control-file
// reader: the value typed on a page is the value the engine runs with.
#include <QLabel>
#include <QTreeWidget>
#include <cmath>
#include <functional>

#include "engine/control/control_file.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "tests/wizard/wizard_test.h"

namespace {

using namespace tamberly;

// The test body calls an option's action once for each of these stages, in this order, just before
// leaving the matching page or finishing.
enum class Stage { Identification, Estimation, Forecasting, Finish };

// One row is one test. The set function is called at every stage and has to ignore those it is not
// meant for; the engine function is called only after the rules file has been read back, so it
// sees what the engine stored.
struct Option {
    const char* name;
    int series;
    std::function<void(frmWizard1&, Stage)> set;  // what the person does on each stage
    std::function<double()> engine;               // what the engine read
    double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the option's name on a failure;
// without it the parameter would be shown as raw bytes.
void PrintTo(const Option& o, std::ostream* os) { *os << o.name; }

// Acts on one stage only.
std::function<void(frmWizard1&, Stage)> on(Stage stage, std::function<void(frmWizard1&)> act) {
    // Stage and action are captured by value because the returned function is kept in the option
    // table long after this call has ended.
    return [stage, act](frmWizard1& w, Stage now) {
        if (now == stage) act(w);
    };
}
auto text(int field, const char* value) {
    // The captured pointer stays valid because the table passes string literals, which live as
    // long as the program.
    return on(Stage::Estimation, [=](frmWizard1& w) { w.txtModelEst[static_cast<std::size_t>(field)]->setText(QLatin1String(value)); });
}
auto box(int b, bool state) {
    return on(Stage::Estimation, [=](frmWizard1& w) { w.chkModelEst[static_cast<std::size_t>(b)]->setChecked(state); });
}
auto lambdas(std::vector<const char*> values) {
    // All ten boxes are written, the unused ones with an empty text, so that no proposed lambda is
    // left to add to the count. The closing Next leaves the lambda entry, and the test's own Next
    // then leaves the estimation page.
    return on(Stage::Estimation, [=](frmWizard1& w) {
        w.cmdModelEst[3]->click();
        for (std::size_t i = 0; i < 10; ++i) w.txtLambda_Est[i]->setText(i < values.size() ? QLatin1String(values[i]) : QString());
        w.cmdNav_Click(3);
    });
}
// The word is looked up when the function is called, not when the table is built. The table is
// built before any test runs, while SetUp replaces the contents of OPT for each case.
auto optint(int word) { return [word] { return static_cast<double>(OPT.OPTINT(static_cast<std::size_t>(word))); }; }
auto optreal(int word) { return [word] { return OPT.OPTREAL(static_cast<std::size_t>(word)); }; }

// Rows on difference factors, causal constraint and lead use two series, because the causal
// choices are hidden for a single one. The two change limits are typed in percent and read as
// fractions, so "00.5" is expected as 0.005, while confidence levels stay in percent: "90.0" is
// read as 90.
const Option kOptions[] = {
    {"intermittent demand", 1, on(Stage::Identification, [](frmWizard1& w) { w.chkAutoModelID[1]->setChecked(true); }), optint(opt::INTERMITTENT), 1},
    {"difference factors", 2, on(Stage::Identification, [](frmWizard1& w) { w.chkAutoModelID[2]->setChecked(true); }), optint(opt::TF_DIFFERENCING), 1},
    {"causal constraint", 2, on(Stage::Identification, [](frmWizard1& w) { w.chkAutoModelID[3]->setChecked(true); }), optint(opt::CONSTRAIN_CAUSAL), 1},
    {"maximum lead", 2, on(Stage::Identification, [](frmWizard1& w) { w.txtAutoModelID1->setText("3"); }), optint(opt::MAX_LEAD), 3},
    {"maximum lead of nought", 2, on(Stage::Identification, [](frmWizard1& w) { w.txtAutoModelID1->setText("0"); }), optint(opt::MAX_LEAD), 0},
    {"estimation off", 1, on(Stage::Estimation, [](frmWizard1& w) { w.chkModelEst[1]->setChecked(false); }), optint(opt::ESTIMATION), 0},
    {"error sum of squares change", 1, text(1, "00.5"), optreal(opt::SSQ_CHANGE), 0.005},
    {"parameter change", 1, text(2, "01.0"), optreal(opt::PARAM_CHANGE), 0.01},
    {"iterations", 1, text(3, "35"), optint(opt::ITERATIONS), 35},
    {"iterations of one digit", 1, text(3, "7"), optint(opt::ITERATIONS), 7},
    {"necessity off", 1, box(11, false), optint(opt::NECESSITY), 0},
    {"necessity level", 1, text(9, "90.0"), [] { return OPT.CONFNEC; }, 90},
    {"stochastic sufficiency off", 1, box(2, false), optint(opt::SUFF_STOCHASTIC), 0},
    {"stochastic level", 1, text(4, "97.5"), [] { return OPT.CONFSS; }, 97.5},
    {"deterministic sufficiency off", 1, box(3, false), optint(opt::SUFF_DETERMINISTIC), 0},
    {"deterministic level", 1, text(5, "92.0"), optreal(opt::LEVEL_DETERMINISTIC), 92},
    {"outliers", 1, text(6, "12"), optint(opt::MAX_OUTLIERS), 12},
    {"pulses off", 1, box(5, false), optint(opt::PULSES), 0},
    {"steps off", 1, box(7, false), optint(opt::STEPS), 0},
    {"seasonal pulses off", 1, box(9, false), optint(opt::SEASONAL_PULSES), 0},
    {"local trends on", 1, box(8, true), optint(opt::LOCAL_TRENDS), 1},
    {"fix-up off", 1, box(15, false), optint(opt::FIXUP), 0},
    {"observations in a group", 1, text(7, "20"), optint(opt::GROUP_MIN), 20},
    {"variance test off", 1, box(13, false), optint(opt::VARIANCE_TEST), 0},
    {"variance level", 1, text(10, "95.0"), optreal(opt::LEVEL_VARIANCE), 95},
    {"residuals to pool", 1, text(11, "12"), optint(opt::POOL_RESIDUALS), 12},
    {"constancy test on", 1, box(14, true), optint(opt::CONSTANCY), 1},
    {"constancy level", 1,
     on(Stage::Estimation, [](frmWizard1& w) {
         // The test is switched on before its level is typed, so both go into the same rules. The
         // level is read from an integer word, hence 97 for "97.0".
         w.chkModelEst[14]->setChecked(true);
         w.txtModelEst[12]->setText("97.0");
     }),
     optint(opt::CONSTANCY_LEVEL), 97},
    {"one lambda", 1, lambdas({"0.50"}), optint(opt::LAMBDA_COUNT), 1},
    {"first lambda", 1, lambdas({"0.50", "-0.5"}), optreal(opt::LAMBDA_FIRST), 0.5},
    {"second lambda", 1, lambdas({"0.50", "-0.5"}), optreal(opt::LAMBDA_FIRST + 1), -0.5},
    {"lambda count", 1, lambdas({"1.00", "0.50", "0.00", "-0.5", "-1.0"}), optint(opt::LAMBDA_COUNT), 5},
    {"pooled groups", 1,
     on(Stage::Estimation, [](frmWizard1& w) { w.cmdModelEst[1]->click(); }), [] { return static_cast<double>(OPT.NGROUP); }, 4},
    {"forecasting off", 1, on(Stage::Forecasting, [](frmWizard1& w) { w.chkModelForecasting[1]->setChecked(false); }), optint(opt::FORECASTING), 0},
    {"confidence limit", 1, on(Stage::Forecasting, [](frmWizard1& w) { w.txtModelForecasting2->setText("80.0"); }), optreal(opt::LEVEL_FORECAST), 80},
    {"positive forecasts", 1, on(Stage::Forecasting, [](frmWizard1& w) { w.chkModelForecasting[3]->setChecked(true); }), optint(opt::POSITIVE_FORECASTS), 1},
    {"integer forecasts", 1, on(Stage::Forecasting, [](frmWizard1& w) { w.chkModelForecasting[4]->setChecked(true); }), optint(opt::INTEGER_FORECASTS), 1},
    {"last pulse to step", 1, on(Stage::Forecasting, [](frmWizard1& w) { w.chkModelForecasting[5]->setChecked(true); }), optint(opt::PULSE_TO_STEP), 1},
    {"pulse to seasonal pulse", 1, on(Stage::Forecasting, [](frmWizard1& w) { w.chkModelForecasting[6]->setChecked(true); }), optint(opt::PULSE_TO_SEASONAL), 1},
    {"model form stored", 1,
     on(Stage::Finish, [](frmWizard1& w) {
         // Saving is chosen on the last step, after every option page has been left, so this row
         // also shows that Finish writes choices made there.
         w.chkSaveModels->setChecked(true);
     }),
     [] { return static_cast<double>(OPT.STOREMF); }, 1},
    {"simulation off", 1, on(Stage::Finish, [](frmWizard1&) {}), optint(opt::SIMULATION), 0},
};

class EngineReads : public vxtest::WizardTest, public ::testing::WithParamInterface<Option> {
public:
    // The engine keeps its state in globals that outlive a test. They are reset here so that a
    // value left by the previous case cannot satisfy the next one.
    void SetUp() override {
        WizardTest::SetUp();
        FORMATZ();
        OPT = OptionStore{};
        TRG = TriggerArea{};
        FSV = FileServiceArea{};
        TRC = TraceArea{};
        TRC.LUTRC = 0;
        IRETC = 0;
        // The series length and period must agree with the problem set the test body creates,
        // which also has 144 values and seasonality 12.
        SER.NOB = 144;
        SER.NPER = 12;
    }
    void TearDown() override {
        // Files the engine has opened are closed before the base fixture does its own teardown.
        io::closeAll();
        WizardTest::TearDown();
    }
};

TEST_P(EngineReads, TheValueTypedInTheWizard) {
    const Option& o = GetParam();
    forms::ScriptedReplies replies;
    // The reply is queued before the wizard opens because a modal dialog would otherwise block the
    // test. Its answer of 4 is the group count the "pooled groups" row expects.
    replies.modal([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtGroupData")->setText("4");
        dialog.findChild<QPushButton*>("cmdYes")->click();
    });
    problemSet(o.series, 12, 144, 12);
    // The engine's counts are set by hand to match the problem set: one output series and the rest
    // inputs. Two series thus give NSERIE 2 and NINP 1.
    SER.NSERIE = o.series;
    SER.NINP = o.series - 1;
    wbData().iDataTypes(1) = 3;
    // The vector has one entry per input, all false, so no input is hidden; with one series it is
    // empty. Together with data type 3 this brings up the lead box that the "maximum lead" rows
    // type into.
    frmWizard1& w = open({QStringLiteral("AIRLINE"), std::vector<bool>(static_cast<std::size_t>(o.series - 1), false), {}});
    type(0);
    next();
    next();
    o.set(w, Stage::Identification);
    next();
    // The page is asserted before the action runs, since setting a widget works on a hidden page
    // too and a wrong turn would otherwise go unnoticed.
    ASSERT_EQ(optionsPage(), "fraModelEstimation1");
    o.set(w, Stage::Estimation);
    next();
    // Next can be refused with a message, so a failure here prints the last one shown.
    ASSERT_EQ(optionsPage(), "fraModelForecasting") << replies.shown().back().text.toStdString();
    o.set(w, Stage::Forecasting);
    next();
    ASSERT_EQ(w.currentStep(), 5);
    o.set(w, Stage::Finish);
    finish();
    ASSERT_FALSE(w.isVisible());
    ASSERT_TRUE(exists("ENGINE.GO"));
    // The wizard writes ENGINE.GO, while the reader takes its rules from ENGINE.ZMT, so the file
    // is copied before READZMT. A return code other than 0 ends the case before any value is
    // compared.
    QFile::copy(appPath("ENGINE.GO"), appPath("ENGINE.ZMT"));
    READZMT();
    ASSERT_EQ(IRETC, 0);
    // The engine keeps its reals in single precision.
    EXPECT_NEAR(o.engine(), o.expected, 1e-6 * std::max(1.0, std::fabs(o.expected))) << o.name;
}

// GoogleTest accepts only letters, digits and underscores in a test name, so "fix-up off" becomes
// fix_up_off. Two rows must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Wizard, EngineReads, ::testing::ValuesIn(kOptions), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
