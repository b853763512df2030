// The user's inputs that leave the data set before modelling.
#include "engine/control/removed_inputs.h"

#include <algorithm>
#include <vector>

#include "engine/control/entry.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// Keeps the names of the call's inputs in ENT.userInputs and turns later removals of them into
// report lines in ENT.removedInputs, which go out in the order they were noted.
bool among(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

void noteUserInputs() {
    // The last series is the output, so the loop stops before it; one series or none adds no name.
    for (int k = 1; k < SER.NSERIE; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const std::string name = text::trimRight(SER.SERNAM(s));
        if (SER.ISERNO(s) != 0 && !among(ENT.userInputs, name)) ENT.userInputs.push_back(name);
    }
}

bool userInput(const std::string& name) { return among(ENT.userInputs, text::trimRight(name)); }

void noteRemovedInput(const std::string& name, const std::string& step, const std::string& why) {
    const std::string line = " " + step + " DELETES THE INPUT SERIES " + text::trimRight(name) + " (" + why + ")";
    // A name that noteUserInputs has not stored beforehand leaves no line here.
    if (userInput(name) && !among(ENT.removedInputs, line)) ENT.removedInputs.push_back(line);
}

void reportRemovedInputs(int unit) {
    for (const std::string& line : ENT.removedInputs) io::writeLine(unit, line);
}

}  // namespace tamberly
