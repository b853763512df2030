// The Help, Test and Preferences menus.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolBar>

#include "common/foundation/file_routines.h"
#include "common/foundation/frmAbout.h"
#include "common/foundation/frmPreferences.h"
#include "common/foundation/frmSelectFile.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "common/help/help_window.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Answers the help, test and preferences commands of the main window. The handlers that open the
// guide, a help page or the about box first call unloadDataPointInfo, then return without opening
// anything if pendingEditStops says so. Help topics are bare file names, so the current folder is
// set to the application folder before one is shown.
const QString kHelpTopics[] = {QStringLiteral("CONTENTS.htm"), QStringLiteral("main3299.htm")};

}  // namespace

void frmtamberly::idm_help_Click(int index) {
    // The index is both the menu entry and the position in kHelpTopics: 1 opens the search, 0
    // opens a topic. Other values are ignored, which keeps the array access in range.
    if (index < 0 || index > 1) return;
    QDir::setCurrent(forms::App().Path);
    if (index == 1)
        showHelpSearch(this, kHelpTopics[index]);
    else
        showHelpTopic(this, kHelpTopics[index]);
}

void frmtamberly::mnu_help_diag_Click() {
    unloadDataPointInfo();
    pendingEditStops();
}

void frmtamberly::mnu_help_UserGuide_Click() {
    unloadDataPointInfo();
    if (pendingEditStops()) return;
    setContext(QStringLiteral("mnu_help_UserGuide_Click"));
    openGuide(forms::App().Path + QStringLiteral("/veltrixusersguide.pdf"), QStringLiteral("User Guide"));
}

void frmtamberly::mnu_help_web_Click() {
    unloadDataPointInfo();
    if (pendingEditStops()) return;
    setContext(QStringLiteral("mnu_help_web_Click"));
    // The maker's pages are those shipped with the program: the help window shows them.
    QDir::setCurrent(forms::App().Path);
    showHelpTopic(this, kHelpTopics[0]);
}

void frmtamberly::mnu_help_about_Click() {
    unloadDataPointInfo();
    if (pendingEditStops()) return;
    frmAbout about(this);
    forms::showModal(about);
}

void frmtamberly::mnu_preferences_Click() {
    // The dialog receives a callback, not a value, so it sees whether the tabs are hidden at the
    // moment it asks.
    frmPreferences preferences([this] { return !MainTab->isHidden(); }, this);
    forms::showModal(preferences);
}

void frmtamberly::mnu_test_Click() { unloadDataPointInfo(); }

void frmtamberly::mnu_test_showtoolbar_Click() {
    tlbtamberly->setVisible(true);
    Form_Resize();
}

void frmtamberly::mnu_test_hidetoolbar_Click() {
    tlbtamberly->setVisible(false);
    Form_Resize();
}

void frmtamberly::mnu_Test_Trigger_Click() {
    // The command does nothing unless an entry named Trigger exists in the application folder.
    if (!FileExists(forms::App().Path + QStringLiteral("/Trigger"))) return;
    frmSelectFile::Open(
        [this] {
            QStringList headers;
            // Row 0 holds the column names. The list starts at column 2, so a grid with one series
            // gives an empty list.
            for (int col = 2; col <= fpSpread1->MaxCols(); ++col) headers << fpSpread1->cellText(col, 0);
            return headers;
        },
        this);
}
