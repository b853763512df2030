/*
 * Formats the arguments into text records in memory and hands them to writeFile at the end, so no
 * file is touched while they are being read. The ArgumentModel bounds the data sections, so it
 * must be read first.
 */
#include "lite/argument_dump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/format.h"
#include "lite/lite_log.h"
#include "lite/velxlite.h"

namespace vxlite {

namespace fmt = tamberly::fmt;
namespace lm = tamberly::lightmodel;

void writeArgumentDump(const EntryArgs& a, const ArgumentModel& am) {
    std::vector<std::string> r;
    r.push_back(fmt::listWrite({static_cast<int>(a.IMODE)}));
    const std::string path(a.SPATH, VELXLITE_PATH_LENGTH);
    r.push_back("[  SPATH       ]");
    r.push_back(path);
    // The cast to unsigned char keeps codes above 127 positive: byte 0xE9 lists as 233.
    for (int i = 1; i <= VELXLITE_PATH_LENGTH; ++i)
        r.push_back(fmt::listWrite({i, static_cast<int>(static_cast<unsigned char>(path[static_cast<std::size_t>(i - 1)]))}));
    r.push_back("[  MODELP      ]");
    for (int i = 1; i <= 20; ++i) r.push_back(fmt::listWrite({i, static_cast<int>(a.MODELP[i - 1])}));

    // In mode 0, or after a failed read, both counts are 0 and HISTDATA and FUTDATA are not
    // touched; 350 history values taken would list 200.
    const bool taken = a.IMODE != 0 && am.status == VELXLITE_OK;
    const int nhist = taken ? std::min(200, lm::historyTaken(am.model)) : 0;
    const int nfut = taken ? std::min(500, lm::futureTaken(am.model)) : 0;
    r.push_back("[  HISTDATA    ]");
    for (int i = 1; i <= nhist; ++i) r.push_back(fmt::listWrite({i, a.HISTDATA[i - 1]}));
    r.push_back("[  FUTDATA     ]");
    for (int i = 1; i <= nfut; ++i) r.push_back(fmt::listWrite({i, a.FUTDATA[i - 1]}));

    r.push_back("[  MODEL     ]");
    // A negative count gives no lines.
    const int lines = std::clamp<int>(a.MODELP[8], 0, VELXLITE_MODEL_LINES);
    for (int g = 1; g <= lines; ++g)
        r.push_back(fmt::write("(I4)", {g}) +
                    std::string(a.MODEL + static_cast<std::size_t>(g - 1) * VELXLITE_LINE_LENGTH, VELXLITE_LINE_LENGTH));
    writeFile(LU_DUMP, "PARAMIN1.TXT", r);
}

}  // namespace vxlite
