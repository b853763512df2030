// The files a simulation leaves: the SIP/SLURP XML of the leads, the
// series' simulation file, WDD.OUT; and a causal input's simulated futures
// read back from its own simulation file into the output's simulation.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "engine/forecast/simulated_limits.h"
#include "engine/forecast/simulation_files.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

namespace {

using namespace tamberly;

// Runs the simulation of a small data set and checks what it leaves behind: in the working
// directory, on the console and in the shared areas such as SIM and OPT. A test sets up its series
// with univariate() or withInput(), may write an input's .FUM file, then calls simulate(), which
// asks simulationEligible() first and runs SIMCAST if the answer is yes. The areas are global and
// the files outlast a run, so the fixture resets the state before every test, and tests that run
// twice restore the seed, switch or file the second run needs. Files are read back as raw lines or
// parsed as XML.
constexpr int kLeads = 4;
constexpr int kSims = 200;
constexpr int kObservations = 120;

// xmlGetProp hands over an allocated string, so the text is copied before xmlFree releases it. A
// missing attribute comes back as "", just like an empty one.
std::string attribute(xmlNode* node, const char* name) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// For the last value find() gives npos, which min() cuts to the text's length; `at` then lands one
// past the end and stops the loop. "1,2" is cut at 1 and then at 3, giving two values. Empty text
// gives none, while an empty field between two commas makes std::stod throw.
std::vector<double> commaValues(const std::string& text) {
    std::vector<double> v;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        v.push_back(std::stod(text.substr(at, end - at)));
        at = end + 1;
    }
    return v;
}

// A simulation file as another run would have left it: nsim x nf values,
// lead after lead, each value `value(h, i)`.
template <class F>
void writeInputFile(const std::string& name, int nsim, int nf, F value) {
    // The stream closes when the function returns, so the values are on disk before the code under
    // test opens the file.
    std::ofstream out(name + ".FUM");
    out << name << "\n " << nsim << "\n " << nf << "\n";
    for (int h = 1; h <= nf; ++h)
        for (int i = 1; i <= nsim; ++i) out << "   " << value(h, i) << "\n";
}

// Holds the arguments SIMCAST takes by bare pointer. The vectors must keep kLeads or kObservations
// elements, since no length travels with the pointers except those two counts.
class SimulationFiles : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        // Replaced whole, so that no model or simulated path of an earlier run reaches this one.
        MODTAB = ModelTable{};
        SIM = SimulationArea{};
        // An eligibility check that fails sets this switch to 0, so it must be set again before
        // another attempt.
        OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
        OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
        OPT.OPTREAL(opt::SEED) = 4321.0;
        ENT.simTrials = kSims;
        ENT.simPackets = 0;
        ENT.IMODE = ENT.IMODE0 = 1;
        FIN.RSQEQ = 0.5;
        // These two figures, 12.5 and 110, are looked up later in WDD.OUT; change them together
        // with that check.
        FIN.residualSumOfSquares = 12.5;
        FIN.residualDF = 110;
        for (int t = 0; t < kObservations; ++t) residuals[static_cast<std::size_t>(t)] = std::sin(1.7 * t);
        fc = {10, 11, 12, 13};
    }

    void univariate() {
        dataSet({"SALES"}, kObservations, 12, 2010, 1);
        MODTAB.XLAM(1) = 1.0;
    }

    // Output Y with one stochastic input X of weights w (lag 0 first).
    void withInput(const std::vector<double>& w) {
        // X is column 1 and Y, the output, column 2. The input's own forecast goes into the rows
        // after the data: rows 121 to 124 hold 101 to 104.
        dataSet({"X", "Y"}, kObservations, 12, 2010, 1);
        MODTAB.XLAM(1) = MODTAB.XLAM(2) = 1.0;
        weights = {w};
        for (int h = 1; h <= kLeads; ++h) SER.XVAL(static_cast<std::size_t>(kObservations + h), 1) = 100.0 + h;
    }

    // False means either that the run was refused or that SIMCAST left a nonzero IRETC. The series
    // count doubles as the number of the output, which is why the output is last in every data set
    // here.
    bool simulate() {
        if (!simulationEligible(SER.NSERIE, kLeads, weights)) return false;
        const std::vector<double> whiteNoise = {1.0, 0.0, 0.0, 0.0};
        SIMCAST(kObservations, kLeads, fc.data(), whiteNoise.data(), residuals.data(), 1, {}, low.data(), upp.data());
        return IRETC == 0;
    }

    // Written as a copy from a sized vector because braces around a number would make a vector of
    // one element.
    std::vector<double> residuals = std::vector<double>(kObservations);
    std::vector<double> fc, low = std::vector<double>(kLeads), upp = std::vector<double>(kLeads);
    std::vector<std::vector<double>> weights;
};

