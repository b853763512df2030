// The canned models the wizard offers, with their first objective codes.
#pragma once

#include <cstdint>
#include <vector>

struct WizardCannedModel {
    const char* description;
    int16_t code;
    int16_t menuType;  // 0 one series, 1 several series, 3 both
};

// The list for a problem set of `series` series of `seasonality`, in order.
std::vector<WizardCannedModel> wizardCannedModels(int series, int seasonality);
