// The switches of a command-line workbook run: which graph images it draws,
// whether it draws any, and whether it shows its status window.
#pragma once

#include <QStringList>
#include <array>

namespace batchrun {

struct GraphSwitches {
    bool bGSelGraphs = false;  // a kind switch chose the kinds
    bool bAllGraphs = false;   // "/ALL"; nothing reads it
    bool bNOGRAPHS = false;    // "/NG": no image at all
    bool bSTATUS = false;      // "/S": the status window
    bool bPause = false;       // "/P"; nothing reads it
    bool bgNoLimits = false;   // "/NL"; nothing reads it
    // The kinds in the order the run draws them: act, fore, actfit, actfore,
    // fitfore, actfitfore, actcleanse, res, actres.
    std::array<bool, 9> kinds{};
};

// Scans `switches` (upper case, without their slash, in command-line order);
// other switches are passed over. Without "/NG" and without a kind switch,
// every kind is drawn.
GraphSwitches CMDLineOptions(const QStringList& switches);

}  // namespace batchrun