// Fourteen characters of the long name end in the blank after SALES, and eight in the blank after
// MONTHLY; both stems lose it. The mode is global and this test has no fixture, so it is put back
// to 1 at the end.
TEST(SimulationFileNames, StemIsTheNameCutWithinFourteenCharactersOrEightInModeZero) {
    ENT.IMODE0 = 1;
    EXPECT_EQ(simulationStem(text::fixed("MONTHLY SALES OF WIDGETS", NAME_LENGTH)), "MONTHLY SALES");
    EXPECT_EQ(simulationStem(text::fixed("Y", NAME_LENGTH)), "Y");
    ENT.IMODE0 = 0;
    EXPECT_EQ(simulationStem(text::fixed("MONTHLY SALES OF WIDGETS", NAME_LENGTH)), "MONTHLY");
    ENT.IMODE0 = 1;
}

TEST(SimulationFileNames, PacketValuesAreTwelveColumnsEachSeparatedByCommas) {
    std::vector<double> v(1000, -1234.567);
    const std::string text = packetValues(v.data(), 1000);
    // One leading character, 1000 fields of 12 and 999 commas between them make 13000.
    EXPECT_EQ(text.size(), 1u + 12u * 1000u + 999u);
    EXPECT_EQ(text.substr(0, 14), "     -1234.57,");
    EXPECT_NE(text.back(), ',');
}

TEST_F(SimulationFiles, TheSlurpHoldsOnePacketPerLeadWithTheLeadsValuesAndTheirSummary) {
    univariate();
    ASSERT_TRUE(simulate());
    xmlDoc* doc = xmlReadFile("SALES.XML", nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << "the XML file is not well-formed";
    xmlNode* root = xmlDocGetRootElement(doc);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "SLURP");
    EXPECT_EQ(attribute(root, "name"), "Example");
    EXPECT_EQ(attribute(root, "coherent"), "True");
    EXPECT_EQ(attribute(root, "origin"), "Veltrix");

    // The values of each lead, in replication order, from the simulation file.
    const vxtest::Lines fum = vxtest::rawLines("SALES.FUM");
    // Three heading lines and 4 x 200 values, 803 in all. The assertion stops the test here if
    // lines are missing, before they are indexed below.
    ASSERT_EQ(fum.size(), 3u + kLeads * kSims);
    EXPECT_EQ(fum[0], "SALES");
    EXPECT_EQ(std::stoi(fum[1]), kSims);
    EXPECT_EQ(std::stoi(fum[2]), kLeads);

    int h = 0;
    for (xmlNode* sip = root->children; sip; sip = sip->next) {
        // Blank text between elements is a node too; counting it would put h out of step with the
        // leads.
        if (sip->type != XML_ELEMENT_NODE) continue;
        ++h;
        ASSERT_STREQ(reinterpret_cast<const char*>(sip->name), "SIP");
        char name[32];
        std::snprintf(name, sizeof name, "Forecast%05d", h);
        EXPECT_EQ(attribute(sip, "name"), name);
        EXPECT_EQ(attribute(sip, "type"), "CSV");
        EXPECT_EQ(std::stoi(attribute(sip, "count")), kSims);
        EXPECT_EQ(attribute(sip, "csvr"), "02");
        EXPECT_NEAR(std::stod(attribute(sip, "Base")), fc[static_cast<std::size_t>(h - 1)], 1e-9);

        xmlChar* content = xmlNodeGetContent(sip);
        const std::vector<double> values = commaValues(reinterpret_cast<const char*>(content));
        xmlFree(content);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kSims));
        // The packet's values are rounded to two decimals, hence the half unit of 0.005. Lead 2
        // starts at line index 3 + 1 x 200 = 203 of the simulation file.
        for (int i = 0; i < kSims; ++i)
            EXPECT_NEAR(values[static_cast<std::size_t>(i)],
                        std::stod(fum[static_cast<std::size_t>(3 + (h - 1) * kSims + i)]), 0.005 + 1e-9);
        const double mean = std::accumulate(values.begin(), values.end(), 0.0) / kSims;
        double ss = 0;
        for (double v : values) ss += (v - mean) * (v - mean);
        EXPECT_NEAR(std::stod(attribute(sip, "SipMean")), mean, 1e-3 * std::fabs(mean) + 0.01);
        // The sample deviation, divided by 199 and not 200.
        EXPECT_NEAR(std::stod(attribute(sip, "SipStd")), std::sqrt(ss / (kSims - 1)), 1e-3);
        EXPECT_NEAR(std::stod(attribute(sip, "SipMin")), *std::min_element(values.begin(), values.end()), 0.01);
        EXPECT_NEAR(std::stod(attribute(sip, "SipMax")), *std::max_element(values.begin(), values.end()), 0.01);
    }
    EXPECT_EQ(h, kLeads);
    xmlFreeDoc(doc);

    // WDD.OUT: no input effects, the spread of lead 1, the model's sums.
    const vxtest::Lines wdd = vxtest::rawLines("WDD.OUT");
    ASSERT_EQ(wdd.size(), 1u);
    EXPECT_NE(wdd[0].find("12.5"), std::string::npos);
    EXPECT_NE(wdd[0].find("110"), std::string::npos);
}

