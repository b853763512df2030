// Where the settings a person set on the main graph are saved: one file per
// graph kind in the application folder, which the graph set-up loads the
// next time it draws that kind.
#pragma once

#include <optional>

class cGraph;

struct SavedGraphSettings {
    const char* file;  // in the application folder
    const char* name;  // the settings name inside it
    int edited;        // the kind's bGraphEdited index, from 0
};

// The file of the kind `g` shows, after a run of F forecasts with L
// forecast lines and R retained values; none when the kind has no file or
// its lines fit neither variant.
std::optional<SavedGraphSettings> savedSettingsOf(const cGraph& g, int F, int L, int R);
