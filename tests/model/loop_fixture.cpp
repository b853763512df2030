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
    const int nob = static_cast<int>(y.size());
    MODTAB = ModelTable{};
    MODTAB.POWER.fill(1.0);
    SER.NSERIE = 1;
    SER.NINP = 0;
    SER.NSERIN = 1;
    SER.NOB = nob;
    SER.NPER = nper;
    SER.IYEAR0 = 1949;
    SER.IPER0 = 1;
    SER.NLZERO = 0;
    SER.ITYP(1) = 0;
    SER.SERNAM(1) = text::fixed(name, NAME_LENGTH);
    SER.OUTSTM = text::fixed(name, NAME_LENGTH);
    SER.LOUTST = static_cast<int>(name.size());
    for (int t = 1; t <= nob; ++t) {
        SER.ZRAW(t) = y[static_cast<std::size_t>(t - 1)];
        SER.XVAL(t, 1) = y[static_cast<std::size_t>(t - 1)];
    }
    TRG = TriggerArea{};
    OPT.OPTINT.fill(0);
    OPT.OPTREAL.fill(0.0);
    OPT.IPRSW.fill(0);
    GETCONM(1, 1);
    OPT.NGROUP = 1;
    OPT.OPTINT(1) = 1;                        // the engine identifies the model
    OPT.OPTINT(opt::ESTIMATION) = 1;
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
