// The historical data grid holding the airline passenger series of the
// examples, as a person sees it. With VX_SCREENSHOTS set to a folder the
// picture is also saved there as historical_grid.png.
#include <QImage>
#include <QTableWidget>

#include "tests/workbench_grids/grids_fixture.h"

namespace {

class AirlineGrid : public vxtest::GridsTest {};

TEST_F(AirlineGrid, ShowsTheMonthlyValuesWithTheirLabels) {
    problemset::AscRecords file =
        problemset::AscRecords::fromFile(QStringLiteral(VX_FIXTURES "/../../examples/AIRLINE.ASC"));
    WorkbenchData& d = wbData();
    for (int i = 1; i <= 3; ++i) file.moveNext();  // objectives
    for (int i = 1; i <= 8; ++i) d.DataProp(i) = static_cast<int16_t>(file.readValue().value);
    const QString name = file.text().trimmed();
    file.moveNext();
    file.moveNext();  // its data type
    ASSERT_EQ(d.DataProp(1), 1);
    ASSERT_EQ(d.DataProp(5), 144);
    d.iSeasonality = d.DataProp(2);
    d.iBeginYear = d.DataProp(3);
    d.iBeginPeriod = d.DataProp(4);
    fpSpread1->setMaxCols(1);
    fpSpread1->setMaxRows(144);
    fpSpread1->setCellText(1, 0, name);
    LoadProblemSetGrids(panel, file, {name}, {0}, 0);

    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(fpSpread1->cellText(1, 1), QStringLiteral("112"));
    EXPECT_EQ(fpSpread1->cellText(1, 144), QStringLiteral("432"));
    EXPECT_EQ(fpSpread1->cellText(0, 144), QStringLiteral("  144   1960/12"));

    fpSpread1->resize(520, 420);
    fpSpread1->show();
    QApplication::processEvents();
    const QImage picture = fpSpread1->grab().toImage();
    if (const QByteArray folder = qgetenv("VX_SCREENSHOTS"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/historical_grid.png"));
    // The output series' column shows light green.
    const QTableWidget& table = *fpSpread1->view();
    const QRect cell = table.visualItemRect(table.item(2, 0));
    const QPoint inside = table.viewport()->mapTo(fpSpread1.get(), cell.topLeft() + QPoint(3, 3));
    EXPECT_EQ(picture.pixelColor(inside), QColor(220, 255, 185));
}

}  // namespace
