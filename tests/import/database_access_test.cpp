// The database half of clsData on an SQLite file: statements, transactions
// and what a failure tells.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/import/clsData.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"

namespace {

// Gives a test its own folder, an empty database file in it and a clsData that is set up but not
// yet connected, so a test calls Connect itself. Members are destroyed in reverse order, so data
// goes before run, whose folder holds the file.
class DatabaseAccess : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::qtApp();
        path = QString::fromStdString(run.path()) + "/sales.db";
        // Connect refuses a file that is not there, as the end of the second test checks, so the
        // file must exist first. The temporary QFile closes it again at the end of the statement.
        QFile(path).open(QIODevice::WriteOnly);  // an empty file is an empty database
        data.setServer("  SALESDB  ");
        data.setDataSource(path);
    }
    // The rows of `table` as "a:b" texts, read through a connection of the test's own.
    QStringList rows() const {
        QStringList out;
        {
            // The inner block destroys the query and the handle before removeDatabase runs; Qt
            // warns of a connection still in use otherwise. A second connection sees committed
            // rows, not what data has pending.
            QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", "check");
            check.setDatabaseName(path);
            EXPECT_TRUE(check.open());
            QSqlQuery q("SELECT a, b FROM sales ORDER BY a", check);
            while (q.next()) out << q.value(0).toString() + ":" + q.value(1).toString();
        }
        QSqlDatabase::removeDatabase("check");
        return out;
    }
    vxtest::RunFolder run;
    QString path;
    clsData data;
};

TEST_F(DatabaseAccess, StatementsRunAndARollbackLeavesTheTableAsItWas) {
    QString error;
    ASSERT_TRUE(data.Connect(error)) << error.toStdString();
    for (const char* sql : {"CREATE TABLE sales (a INTEGER, b TEXT)", "INSERT INTO sales VALUES (1, 'x')",
                            "INSERT INTO sales VALUES (2, 'y')"})
        ASSERT_EQ(data.ExecuteSQL(sql, 1, error), 0) << sql << error.toStdString();
    const QStringList before{"1:x", "2:y"};
    ASSERT_EQ(rows(), before);

    // Insert, update and delete are tried together because a rollback must undo them in different
    // ways. Without it the table would read 2:changed, 3:changed.
    ASSERT_TRUE(data.BeginTrans(error)) << error.toStdString();
    EXPECT_EQ(data.ExecuteSQL("INSERT INTO sales VALUES (3, 'z')", 1, error), 0);
    EXPECT_EQ(data.ExecuteSQL("UPDATE sales SET b = 'changed'", 1, error), 0);
    EXPECT_EQ(data.ExecuteSQL("DELETE FROM sales WHERE a = 1", 1, error), 0);
    data.RollBackTrans();
    EXPECT_EQ(rows(), before) << "the rollback undid all three";

    // Beginning again also shows that the rollback ended the first transaction.
    ASSERT_TRUE(data.BeginTrans(error));
    EXPECT_EQ(data.ExecuteSQL("INSERT INTO sales VALUES (3, 'z')", 1, error), 0);
    ASSERT_TRUE(data.CommitTrans(error)) << error.toStdString();
    EXPECT_EQ(rows(), (QStringList{"1:x", "2:y", "3:z"}));
    data.Disconnect();
    // The error result alone would not prove that nothing was deleted, so the rows are counted
    // too, which still works because rows() opens the file by itself.
    EXPECT_EQ(data.ExecuteSQL("DELETE FROM sales", 1, error), -99) << "no connection after Disconnect";
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(DatabaseAccess, FailuresComeBackAsResultsWithTheirText) {
    QString error;
    ASSERT_TRUE(data.Connect(error));
    EXPECT_EQ(data.ExecuteSQL("SELEKT nothing", 1, error), -99);
    EXPECT_TRUE(error.startsWith("Error Msg: Error executing SQL statement\r\n\r\nProcedure: ExecuteSQL\r\n"))
        << error.toStdString();
    EXPECT_TRUE(error.contains("SQL State: HY000")) << error.toStdString();
    // Emptied so that the next check cannot pass on text left from the failed statement.
    error.clear();
    EXPECT_FALSE(data.CommitTrans(error)) << "no transaction to commit";
    EXPECT_TRUE(error.startsWith("Error Msg: Cannot commit database changes")) << error.toStdString();

    // A database file that is not there is told, and not created.
    clsData missing;
    missing.setServer(" SALESDB ");
    // The folder exists and just the file is missing. SQLite by default creates a missing file
    // when it opens one, hence the check below that none appeared.
    missing.setDataSource(QString::fromStdString(run.path()) + "/none.db");
    error.clear();
    EXPECT_FALSE(missing.Connect(error));
    EXPECT_TRUE(error.startsWith("Error Msg: Unable to connect to SALESDB database")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(run.path()) + "/none.db"));
    // error still holds the connect text here, but that begins differently, so a stale text could
    // not satisfy the next line.
    EXPECT_FALSE(missing.BeginTrans(error));
    EXPECT_TRUE(error.startsWith("Error Msg: Cannot begin a transaction")) << error.toStdString();
}

}  // namespace
