/*
 * Rebuilds the light model's series from its fixed-column lines, dealing the flat `lValueIndex`
 * out in line order. Counts of 12 and 6 take elements 0 to 11 and 12 to 17.
 */
#include "workbench/whatif/whatif_light_model.h"

#include <algorithm>

#include "common/foundation/workbench_data.h"
#include "workbench/whatif/scenario_file.h"

int LightModelInputs::longest() const {
    int m = 0;
    for (const LightModelSeries& s : series) m = std::max(m, static_cast<int>(s.future.size()));
    return m;
}

LightModelInputs lightModelInputs(const WorkbenchData& d) {
    LightModelInputs inputs;
    const int lines = std::min<int>(d.iMOdelP(9), static_cast<int>(d.sLiteModel.size()));
    if (lines < 1) return inputs;
    const int n = static_cast<int>(lineField(d.sLiteModel(1), 37, 4));
    std::size_t w = 0;
    for (int i = 1; i <= n && i + 1 <= lines; ++i) {
        const QString& line = d.sLiteModel(static_cast<std::size_t>(i + 1));
        LightModelSeries s;
        s.name = line.left(22).trimmed();
        const int m = static_cast<int>(lineField(line, 29, 4));
        // When the values run out, later series stay in the list with fewer or no future values.
        for (int k = 0; k < m && w < d.lValueIndex.size(); ++k) s.future.push_back(d.lValueIndex[w++]);
        inputs.series.push_back(std::move(s));
    }
    return inputs;
}
