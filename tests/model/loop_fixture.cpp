// The airline series and the state of a model-building pass.
#include "tests/model/loop_fixture.h"

#include <cmath>
#include <fstream>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/model_building_state.h"
#include "tests/support/output_series.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

std::vector<double> logAirPassengers() {
    std::ifstream in(vxtest::fixture("estimation/airpassengers.csv"));
    std::string line;
    std::getline(in, line);
    std::vector<double> y;
    while (std::getline(in, line)) y.push_back(std::log(std::stod(line.substr(line.find(',') + 1))));
    return y;
}

// The output series alone, as the data input leaves it, with the option defaults.
void loadSeries(const std::vector<double>& y, int nper, const std::string& name) {
    vxtest::loadOutputSeries(y, nper, name, 1949);
    OPT.OPTINT(1) = 1;                        // the engine identifies the model
    OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;  // detection comes later
    OPT.OPTINT(opt::LAMBDA_COUNT) = 0;
    OPT.OPTINT(opt::FORECASTING) = 0;
    OPT.OPTINT(30) = 1;                       // a tournament trial: no sub-stages, no reports of the final stage
    EST = EstimationStageArea{};
    MBS.MAXITR = 20;
    MBS.ISTEP = 0;
    FIN = FinalModelArea{};
    clearWorkSpace();
    MAKEBJ1A();
    IRETC = 0;
}
