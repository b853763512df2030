// The default rules with the search for interventions switched off, for the
// whole-run benchmarks.
#pragma once

#include <fstream>
#include <string>

namespace vxbench {

// The rules as ENGINE.ZMT of the run folder ("" when the rules file cannot be read).
inline std::string rulesWithoutDetection() {
    std::ifstream in(VX_RULES);
    std::string rules, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("SUFFICIENCY (DETERMINISTIC STRUCTURE )", 0) == 0) line.replace(line.size() - 1, 1, "0");
        rules += line + "\n";
    }
    return rules;
}

}  // namespace vxbench
