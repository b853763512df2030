// The user's inputs that leave the data set before modelling. The stages
// that report a model never see them, so the details report opens with
// their lines.
#pragma once

#include <string>

namespace tamberly {

// Notes the inputs of the call's data set as read (not the generated ones).
void noteUserInputs();

// Whether the call's data hold an input of this name (trailing blanks aside).
bool userInput(const std::string& name);

// Notes that `step` removed the user's input `name`, for the reason `why`.
void noteRemovedInput(const std::string& name, const std::string& step, const std::string& why);

// The lines of those removals on a details report's unit.
void reportRemovedInputs(int unit);

}  // namespace tamberly