// A stand-alone run (mode 0) names the XML file on the console at the end;
// other callers get no console line.
TEST_F(SimulationFiles, AStandAloneRunNamesTheFileOnTheConsole) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        univariate();
        ENT.IMODE = mode;
        testing::internal::CaptureStderr();
        const bool simulated = simulate();
        const std::string console = testing::internal::GetCapturedStderr();
        // Restored before the assertion, which would otherwise leave the test with the global mode
        // still at 0.
        ENT.IMODE = 1;
        ASSERT_TRUE(simulated);
        EXPECT_EQ(console.find("\n* IN MSFILI SAVING DATA TO SALES.XML\n") != std::string::npos, mode == 0) << console;
    }
}

TEST_F(SimulationFiles, ASecondRunReplacesTheSimulationFile) {
    univariate();
    ASSERT_TRUE(simulate());
    ASSERT_TRUE(simulate());
    // Appending would have left two headings and two sets of values, 1606 lines instead of 803.
    EXPECT_EQ(vxtest::rawLines("SALES.FUM").size(), 3u + kLeads * kSims);
}

TEST_F(SimulationFiles, AnInputsSimulatedFutureShiftsTheOutputByItsWeights) {
    // Without the input's paths the output's values are the shocks around
    // the forecast; with paths 3 above the input's own forecast at every
    // lead, lead 1 moves by w0 x 3 and later leads by (w0 + w1) x 3.
    withInput({2.0, 0.5});
    writeInputFile("X", kSims, kLeads, [](int h, int) { return 100.0 + h + 3.0; });
    ASSERT_TRUE(simulate());
    // A copy, because the second run overwrites SIM.SIMV.
    const std::vector<double> shifted = SIM.SIMV;
    EXPECT_FALSE(vxtest::present("X.FUM")) << "the input's file is used once";

    withInput({2.0, 0.5});
    writeInputFile("X", kSims, kLeads, [](int h, int) { return 100.0 + h; });
    // With the same seed both runs draw the same shocks, which cancel in the difference and leave
    // the input's effect alone.
    OPT.OPTREAL(opt::SEED) = 4321.0;
    ASSERT_TRUE(simulate());
    for (int h = 1; h <= kLeads; ++h) {
        // 2.0 x 3 = 6 at lead 1, then (2.0 + 0.5) x 3 = 7.5 once the lag 1 weight also meets a
        // shifted value.
        const double expected = (h == 1 ? 2.0 : 2.5) * 3.0;
        for (int i = 1; i <= kSims; i += 37)
            EXPECT_NEAR(shifted[static_cast<std::size_t>((h - 1) * kSims + i - 1)] - SIM.simv(i, h), expected, 1e-9)
                << "lead " << h;
    }
    // One effect record per replication and lead for the one input.
    EXPECT_EQ(vxtest::rawLines("WDD.OUT").size(), static_cast<std::size_t>(kLeads * kSims) + 2u);
}

