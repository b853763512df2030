// Shared set-up of the problem-set grid tests: fresh program globals, the
// three data grids as the reader hands them over, and the notices shown.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/asc_records.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/platform/qt_app.h"
#include "workbench/grids/graph_view.h"
#include "workbench/grids/problem_grids.h"

namespace vxtest {

// A problem set as the grid loading sees it.
struct GridSet {
    int seasonality = 12, beginYear = 2010, beginPeriod = 1;
    int observations = 0, future = 0, retained = 0, forecasts = 0;
    QStringList names;            // file order, the output series last
    std::vector<int16_t> types;   // one per name
    std::vector<QString> values;  // the value lines, in file order
    int16_t q() const {
        int16_t count = 0;
        for (size_t i = 0; i + 1 < types.size(); ++i) count += (types[i] >= 1 && types[i] <= 3);
        return count;
    }
    // Lines before the first value: objectives, properties, names, types.
    int headerLines() const { return 11 + 2 * static_cast<int>(names.size()); }
};

class GridsTest : public ::testing::Test {
protected:
    // Widgets of derived fixtures need the application before SetUp.
    GridsTest() { qtApp(); }

    void SetUp() override {
        wbData() = WorkbenchData{};
        vxmain().releaseSeriesProperties();
        vxmain().bExit = false;
        vxmain().bTrace = false;
        vxmain().iDecimals = 2;
        graphViews() = GraphViewServices{};
        fpSpread1 = std::make_unique<SpreadGrid>();
        fpFutureValues = std::make_unique<SpreadGrid>();
        fpRetainedData = std::make_unique<SpreadGrid>();
        panel.fpSpread1 = fpSpread1.get();
        panel.fpFutureValues = fpFutureValues.get();
        panel.fpRetainedData = fpRetainedData.get();
        panel.DisplayMsg = [this](const QString& text) { messages << text; };
    }

    // Sets the globals the reader sets, sizes the historical grid with its
    // headers and loads the values.
    void load(const GridSet& set) {
        WorkbenchData& d = wbData();
        const int n = static_cast<int>(set.names.size());
        const int values[8] = {n, set.seasonality, set.beginYear, set.beginPeriod, set.observations,
                               set.future, set.retained, set.forecasts};
        for (int i = 1; i <= 8; ++i) d.DataProp(i) = static_cast<int16_t>(values[i - 1]);
        d.iSeasonality = static_cast<int16_t>(set.seasonality);
        d.iBeginYear = static_cast<int16_t>(set.beginYear);
        d.iBeginPeriod = static_cast<int16_t>(set.beginPeriod);
        d.iNumObservations = static_cast<int16_t>(set.observations);
        vxmain().objSeriesProperties().NumberOfFurtureValues = static_cast<int16_t>(set.future);
        fpSpread1->setMaxCols(n);
        fpSpread1->setMaxRows(set.observations);
        for (int i = 0; i + 1 < n; ++i) fpSpread1->setCellText(i + 2, 0, set.names[i]);
        fpSpread1->setCellText(1, 0, set.names[n - 1]);

        QByteArray file;
        for (int i = 0; i < set.headerLines(); ++i) file += "0\r\n";
        for (const QString& v : set.values) file += v.toLatin1() + "\r\n";
        records = std::make_unique<problemset::AscRecords>(file);
        for (int i = 0; i < set.headerLines(); ++i) records->moveNext();
        LoadProblemSetGrids(panel, *records, set.names, set.types, set.q());
    }

    std::unique_ptr<SpreadGrid> fpSpread1, fpFutureValues, fpRetainedData;
    std::unique_ptr<problemset::AscRecords> records;
    ProblemGridPanel panel;
    QStringList messages;
};

}  // namespace vxtest
