// What the modelling-rules wizard offers before the runs of an aggregation
// or a pooling: the modelling types left open and the one selected, and the
// local-trend box.
#pragma once

class frmWizard1;

enum class RulesPreset {
    AsLoaded,         // the wizard as it loads (a project run; a parent with neither automatic answer)
    Children,         // the children of an aggregation: the ZMT rules alone, no local trend
    ParentZmtRules,   // the parent, "Automatic With ZMT Rules": those rules with the local trend
    ParentUserRules,  // the parent, "Automatic With Users Rules": the user's rules alone
    Pooling,          // the total of a pooling: an explicit model with the user's rules, or a canned model
};

// Presets the loaded `wizard`, before it is shown.
void presetRulesWizard(frmWizard1& wizard, RulesPreset preset);
