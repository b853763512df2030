// Test support of the forecasting stage and the light model: final models
// set straight into the model table, the R reference columns, and the light
// model's forecast computed from its files as the light forecaster does.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/core/light_model_files.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "tests/forecast/forecast_state.h"

namespace vxtest {

// Column `col` (0-based) of a CSV fixture of fore/ with a header line.
inline std::vector<double> foreColumn(const std::string& name, int col) {
    std::ifstream in(fixture("fore/" + name));
    std::vector<double> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string item;
        for (int c = 0; c <= col; ++c) std::getline(fields, item, ',');
        values.push_back(std::stod(item));
    }
    return values;
}

// Series k of the model table: coefficients of its factors, left side
// first; right-side factors of the output have the fixed leading 1.
struct FactorSpec {
    std::vector<int> lags;
    std::vector<double> coefs;
};

inline void setSeriesModel(int k, const std::vector<FactorSpec>& left, const std::vector<FactorSpec>& right,
                           const std::vector<int>& differencing, double power = 1.0) {
    using namespace tamberly;
    const auto ks = static_cast<std::size_t>(k);
    MODTAB.NFAC(1, ks) = static_cast<int>(left.size());
    MODTAB.NFAC(2, ks) = static_cast<int>(right.size());
    std::size_t f = 1, c = 1;
    for (const auto* side : {&left, &right})
        for (const FactorSpec& s : *side) {
            MODTAB.NCOF(f++, ks) = static_cast<int>(s.lags.size());
            for (std::size_t i = 0; i < s.lags.size(); ++i, ++c) {
                MODTAB.LAGS(c, ks) = s.lags[i];
                MODTAB.COEF(c, ks) = s.coefs[i];
            }
        }
    MODTAB.NDIF(ks) = static_cast<int>(differencing.size());
    for (std::size_t d = 0; d < differencing.size(); ++d) MODTAB.LDIF(d + 1, ks) = differencing[d];
    MODTAB.XLAM(ks) = power;
}

class ForecastModel : public ForecastState {
protected:
    void SetUp() override {
        ForecastState::SetUp();
        tamberly::MODTAB = tamberly::ModelTable{};
        tamberly::INPMOD = tamberly::InputModelTable{};
        tamberly::FDR = tamberly::ForecastDriverArea{};
        tamberly::setForecastCount(0);
    }

    // Series values (output last) into XVAL, the residual column cleared.
    static void values(int k, const std::vector<double>& v) {
        using namespace tamberly;
        std::fill(&SER.XVAL(1, static_cast<std::size_t>(k)), &SER.XVAL(1, static_cast<std::size_t>(k)) + XVAL_ROWS,
                  0.0);
        std::copy(v.begin(), v.end(), &SER.XVAL(1, static_cast<std::size_t>(k)));
        std::fill(&SER.XVAL(1, MAX_SERIES + 1), &SER.XVAL(1, MAX_SERIES + 1) + XVAL_ROWS, 0.0);
    }

    static double forecast(int h) {
        using namespace tamberly;
        return SER.XVAL(static_cast<std::size_t>(SER.NOB + h), static_cast<std::size_t>(SER.NSERIE));
    }
};

// The light model read back from VELXLITE.* in the run folder.
inline tamberly::lightmodel::Model readLightModel() {
    using namespace tamberly::lightmodel;
    Model m;
    std::vector<std::string> lines;
    std::string why;
    const Status st = readFiles("VELXLITE", FileUnits{71, 72, 73}, m, lines, why);
    EXPECT_EQ(st, Status::Ok) << why;
    return m;
}

// Forecasts of the light model on its own scale: b(h) + the output's terms
// over its history and earlier forecasts + the dynamic inputs' terms over
// their history and future values (row NOB+h+lead-lag of an input).
inline std::vector<double> lightForecasts(const tamberly::lightmodel::Model& m) {
    const int nob = m.NOB;
    std::vector<double> y(static_cast<std::size_t>(nob + m.NF + 1), 0.0);
    for (std::size_t i = 0; i < m.output.history.size(); ++i)
        y[static_cast<std::size_t>(nob) - m.output.history.size() + 1 + i] = m.output.history[i];
    std::vector<double> out;
    for (int h = 1; h <= m.NF; ++h) {
        double v = m.baseline[static_cast<std::size_t>(h - 1)];
        for (const auto& t : m.output.terms)
            if (t.lag >= 1) v += t.coefficient * y[static_cast<std::size_t>(nob + h - t.lag)];
        for (const auto& s : m.inputs) {
            std::vector<double> rows(static_cast<std::size_t>(nob + s.futureCount + 1), 0.0);
            for (std::size_t i = 0; i < s.history.size(); ++i)
                rows[static_cast<std::size_t>(nob) - s.history.size() + 1 + i] = s.history[i];
            for (std::size_t i = 0; i < s.future.size(); ++i) rows[static_cast<std::size_t>(nob) + 1 + i] = s.future[i];
            for (const auto& t : s.terms) v += t.coefficient * rows[static_cast<std::size_t>(nob + h + s.lead - t.lag)];
        }
        y[static_cast<std::size_t>(nob + h)] = v;
        out.push_back(v);
    }
    return out;
}

}  // namespace vxtest