// The marker file KESTELME.XXX decides whether a rejected input file stays on disk; the refusal
// itself is the same with or without it.
TEST_F(SimulationFiles, AnInputFileOfOtherCountsOrNoneSwitchesTheSimulationOff) {
    struct Case {
        const char* what;
        int nsim;
        bool write;
        bool keep;
        const char* line;
    };
    const Case cases[] = {
        {"other counts", kSims / 2, true, false, "*DISABLED SIMULATION X HAS INCONSISTENT CONTENT IN X.FUM"},
        {"other counts, kept", kSims / 2, true, true, "*DISABLED SIMULATION X HAS INCONSISTENT CONTENT IN X.FUM"},
        {"no file", kSims, false, false, "*DISABLED CAUSAL SIMULATION DUE TO X AS (FUM) DOES NOT EXIST"},
    };
    for (const Case& c : cases) {
        // The case before has switched the simulation off, so the whole state is built anew for
        // each case.
        SetUp();
        withInput({1.0});
        std::remove("KESTELME.XXX");
        // The "kept" case leaves its X.FUM behind, and the "no file" case after it would find that
        // one.
        std::remove("X.FUM");
        if (c.keep) std::ofstream("KESTELME.XXX") << "\n";
        if (c.write) writeInputFile("X", c.nsim, kLeads, [](int, int) { return 1.0; });
        // An old limits file is planted so that its absence afterwards shows the refusal deleted
        // it.
        std::ofstream("SIPLIM.TXT") << "old\n";
        int unit = 0;
        FIOGTU(unit);
        SESAME(unit, "REPORT.TXT");
        FSV.LUOUT = unit;
        EXPECT_FALSE(simulationEligible(2, kLeads, weights)) << c.what;
        // The report's unit is released before the file is read back, so that its lines are
        // complete.
        FILECL(unit, 0, 0);
        FSV.LUOUT = 0;
        EXPECT_EQ(OPT.OPTINT(opt::SIMULATED_LIMITS), 0) << c.what;
        EXPECT_FALSE(vxtest::present("SIPLIM.TXT")) << c.what;
        const vxtest::Lines report = vxtest::rawLines("REPORT.TXT");
        EXPECT_NE(std::find(report.begin(), report.end(), c.line), report.end()) << c.what;
        if (c.write) {
            EXPECT_EQ(vxtest::present("X.FUM"), c.keep) << c.what;
        }
    }
}

// PRICE comes with simulated futures and PROMO is of the supplied type. Together they are refused
// unless KESTELME.ZMT exists, and then PRICE alone is entered in SIM.INPUTS.
TEST_F(SimulationFiles, InputsOfBothKindsAreNotSimulatedTogether) {
    dataSet({"PRICE", "PROMO", "Y"}, kObservations, 12, 2010, 1);
    MODTAB.XLAM(3) = 1.0;
    SER.ITYP(2) = TYPE_SUPPLIED;
    weights = {{1.0}, {1.0}};
    writeInputFile("PRICE", kSims, kLeads, [](int, int) { return 1.0; });
    EXPECT_FALSE(simulationEligible(3, kLeads, weights));
    // Set again because the refused call may have cleared it, which would make the second call
    // fail for another reason.
    OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
    std::ofstream("KESTELME.ZMT") << "\n";
    EXPECT_TRUE(simulationEligible(3, kLeads, weights));
    EXPECT_EQ(SIM.INPUTS.size(), 1u);
}

}  // namespace
