// The reuse preparation of the model-stage set-up: the retained values on
// their scratch file, the starting model against the data set, and the
// switches that depend on the inputs that remain.
#include <fstream>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/model_stage_steps.h"
#include "engine/control/results_phase.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/fast_regeneration.h"
#include "engine/data/name_check.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/model_file.h"

namespace tamberly::model_stage {

namespace {

constexpr int LU_PASS_DATA = 46;
constexpr int LU_PASS_FORECAST = 47;
constexpr int RETAINED_IN_FORECAST = 21;  // OPTINT(21)
constexpr int FUTURE_FILE_IN_USE = 24;    // OPTINT(24)
constexpr int SUB_RUN = 143;              // OPTINT(143)
constexpr const char* SIMULATED_PREFIX = "SIM_";

void closeFile(std::string_view name) {
    if (const int unit = io::unitOf(name); unit != 0) io::close(unit);
}

// L1: the retained values on a fresh ZMTSCR.W1.
void retainedScratch() {
    if (SER.NSERIE <= 1 || pass_options::reuse()) return;
    if (optint(RETAINED_IN_FORECAST) != 0)
        for (int unit : {LU_PASS_DATA, LU_PASS_FORECAST})
            if (io::isConnected(unit)) io::close(unit);
    if (fileExists("DATAYOU.123")) optint(FUTURE_FILE_IN_USE) = 1;
    const std::string retained = text::trimRight(OPT.SCRNAM(SCR_RETAINED));
    if (!retained.empty()) closeFile(retained);
    closeFile("ZMTSCR.W1");
    IRIDA("ZMTSCR.W1");
    IRIDA("ZMTSCR.W2");
    if (!retained.empty() && fileExists(retained))
        COPYL(retained, static_cast<int>(retained.size()), "ZMTSCR.W1", 9);
}

std::string firstLine(const std::string& name) {
    std::ifstream in(name);
    std::string line;
    std::getline(in, line);
    return text::fixed(line, 41);
}

// L4: the starting model read into the tables; a built model form's
// constant starts from the output's mean. A form without a constant keeps
// none: forcing one would turn the airline form into a quadratic trend.
bool readStartingModel() {
    if (!readModelFile("STARTMOD.123", 3)) return false;
    if (!differencingLeavesObservations()) {
        IRETC = RC_OBS_FOR_MODEL;
        return false;
    }
    if (OPT.MODBUILT != 1) return true;
    double mean = 0;
    SSMEAN(outputValues(), SER.NOB, mean);
    if (MODTAB.ICONST == 1) MODTAB.CONST = mean;
    PASS2MOD(6);
    if (fileExists("PASS2MOD.123")) {
        COPY("PASS2MOD.123", "STARTMOD.123");
        IRIDA("PASS2MOD.123");
    }
    return readModelFile("STARTMOD.123", 4);
}

// L2-L4: the starting model against the data set.
bool startingModel() {
    if (fileExists("STARTMOD.123")) SMN.MODFIL = text::fixed("STARTMOD.123", 12);
    const std::string modfil = text::trimRight(SMN.MODFIL);
    if (modfil.empty()) return true;
    if (!fileExists(modfil)) {
        optint(opt::AUTOMATIC) = 1;
        return true;
    }
    if (!fileExists("STARTMOD.123")) return true;
    COPYL("STARTMOD.123", 12, "QUICKF.MOD", 10);
    NAMECHEK();
    if (IRETC != RC_OK) return false;
    STORDAT2(1, 106);
    STORDAT2(2, 107);
    if (IRETC != RC_OK) return false;
    const int before = SER.NSERIE;
    // A special form keeps the data as they are; otherwise inputs the earlier
    // run generated come back before the model is read.
    if (!firstLine(modfil).starts_with("FOURIER") && fileExists("QUICKF.MOD") &&
        modelFileSeries("QUICKF.MOD") > SER.NSERIE) {
        FASTFOR1();
        if (IRETC != RC_OK) return false;
    }
    return SER.NSERIE != before || readStartingModel();
}

// L5. Differencing stays in the transfer function whatever the inputs'
// types: type 1 marks every input whose future values the caller supplies,
// ordinary causal inputs among them, and without the differencing their
// models take many more interventions.
void inputSwitches() {
    if (optint(opt::AUTOMATIC) == 0) optint(opt::IDENTIFICATION) = 0;
    optint(SUB_RUN) = 0;
}

// L6: a reused model is simulated (the simulation stage lengthens a lone
// output to its 10000 periods itself), and the series it makes is named
// apart from the data it came from.
void simulatedName() {
    if (!pass_options::reuse()) return;
    std::string& name = SER.SERNAM(static_cast<std::size_t>(SER.NSERIE));
    name = text::fixed(SIMULATED_PREFIX + text::trimRight(name), NAME_LENGTH);
}

}  // namespace

bool reusePreparation() {
    if (optint(opt::INTERMITTENT) == 1) return true;
    retainedScratch();
    if (!startingModel()) return false;
    inputSwitches();
    simulatedName();
    OPT.IPRSW(32) = 1;
    RSM.reusePrepared = true;
    return true;
}

}  // namespace tamberly::model_stage
