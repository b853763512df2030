// The prediction breakdown RHSIDE.TXT and <stem>.RHS, and the PMML export:
// its structure, parsed as XML, and its target kept out of its predictors.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>

#include "engine/control/catalogue.h"
#include "engine/forecast/pmml_export.h"
#include "engine/forecast/prediction_breakdown.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/fore_fixture.h"
#include "tests/forecast/forecast_state.h"

using namespace tamberly;
using vxtest::Lines;
using vxtest::rawLines;

namespace {

class Breakdown : public vxtest::ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        MODTAB = ModelTable{};
        MAKEBJ1B();
    }
    // y(t) = 2 + 0.6 y(t-1) + phi_tiny y(t-2) + 1.5 x(t) - 0.5 x(t-1) + 0.3 a(t-1)
    void run(double tinyY = 0.00005, int noiseTerms = 2) {
        const double phi[] = {1.0, -0.6, -tinyY};
        std::vector<double> w(2 * kRows, 0.0);
        w[0] = 1.5;
        w[1] = -0.5;
        w[kRows] = 1.0;
        w[kRows + 1] = 0.3;
        const int nw[] = {2, noiseTerms};
        PRTRST(2, phi, 3, w.data(), nw, kRows, 0.0);
    }
    static double netPrediction() {
        for (const std::string& l : rawLines("RHSIDE.TXT"))
            if (l.find("NET PREDICTION FOR Y(") != std::string::npos) return std::stod(l.substr(80, 20));
        return NAN;
    }
    static constexpr int kRows = 10;
};

// The value at NOB + 1 with forecasting on: every term from the values it
// multiplies, the input's future value included, and the running total.
TEST_F(Breakdown, RunningTotalIsTheModelsPrediction) {
    dataSet({"PRICE", "SALES"}, 6, 12, 2020, 1);
    for (int t = 1; t <= 7; ++t) SER.XVAL(static_cast<std::size_t>(t), 1) = 10.0 + t;  // row 7: a future value
    SER.XVAL(6, RESIDUAL_COLUMN) = 4.0;
    MODTAB.XLAM(2) = 1.0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = 2.0;
    OPT.OPTINT(opt::FORECASTING) = 1;
    OPT.IPRSW(27) = 1;  // as every model print leaves it: the note lines are written
    run();
    const double expected = 2.0 + 0.6 * 6 + 0.00005 * 5 + 1.5 * 17 - 0.5 * 16 + 0.3 * 4.0;
    EXPECT_NEAR(netPrediction(), expected, 1e-6);
    const Lines rhside = rawLines("RHSIDE.TXT");
    int yLines = 0;
    bool error = false;
    for (const std::string& l : rhside) {
        if (l.rfind("Y   ", 0) == 0) ++yLines;
        error = error || l.find("ERROR ADJUSTMENT") != std::string::npos;
    }
    EXPECT_EQ(yLines, 1);  // the tiny lag-2 coefficient adds to the total without a line
    EXPECT_TRUE(error);

    const Lines rhs = rawLines("SALES.RHS");
    ASSERT_GE(rhs.size(), 3u);
    EXPECT_EQ(rhs[0], "\"   1\",\"   2020\"");
    EXPECT_EQ(rhs[1].substr(0, 23), "\"CONSTANT             \"");
    EXPECT_EQ(text::trim(rhs[1].substr(33, 20)), "2.000");
    for (const std::string& l : rhs)
        if (l.size() == 110) {
            EXPECT_EQ(l.back(), '"') << l;
            EXPECT_EQ(l.substr(63, 4), ")\",\"") << l;
        }
}

// The edge cases: no constant, no error block with one noise weight, a
// short file name in mode 0, nothing at all for a transformed output.
TEST_F(Breakdown, EdgeCases) {
    dataSet({"PRICE", "TENLETTERS"}, 6, 12, 2020, 1);
    MODTAB.XLAM(2) = 1.0;
    ENT.IMODE = 0;
    run(0.0, 1);
    const Lines rhside = rawLines("RHSIDE.TXT");
    bool noConstant = false, error = false;
    for (const std::string& l : rhside) {
        noConstant = noConstant || l == "   NO CONSTANT IN MODEL";
        error = error || l.find("ERROR ADJUSTMENT") != std::string::npos;
    }
    EXPECT_TRUE(noConstant);
    EXPECT_FALSE(error);
    const Lines rhs = rawLines("TENLETTE.RHS");
    ASSERT_GE(rhs.size(), 2u);
    EXPECT_EQ(text::trim(rhs[1].substr(33, 20)), "0.000");

    std::remove("RHSIDE.TXT");
    MODTAB.XLAM(2) = 0.5;
    run();
    EXPECT_FALSE(vxtest::present("RHSIDE.TXT"));
}

// ------------------------------------------------------------------ PMML

struct XmlDoc {
    xmlDocPtr doc = nullptr;
    explicit XmlDoc(const char* path) : doc(xmlReadFile(path, nullptr, XML_PARSE_NONET)) {}
    ~XmlDoc() { xmlFreeDoc(doc); }
};

