/*
 * Narrows the modelling types and the local-trend box of a loaded wizard to one preset by writing
 * to its controls. Cases that change anything settle the type buttons first and the trend box
 * last, since selecting a type can alter that box.
 */
#include "batch/run/rules_preset.h"

#include <QCheckBox>
#include <QRadioButton>

#include "common/wizard/frmWizard1.h"
#include "platform/forms/window_services.h"

namespace {

// The wizard's modelling types by their captions.
enum Type { UserRules = 0, ExplicitModel = 1, ZmtRules = 2, CannedModel = 3, IdentificationOnly = 4 };

}  // namespace

void presetRulesWizard(frmWizard1& wizard, RulesPreset preset) {
    // The enum value is the index, so Type must keep the order of the wizard's buttons:
    // CannedModel reaches element 3.
    const auto option = [&wizard](Type t) -> QRadioButton& { return *wizard.optModelingType[static_cast<std::size_t>(t)]; };
    // Leaves the selection as it is; clear also takes it away.
    const auto disable = [&option](std::initializer_list<Type> types) {
        for (Type t : types) option(t).setEnabled(false);
    };
    const auto clear = [&option](Type t) {
        option(t).setEnabled(false);
        forms::setOption(option(t), false);
    };
    // Selecting runs the type's own rules first; the trend box is set after them.
    const auto choose = [&option](Type t) {
        option(t).setEnabled(true);
        forms::setOption(option(t), true);
    };
    const auto trend = [&wizard](bool enabled, bool checked) {
        wizard.cboLocalTimeTrend->setChecked(checked);
        wizard.cboLocalTimeTrend->setEnabled(enabled);
    };
    switch (preset) {
        case RulesPreset::AsLoaded: return;
        case RulesPreset::Children:
            // ZmtRules is not written here, so this case relies on its loaded state.
            clear(UserRules);
            disable({ExplicitModel, CannedModel, IdentificationOnly});
            trend(false, false);
            return;
        case RulesPreset::ParentZmtRules:
            choose(ZmtRules);
            disable({UserRules, ExplicitModel, CannedModel, IdentificationOnly});
            trend(true, true);
            return;
        case RulesPreset::ParentUserRules:
            clear(ZmtRules);
            choose(UserRules);
            disable({ExplicitModel, CannedModel, IdentificationOnly});
            // Writes the enabled state only, so the tick stays as selecting UserRules left it.
            wizard.cboLocalTimeTrend->setEnabled(false);
            return;
        case RulesPreset::Pooling:
            clear(ZmtRules);
            disable({UserRules, IdentificationOnly});
            choose(ExplicitModel);
            // Opened as an alternative, while ExplicitModel stays the selected type.
            option(CannedModel).setEnabled(true);
            trend(false, false);
            return;
    }
}
