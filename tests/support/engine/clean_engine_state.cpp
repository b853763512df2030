// Every test of an engine test executable starts from the engine state a
// fresh process has: the engine keeps its work areas in statics, so a test
// run after others in one process would otherwise see what they left.
#include <gtest/gtest.h>

#include <memory>

#include "engine/control/argument_checks.h"
#include "engine/control/catalogue.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/results_phase.h"
#include "engine/control/retcode.h"
#include "engine/control/rolling.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/lead_evaluation.h"
#include "engine/data/makefdaz.h"
#include "engine/data/name_check.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/forecast_variance.h"
#include "engine/forecast/lite.h"
#include "engine/forecast/model_report.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/msfili.h"
#include "engine/forecast/pmml_export.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/simulated_limits.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/form_search.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/prewhitening.h"
#include "engine/identify/transfer_identification.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"
#include "engine/model/aid.h"
#include "engine/model/bbfout.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain5.h"
#include "engine/model/both1.h"
#include "engine/model/drop.h"
#include "engine/model/final_stage.h"
#include "engine/model/gambit.h"
#include "engine/model/model_building_state.h"
#include "engine/model/nash.h"
#include "engine/model/save_slots.h"
#include "engine/model/variance_change.h"

namespace {

using namespace tamberly;

// The area built anew in place: some are too large for a temporary.
template <typename Area>
void renew(Area& area) {
    // The object is ended and built again in the same storage, so the area keeps its address.
    // construct_at value-initialises, which zeroes plain members that have no initialiser when the
    // area has no constructor of its own.
    std::destroy_at(&area);
    std::construct_at(&area);
}

// The areas are listed by hand: one that is not renewed here carries its contents from one test
// into the next, so a new static work area needs an entry of its own.
void cleanEngineState() {
    // Comes before the renewals, so files are closed while the areas still hold the previous
    // test's values.
    io::closeAll();
    renew(STG); renew(PWH); renew(LTR); renew(TFI); renew(MODTAB); renew(COV); renew(INPMOD); renew(FSR); renew(FIT);
    renew(WKS); renew(EST); renew(WEQ); renew(PCT); renew(MLP); renew(FNS); renew(SVS); renew(VCH);
    renew(NSH); renew(TRIM); renew(DSA); renew(SRA); renew(DCS); renew(MBS); renew(PAS); renew(TRN);
    renew(ARG); renew(ENT); renew(RSM); renew(OPT); renew(FMTTAB); renew(TRC); renew(TRG); renew(FSV);
    renew(CAT); renew(INI); renew(ROL); renew(MST); renew(LMA); renew(PST); renew(RPT); renew(FIN);
    renew(DFR); renew(FPA); renew(PMM); renew(FWT); renew(FST); renew(SIM); renew(FDR); renew(FVA);
    renew(WDS); renew(SER); renew(SMN); renew(LED); renew(SEA); renew(DSN); renew(SCN);
    IRETC = 0;
}

// GoogleTest calls OnTestStart before it constructs the test's fixture, so what a constructor,
// SetUp or the test body puts into the engine survives. What SetUpTestSuite puts there does not,
// since that runs earlier and is wiped before the first test.
class CleanEngineState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { cleanEngineState(); }
};

// Initialising this constant registers the listener before the tests run; the listener list takes
// ownership of the new object. Everything here is in an unnamed namespace, so no other file can
// refer to it: link it as an object file, because a linker searching a static library would leave
// it out.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanEngineState);
    return true;
}();

}  // namespace
