// The main window's canned model list: the choices in the order they are
// offered, and which seasonality each needs.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct CannedModel {
    const char* description;
    int16_t code;      // the first objective code
    int16_t menuType;  // ModelOptions::MenuType
    bool seasonal;     // offered only for a seasonality of 4 or more
};

// The choices for a problem set of `seasonality`, in list order.
std::vector<CannedModel> cannedModels(int seasonality);