std::vector<xmlNodePtr> children(xmlNodePtr node, const char* name) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) out.push_back(c);
    return out;
}

std::string attr(xmlNodePtr node, const char* name) {
    xmlChar* v = xmlGetProp(node, BAD_CAST name);
    std::string s = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    return s;
}

TEST_F(Breakdown, PmmlOfAnAutoregressionWithAnInput) {
    PMM.NLAGS = {4, 3};  // the input at lags 0-3, the output at lags 0-2
    PMM.REGB = {1.25, 0.5, 0.25, 0.125, -0.5, 0.0, 0.7, -0.2};
    ECM(2, 8, 0);
    XmlDoc x("PMMLMOD.TXT");
    ASSERT_NE(x.doc, nullptr) << "not well-formed";
    xmlNodePtr root = xmlDocGetRootElement(x.doc);
    ASSERT_TRUE(xmlStrEqual(root->name, BAD_CAST "PMML"));
    EXPECT_EQ(attr(root, "version"), "4.1");
    ASSERT_EQ(children(root, "Header").size(), 1u);
    EXPECT_EQ(attr(children(children(root, "Header")[0], "Application")[0], "name"), "VELTRIX");

    const auto dict = children(root, "DataDictionary");
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(attr(dict[0], "numberOfFields"), "08");
    std::vector<std::string> fields;
    for (xmlNodePtr f : children(dict[0], "DataField")) {
        fields.push_back(attr(f, "name"));
        EXPECT_EQ(attr(f, "optype"), "continuous");
        EXPECT_EQ(attr(f, "dataType"), "double");
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"constant", "x01t-00", "x01t-01", "x01t-02", "x01t-03", "yt-00",
                                                "yt-01", "yt-02"}));

    const auto model = children(root, "RegressionModel");
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(attr(model[0], "functionName"), "regression");
    std::string predicted;
    int mining = 0;
    for (xmlNodePtr m : children(children(model[0], "MiningSchema")[0], "MiningField")) {
        ++mining;
        if (attr(m, "usageType") == "predicted") predicted += attr(m, "name");
    }
    EXPECT_EQ(mining, 7);  // every field but the constant
    EXPECT_EQ(predicted, "yt-00");
    EXPECT_EQ(children(children(model[0], "Output")[0], "OutputField").size(), 2u);

    const auto table = children(model[0], "RegressionTable");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(attr(table[0], "intercept")), 1.25);
    std::vector<std::pair<std::string, double>> predictors;
    for (xmlNodePtr p : children(table[0], "NumericPredictor"))
        predictors.emplace_back(attr(p, "name"), std::stod(attr(p, "coefficient")));
    const std::vector<std::pair<std::string, double>> expected = {
        {"x01t-00", 0.5}, {"x01t-01", 0.25}, {"x01t-02", 0.125}, {"x01t-03", -0.5}, {"yt-01", 0.7}, {"yt-02", -0.2}};
    EXPECT_EQ(predictors, expected);  // the target is not among its own predictors
    bool aligned = false;
    for (const std::string& l : rawLines("PMMLMOD.TXT"))
        aligned = aligned || l.find("name=\"x01t-03\" coefficient=\"" + fmt::write("(F25.10)", {-0.5}) + "\"") != std::string::npos;
    EXPECT_TRUE(aligned);
    EXPECT_EQ(pmmlFieldName(12, 3, 13), "x12t-03");
}

}  // namespace

// The data file: "Xkkt-ll" and "Yt-ll" headings, a pulse intervention
// left out, every value in 25 columns between commas.
TEST_F(Breakdown, PmmlDataLeavesPulsesOutAndKeepsItsWidths) {
    dataSet({"PRICE", "I~P00003", "SALES"}, 6, 12, 2020, 1);
    vxtest::setSeriesModel(1, {}, {{{0, 1}, {1.5, -0.5}}}, {});
    vxtest::setSeriesModel(2, {}, {{{0}, {40.0}}}, {});
    vxtest::setSeriesModel(3, {{{1}, {0.6}}}, {}, {});
    pmmlExport();
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(PMM.NLAGS, (std::vector<int>{3, 0, 2}));  // the input's weights carry the output's AR factor
    const Lines data = rawLines("PMMLDAT.TXT");
    ASSERT_EQ(data.size(), 5u);  // the heading and periods 3 to 6
    EXPECT_EQ(data[0], "X01t-00,X01t-01,X01t-02,Yt-00,Yt-01");
    std::string first;
    for (double v : {3.0, 2.0, 1.0, 3.0, 2.0}) first += (first.empty() ? "" : ",") + fmt::write("(1F25.10)", {v});
    EXPECT_EQ(data[1], first);
    for (std::size_t r = 1; r < data.size(); ++r) EXPECT_EQ(data[r].size(), 5u * 26u - 1u) << data[r];
}
