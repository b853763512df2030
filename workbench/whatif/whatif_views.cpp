/*
 * Swaps the widget on display in the what-if pane, hiding the other three before the chosen one is
 * fitted to the pane.
 */
#include "workbench/whatif/whatif_views.h"

#include <QWidget>

#include "platform/chart/GraphControl.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/main/frmtamberly.h"

void showInWhatIfPane(frmtamberly& form, QWidget* view) {
    for (QWidget* other : std::initializer_list<QWidget*>{form.fpSpecifiedValues, form.fpWhatIfValues,
                                                          form.fpWIForecasts, form.Graph2})
        if (other != view) other->setVisible(false);
    // Changing the parent hides a widget, so setVisible must come last.
    view->setParent(form.SSSplitter2Pane2);
    view->setGeometry(form.SSSplitter2Pane2->rect());
    view->setVisible(true);
}
