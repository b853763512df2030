// Reconciliation arithmetic on small forecast tables with hand-worked
// answers: bottom-up sums of forecasts and limits, top-down shares of the
// children's first period, the layouts of the tables written.
#include "batch/aggregation/reconcile.h"
#include "tests/batch/batch_test.h"

namespace {

using namespace aggregation;

// A forecast-table period line: a 9-character label, then the three fields
// of 25 characters each.
QString period(const char* label, double f, double l, double u) {
    // The label is taken as it is and not padded, so a caller must pass exactly 9 characters, or
    // every field after it shifts.
    QString line = QLatin1String(label);
    // Each value has four decimals and is padded on the left: 10.5 becomes "10.5000", 7 characters
    // after 18 blanks. rightJustified does not cut a longer text, so a number of more than 25
    // characters would push the later fields out of place.
    for (double v : {f, l, u}) line += QString::number(v, 'f', 4).rightJustified(25);
    return line;
}

// The tests write small tables to OUT, run one reconciliation on them and read the files back as
// lines. The two children are NORTH and SOUTH, and the parent's table is GROUPT.PRO.
class ReconcileTest : public vxtest::BatchTest {
protected:
    void table(const char* stem, const QStringList& periods) const {
        write(QStringLiteral("OUT/") + QLatin1String(stem) + QStringLiteral(".PRO"),
              (QStringLiteral(" FORECASTS\r\n") + periods.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    QStringList lines(const char* name) const {
        QStringList l = QString::fromLatin1(read(QStringLiteral("OUT/") + QLatin1String(name))).split(QStringLiteral("\r\n"));
        // Splitting at the line breaks leaves an empty piece after the last one. Dropping it makes
        // size() the number of lines; an empty text gives an empty list.
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // The names and the stems are parallel lists, and their order sets the child numbers in
    // RECSHOP.CSV: NORTH is 1, SOUTH is 2. withinPeriod keeps its default here, with which the
    // within-period table is written.
    Reconciliation two(int forecasts) const {
        Reconciliation r;
        r.outputFolder = appPath(QStringLiteral("OUT/"));
        r.projectStem = QStringLiteral("SHOP");
        r.childNames = {QStringLiteral("NORTH.ASC"), QStringLiteral("SOUTH.ASC")};
        r.childStems = {QStringLiteral("NORTH"), QStringLiteral("SOUTH")};
        r.forecasts = forecasts;
        return r;
    }
    static QString gap(int n) { return QString(n, QLatin1Char(' ')); }
};

TEST_F(ReconcileTest, NumbersAreReadAndWrittenAsTheTablesHoldThem) {
    // The blanks at both ends must not count: fields cut at fixed positions would otherwise start
    // two characters off.
    const PeriodValues v = periodValues(QStringLiteral("  ") + period("1980.0001", 10.5, -8.0, 1.5e3) + QStringLiteral("  "));
    EXPECT_EQ(v.forecast, 10.5);
    EXPECT_EQ(v.lower, -8.0);
    EXPECT_EQ(v.upper, 1500.0);
    // A field that is no number reads as 0 and is not reported, and a line may end after its first
    // field. Callers that need to tell a missing value from 0 must check for it themselves.
    EXPECT_EQ(periodValues(QStringLiteral("1980.0001") + QString(25, 'x')).forecast, 0.0);
    struct Case {
        double value;
        const char* text;
    };
    // 1.000000000049 lies 4.9e-11 above 1, less than half of the last decimal's 1e-10, so it
    // rounds down to 1.0000000000.
    for (const Case& c : {Case{30.75, "30.7500000000"}, Case{-2.5, "-2.5000000000"}, Case{0.0, "0.0000000000"},
                          Case{1.000000000049, "1.0000000000"}, Case{1234567.25, "1234567.2500000000"}})
        EXPECT_EQ(tenDecimals(c.value), QLatin1String(c.text)) << c.value;
}

TEST_F(ReconcileTest, BottomUpMakesTheParentTheChildrensSums) {
    table("NORTH", {period("1980.0001", 10.5, 8, 13), period("1980.0002", -4, -6, 1)});
    table("SOUTH", {period("1980.0001", 20.25, 15, 25.5), period("1980.0002", 1.5, 1, 2)});
    // The parent's own figures are far from any sum of the children, so one that survived the
    // reconciliation would show at once.
    table("GROUPT", {period("1980.0001", 999, 998, 1000), period("1980.0002", 999, 998, 1000)});
    QString why;
    Reconciliation r = two(2);
    ASSERT_TRUE(reconcileBottomUp(r, why)) << why.toStdString();
    const QStringList parent = lines("GROUPT.PRO");
    ASSERT_EQ(parent.size(), 3);
    EXPECT_EQ(parent[0], QStringLiteral(" FORECASTS"));
    // The sums are 10.5 + 20.25, 8 + 15 and 13 + 25.5. Nine blanks stand before each number
    // whatever its length, so the columns written have no fixed width, unlike those read.
    EXPECT_EQ(parent[1], QStringLiteral("1980.0001  ") + gap(9) + "30.7500000000" + gap(9) + "23.0000000000" + gap(9) + "38.5000000000");
    // Negative sums stay negative, limits included: -4 + 1.5 = -2.5 and -6 + 1 = -5. The floor of
    // 0 for a lower limit belongs to top-down only.
    EXPECT_EQ(parent[2], QStringLiteral("1980.0002  ") + gap(9) + "-2.5000000000" + gap(9) + "-5.0000000000" + gap(9) + "3.0000000000");
    EXPECT_FALSE(exists(QStringLiteral("OUT/GROUPT.AJD")));
    EXPECT_EQ(lines("NORTH.PRO")[1], period("1980.0001", 10.5, 8, 13)) << "the children are not changed";
    const QStringList con = lines("CONSHOP.PRO");
    // A heading and one line for each of the 2 x 2 forecasts, the 4 that the heading counts.
    ASSERT_EQ(con.size(), 5);
    EXPECT_TRUE(con[0].endsWith(QStringLiteral("     RECONCILED CHILDREN      TABLE OF 4 Forecast Values")));
    // 35 characters are the label, the forecast field and the first blank of the next field, so
    // the limits are left out of this listing.
    EXPECT_EQ(con[1], period("1980.0001", 10.5, 8, 13).left(35) + gap(5) + "NORTH");
    EXPECT_EQ(con[4], period("1980.0002", 1.5, 1, 2).left(35) + gap(5) + "SOUTH");
    const QStringList rec = lines("RECSHOP.CSV");
    ASSERT_EQ(rec.size(), 5);
    EXPECT_TRUE(rec[0].endsWith(QStringLiteral("     RECONCILED FORECASTS FOR CHILD WITHIN PERIOD")));
    // The period comes first, then the child's number, each five wide. The value is in its
    // shortest form, not with four or ten decimals.
    EXPECT_EQ(rec[1], QStringLiteral("    1    1") + gap(9) + "10.5");
    EXPECT_EQ(rec[2], QStringLiteral("    1    2") + gap(9) + "20.25");
    EXPECT_EQ(rec[3], QStringLiteral("    2    1") + gap(9) + "-4");

    // Mixed frequency answered No: no within-period table.
    QFile::remove(appPath(QStringLiteral("OUT/RECSHOP.CSV")));
    // The table of the first call was deleted just above, so one found after the next call could
    // only come from that call.
    r.withinPeriod = false;
    ASSERT_TRUE(reconcileBottomUp(r, why));
    EXPECT_FALSE(exists(QStringLiteral("OUT/RECSHOP.CSV")));
}

TEST_F(ReconcileTest, TopDownSharesTheParentInTheFirstPeriodsProportions) {
    // First-period forecasts 30 and 70: 30 % and 70 % of every parent period,
    // whatever the children's later periods hold. A parent lower limit of -3
    // gives the children 0 there; a parent forecast of 0 gives 0.
    table("NORTH", {period("1980.0001", 30, 20, 40), period("1980.0002", 5, 1, 9), period("1980.0003", 5, 1, 9), period("1980.0004", 1, 1, 1)});
    // Each column has its own shares. The first-period lower limits 20 and 60 give 25 % and 75 %,
    // the upper limits 40 and 60 give 40 % and 60 %.
    table("SOUTH", {period("1980.0001", 70, 60, 60), period("1980.0002", 9, 1, 9), period("1980.0003", 9, 1, 9), period("1980.0004", 1, 1, 1)});
    table("GROUPT", {period("1980.0001", 100, 80, 100), period("1980.0002", 200, -3, 300), period("1980.0003", 50, 40, 60),
                     period("1980.0004", 0, 0, 0)});
    QString why;
    ASSERT_TRUE(reconcileTopDown(two(4), why)) << why.toStdString();
    const QStringList north = lines("NORTH.PRO"), south = lines("SOUTH.PRO");
    ASSERT_EQ(north.size(), 5);
    ASSERT_EQ(south.size(), 5);
    EXPECT_EQ(north[0], QStringLiteral("FORECASTS"));
    const auto row = [&](const char* f, const char* l, const char* u) { return QString(gap(9) + f + gap(9) + l + gap(9) + u); };
    // 0.000005 is added to every shared value: 100 x 30 % = 30 is written as 30.000005. The two
    // children together therefore exceed the parent by 0.00001.
    EXPECT_EQ(north[1], QStringLiteral("1980.0001  ") + row("30.0000050000", "20.0000050000", "40.0000050000"));
    // The lower limit -3 is set to 0 before the 0.000005 is added. The forecast is 200 x 30 % = 60
    // and the upper limit 300 x 40 % = 120.
    EXPECT_EQ(north[2], QStringLiteral("1980.0002  ") + row("60.0000050000", "0.0000050000", "120.0000050000"));
    EXPECT_EQ(north[3], QStringLiteral("1980.0003  ") + row("15.0000050000", "10.0000050000", "24.0000050000"));
    EXPECT_EQ(north[4], QStringLiteral("1980.0004  ") + row("0.0000050000", "0.0000050000", "0.0000050000"));
    EXPECT_EQ(south[2], QStringLiteral("1980.0002  ") + row("140.0000050000", "0.0000050000", "180.0000050000"));
    EXPECT_EQ(south[3], QStringLiteral("1980.0003  ") + row("35.0000050000", "30.0000050000", "36.0000050000"));
    EXPECT_EQ(lines("GROUPT.PRO")[2], period("1980.0002", 200, -3, 300)) << "the parent is not changed";
    EXPECT_FALSE(exists(QStringLiteral("OUT/NORTH.ADJ")));
    const QStringList con = lines("CONSHOP.PRO");
    // Each of the 8 forecasts takes two lines here, the table's own line and below it the shared
    // forecast alone, which makes 16 lines and the heading.
    ASSERT_EQ(con.size(), 17);
    EXPECT_TRUE(con[0].endsWith(QStringLiteral("TABLE OF 8 Forecast Values")));
    EXPECT_EQ(con[1], north[1].left(35) + gap(5) + "NORTH");
    EXPECT_EQ(con[2], gap(26) + "30.000005");
    const QStringList rec = lines("RECSHOP.CSV");
    ASSERT_EQ(rec.size(), 9);
    EXPECT_EQ(rec[4], QStringLiteral("    2    2") + gap(9) + "140.000005");
}

TEST_F(ReconcileTest, TopDownWithANegativeShareAndItsRefusals) {
    // The first-period forecasts -10 and 110 add up to 100, so the shares are -10 % and 110 %. Of
    // the parent's 50 they give -5 and 55, and 0.000005 more each; a negative forecast is not
    // raised to 0.
    table("NORTH", {period("1980.0001", -10, 1, 1)});
    table("SOUTH", {period("1980.0001", 110, 1, 1)});
    table("GROUPT", {period("1980.0001", 50, 2, 2)});
    QString why;
    ASSERT_TRUE(reconcileTopDown(two(1), why)) << why.toStdString();
    EXPECT_TRUE(lines("NORTH.PRO")[1].startsWith(QStringLiteral("1980.0001  ") + gap(9) + "-4.9999950000"));
    EXPECT_TRUE(lines("SOUTH.PRO")[1].startsWith(QStringLiteral("1980.0001  ") + gap(9) + "55.0000050000"));

    // Nothing to share by: the children's first-period lower limits add to 0.
    table("NORTH", {period("1980.0001", 10, -1, 1)});
    // The forecasts add up to 20 and could be shared, but the lower limits -1 and 1 add up to 0
    // and cannot be divided by. One such column is enough to refuse the whole reconciliation.
    table("SOUTH", {period("1980.0001", 10, 1, 1)});
    EXPECT_FALSE(reconcileTopDown(two(1), why));
    EXPECT_EQ(why, QStringLiteral("The children's first-period lower limits add up to 0, so the parent's cannot be shared among them."));
    // A child's table shorter than the forecasts is refused, not read as 0.
    EXPECT_FALSE(reconcileBottomUp(two(2), why));
    EXPECT_TRUE(why.endsWith(QStringLiteral("NORTH.PRO holds fewer than 2 forecasts."))) << why.toStdString();
    QFile::remove(appPath(QStringLiteral("OUT/SOUTH.PRO")));
    // With one forecast asked for, NORTH's single period is enough, so the missing SOUTH table is
    // the only reason left to refuse.
    EXPECT_FALSE(reconcileBottomUp(two(1), why));
    EXPECT_TRUE(why.endsWith(QStringLiteral("SOUTH.PRO could not be read."))) << why.toStdString();
}

}  // namespace
