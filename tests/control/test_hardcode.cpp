// The short-series customer set-up: when the mode switches on, which model
// each family gives, and when automatic modelling is restored.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/control/hardcode.h"
#include "engine/model/model_building_state.h"
#include "tests/control/control_state.h"
#include "tests/control/run_folder_files.h"

using namespace tamberly;

namespace {

struct Case {
    const char* what;
    int nob, nseries, obj1, nchange;
    // No value means neither the file nor its trigger is set, which differs from family 0, where
    // both are.
    std::optional<int> family;  // OSPRINAL.ZMT's content, switched on
    bool numbfore;              // NUMBFORE.ZMT switched on
    // Expected: choice, objcode, OBJ1, IHARD, automatic modelling, the first
    // word of SPECIAL.MDL ("-" none), OSPRINAL.000 present, NUMBFORE.ZMT's
    // content ("-" none), words 12 13 14 15 and 11.
    std::string expected;
};

// Sets up one case, calls HARDCODE and folds the variables, options and files it leaves into one
// line, so that a single comparison shows each side effect.
class Hardcode : public vxtest::ControlState {
protected:
    std::string run(const Case& c) {
        vxtest::dataSet(c.nob, 12, c.nseries);
        // Only the last series gets these values, which run 1 2 3 4 0 and repeat.
        for (int t = 1; t <= c.nob; ++t) SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(c.nseries)) = t % 5;
        MBS = ModelBuildingState{};
        OPT.OBJ1 = c.obj1;
        OPT.OPTINT(opt::AUTOMATIC) = 1;
        // 7 marks a word the call left alone: the values expected from a customer model are 0, 1
        // or 11, so a 7 in the result means untouched or put back.
        for (int w : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS}) OPT.OPTINT(w) = 7;
        OPT.OPTINT(opt::MAX_OUTLIERS) = 7;
        if (c.family) {
            vxtest::touch("OSPRINAL.ZMT", std::to_string(*c.family) + "\n");
            // The content and the trigger are set together, as the case's family stands for a file
            // that is switched on.
            TRG.ITRIGGER(TRIG_OSPRINAL) = 1;
        }
        if (c.numbfore) {
            vxtest::touch("NUMBFORE.ZMT", "5\n");
            TRG.ITRIGGER(TRIG_NUMBFORE) = 1;
        }
        // -1 shows that the call gave no answer, as distinct from the choice 0 expected when
        // automatic modelling is restored.
        int choice = -1;
        std::int16_t objcode = -1;
        HARDCODE(1, 4.0, c.nchange, choice, objcode);
        EXPECT_EQ(IRETC, 0) << c.what;
        // The first word of a file, "-" when there is none.
        const auto first = [](const std::string& name) {
            // A file without lines gives "-" as well, while a blank first line gives an empty
            // word.
            const auto lines = vxtest::readLines(name);
            if (lines.empty()) return std::string("-");
            const auto from = lines[0].find_first_not_of(' ');
            // When the word runs to the end of the line, find gives npos; the length is then still
            // huge and substr cuts it at the end of the line.
            return from == std::string::npos ? std::string("") : lines[0].substr(from, lines[0].find(' ', from) - from);
        };
        // Read "1 11 0 1 0 TSF 0 30" as choice 1, objcode 11, OBJ1 0, IHARD 1, automatic modelling
        // off, a model starting with TSF, no OSPRINAL.000 and a forecast count of 30.
        std::string s = std::to_string(choice) + " " + std::to_string(objcode) + " " + std::to_string(OPT.OBJ1) + " " +
                        std::to_string(MBS.IHARD) + " " + std::to_string(OPT.OPTINT(opt::AUTOMATIC)) + " " +
                        first("SPECIAL.MDL") + " " + std::to_string(vxtest::present("OSPRINAL.000")) + " " +
                        first("NUMBFORE.ZMT") + " |";
        for (int w : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS, opt::MAX_OUTLIERS})
            s += " " + std::to_string(OPT.OPTINT(w));
        return s;
    }
};

TEST_F(Hardcode, FamiliesAndTheShortMonthlyMode) {
    // Several cases work as pairs. The two with family 11 and one series differ only in nchange:
    // 20 gives the customer model, 10 gives automatic modelling back with the options at 7, and
    // the count of 30 stays in both. The forecast count pair does the same with 15 and 8 changes,
    // keeping its 5.
    const Case cases[] = {
        // 24 > 20: the mode is off again for the run, and the count it wrote goes with it.
        {"20 monthly values switch the mode on", 20, 1, 0, 15, std::nullopt, false,
         "1 -1 11 1 0 - 1 - | 7 7 7 7 7"},
        {"30 values, family 11, 20 changes: the customer model", 30, 1, 0, 20, 11, false,
         "1 11 0 1 0 TSF 0 30 | 1 1 0 1 11"},
        {"30 values, family 11, 10 changes: automatic modelling again", 30, 1, 0, 10, 11, false,
         "0 -1 0 0 1 - 0 30 | 7 7 7 7 7"},
        {"two series and no model form: nothing", 20, 2, 0, 15, 11, false, "-1 -1 0 0 1 - 0 - | 7 7 7 7 7"},
        {"family 20 with three series gives form 51", 30, 3, 5, 20, 20, false,
         "1 -1 5 1 0 OLS 0 30 | 0 0 0 0 0"},
        {"family 0 only keeps the forecast count", 30, 1, 0, 20, 0, false, "-1 -1 0 0 1 - 0 30 | 7 7 7 7 7"},
        {"mode off with a forecast count: the customer model from the data", 20, 1, 0, 15, std::nullopt, true,
         "1 11 11 1 0 TSF 0 5 | 1 1 0 1 11"},
        {"mode off, too few changes: nothing", 20, 1, 0, 8, std::nullopt, true, "-1 -1 0 0 1 - 0 5 | 7 7 7 7 7"},
        {"objective 98 only writes the forecast count", 30, 1, 98, 20, 11, false, "-1 -1 98 0 1 - 0 12 | 7 7 7 7 7"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that a SPECIAL.MDL or NUMBFORE.ZMT left by one is not
        // found by the next.
        vxtest::RunFolder caseFolder;
        // run() sets triggers to 1 but does not clear them; without this the last case would start
        // with NUMBFORE still switched on from the one before. MBS is reset in run() itself.
        TRG = TriggerArea{};
        OPT = OptionStore{};
        EXPECT_EQ(run(c), c.expected) << c.what;
    }
}

}  // namespace
