// Generated series for the parent: the add-series wizard on GROUPT.ASC, then
// the generator extends that file before the parent is forecast.
#pragma once

#include <QString>
#include <functional>

class frmWizard2;

namespace aggregation {

enum class ParentSeries {
    None,       // nothing asked for, or the seasonality allows none
    Added,      // GROUPT.ASC holds the chosen series
    Cancelled,  // the wizard was cancelled: the parameters are asked again
    Abandoned,  // the generator refused; its reasons have been shown
};

// `seasonality` is the parent's, as its header holds it; `adjusting` is
// called once the wizard is through, before the generator runs.
ParentSeries addParentSeries(frmWizard2& wizard, const QString& inDirectory, const QString& seasonality,
                             const std::function<void()>& adjusting);

}  // namespace aggregation
