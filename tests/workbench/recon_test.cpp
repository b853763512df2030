// The reconciliation tool on three child tables and their parent, both
// directions, through its window; the results against sums and shares
// computed here, the input tables unchanged.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/workbench/workbench_test.h"
#include "workbench/recon/frmRecon.h"
#include "workbench/recon/pro_tables.h"

namespace {

using vxtest::WorkbenchTest;

// Writes small forecast tables to disk, drives the reconciliation window by its buttons and reads
// the .rec files it leaves. writeTable returns the exact bytes it wrote, so a test can later prove
// that an input file was not touched. A file reply has to be queued before the click that asks for
// it, the direction chosen before Run, and the results read after it. With optP2C[1] checked a run
// writes the parent's result, and with optP2C[0] one result for each chosen child.
class Recon : public WorkbenchTest {
protected:
    // A forecast table of three periods 2020/1..3 with `v` as value 1 and its limits at 0.9 and 1.1 of it.
    QByteArray writeTable(const char* file, const char* name, const std::array<double, 3>& v) {
        QByteArray text = QStringLiteral("03/04/2020 10:11:12   3 %1TABLE OF    3 FORECAST VALUES & L/U LIMITS\r\n")
                              .arg(QString::fromLatin1(name), 14)
                              .toLatin1();
        // Each number is right-aligned in 25 characters with 15 significant digits: a value of 30
        // is followed by 27 and 33. The limits pass through this rounding, which is why the tests
        // compare them with a tolerance.
        for (int u = 0; u < 3; ++u)
            text += QStringLiteral("2020/%1 %2%3%4\r\n")
                        .arg(u + 1, 3)
                        .arg(v[u], 25, 'g', 15)
                        .arg(0.9 * v[u], 25, 'g', 15)
                        .arg(1.1 * v[u], 25, 'g', 15)
                        .toLatin1();
        // There is no explicit close: the destructor flushes and closes the file on return, so the
        // table is complete on disk before a window reads it.
        QFile out(appPath(QLatin1String(file)));
        out.open(QIODevice::WriteOnly);
        out.write(text);
        return text;
    }
    QByteArray contents(const char* file) const {
        QFile in(appPath(QLatin1String(file)));
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }
    ProTable result(const char* file) const {
        ProTable t;
        // An ASSERT cannot be used in a function that returns a value. After a failed read the
        // test goes on with whatever t holds, so callers check the row count before they index
        // rows.
        EXPECT_TRUE(readProTable(appPath(QLatin1String(file)), t)) << file;
        return t;
    }
};

// Chooses TOTAL.pro as the parent and moves every child to the right list.
void chooseAll(frmRecon& recon, forms::ScriptedReplies& replies, const QString& parent) {
    replies.file(parent);
    recon.Command2->click();
    for (int i = 0; i < recon.lstChildFiles->count(); ++i) recon.lstChildFiles->item(i)->setSelected(true);
    // NoUpdate makes row 0 current without touching the selection just built; a selecting call
    // could cut it down to that one row.
    recon.lstChildFiles->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    recon.btnSel->click();
}

TEST_F(Recon, ChildrenAddUpToTheParentAndTheParentIsSharedOutByTheChildren) {
    // The children's sums are 15, 7 and 10, none of them 0, so the shares computed below can be
    // divided by them.
    const std::array<std::array<double, 3>, 3> children{{{1, 2, 3}, {4, 5, 6}, {10, 0, 1}}};
    const std::array<double, 3> parent{30, 14, 0};
    const QByteArray inputs[] = {writeTable("A.pro", "A", children[0]), writeTable("B.pro", "B", children[1]),
                                 writeTable("C.pro", "C", children[2]), writeTable("TOTAL.pro", "TOTAL", parent)};
    forms::ScriptedReplies replies;
    frmRecon recon;
    chooseAll(recon, replies, appPath("TOTAL.pro"));
    EXPECT_EQ(recon.txtParent->text(), "TOTAL.pro");
    EXPECT_EQ(recon.lstChildFiles->count(), 0) << "the parent is never offered";
    EXPECT_EQ(recon.lstSelFiles->count(), 3);
    EXPECT_EQ(recon.lblCount->text(), "3 Selected");

    // Children to Parent: the sums, column by column.
    recon.optP2C[1]->setChecked(true);
    recon.btnRun->click();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text, "Operation complete!");
    const ProTable sums = result("TOTAL.rec");
    EXPECT_EQ(sums.name, "TOTAL");
    EXPECT_EQ(sums.n, 3);
    ASSERT_EQ(sums.rows.size(), 3u);
    for (int u = 0; u < 3; ++u) {
        const double sum = children[0][u] + children[1][u] + children[2][u];
        EXPECT_DOUBLE_EQ(sums.rows[u].values[0], sum) << u;
        EXPECT_NEAR(sums.rows[u].values[1], 0.9 * sum, 1e-12) << u;
        EXPECT_NEAR(sums.rows[u].values[2], 1.1 * sum, 1e-12) << u;
        EXPECT_EQ(sums.rows[u].label2, QString::number(u + 1));
    }

    // Parent to Children: each child's share of the children's sum of the parent.
    recon.optP2C[0]->setChecked(true);
    recon.btnRun->click();
    const char* names[] = {"A.rec", "B.rec", "C.rec"};
    for (int u = 0; u < 3; ++u) {
        // In period 1 the sum is 15 and the parent 30, so the children get 2, 8 and 20, which add
        // up to 30 again.
        const double sum = children[0][u] + children[1][u] + children[2][u];
        double total = 0;
        for (int k = 0; k < 3; ++k) {
            const ProTable child = result(names[k]);
            ASSERT_EQ(child.rows.size(), 3u);
            EXPECT_NEAR(child.rows[u].values[0], children[k][u] * parent[u] / sum, 1e-9) << names[k] << " " << u;
            total += child.rows[u].values[0];
        }
        EXPECT_NEAR(total, parent[u], 1e-9) << "the children add up to the parent, period " << u;
    }
    EXPECT_EQ(result("C.rec").rows[2].values[0], 0) << "a parent value of 0 gives 0";
    // Only the first line is compared, since the values below it are rescaled.
    EXPECT_EQ(contents("A.rec").left(contents("A.rec").indexOf("\r\n")), inputs[0].left(inputs[0].indexOf("\r\n")))
        << "a child's result keeps its header";

    const char* files[] = {"A.pro", "B.pro", "C.pro", "TOTAL.pro"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(contents(files[k]), inputs[k]) << files[k] << " is unchanged";
}

TEST_F(Recon, WithoutChildrenTheParentsRowsAreZeroAndNoChildIsWritten) {
    writeTable("TOTAL.pro", "TOTAL", {1, 2, 3});
    writeTable("A.pro", "A", {1, 1, 1});
    forms::ScriptedReplies replies;
    frmRecon recon;
    // The parent is chosen but btnSel is never clicked, so A.pro stays unselected and neither run
    // has a child to work on.
    replies.file(appPath("TOTAL.pro"));
    recon.Command2->click();
    recon.optP2C[0]->setChecked(true);
    recon.btnRun->click();
    EXPECT_FALSE(exists("A.rec"));
    recon.optP2C[1]->setChecked(true);
    recon.btnRun->click();
    const ProTable sums = result("TOTAL.rec");
    EXPECT_EQ(sums.n, 3);
    for (const ProRow& row : sums.rows) EXPECT_EQ(row.values, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 2u) << "every Run says it is complete";
}

}  // namespace
