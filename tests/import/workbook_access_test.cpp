// The workbook import's access classes and its problem-set writer.
#include <QFile>

#include "common/foundation/clSeriesProperties.h"
#include "common/import/ImpFields.h"
#include "common/import/clsCreateASC.h"
#include "common/import/clsData.h"
#include "common/import/frmWizard.h"
#include "platform/forms/runtime_error.h"
#include "tests/import/import_test.h"
#include "tests/workbench/workbench_test.h"

namespace {

using WorkbookAccess = vxtest::WorkbenchTest;

TEST(WorkbookConnection, TheConnectionStringIsBuiltFromItsParts) {
    clsData data;
    data.setProvider("Microsoft.Jet.OLEDB.4.0");
    data.setDataSource("/data/book.xls");
    data.setISAMDriver("Excel 8.0");
    data.BuildConnectString();  // header never set: two semicolons stand together
    EXPECT_EQ(data.XLSConnectString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/book.xls;Extended Properties=\"Excel 8.0;;\"");
    // Once set, the header fills its place with hdr=no, and the mode "1" is turned into IMEX=1.
    data.setHeader(false);
    data.setImportMode("1");
    data.BuildConnectString();
    EXPECT_EQ(data.XLSConnectString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/book.xls;Extended "
                                       "Properties=\"Excel 8.0;hdr=no;IMEX=1\"");
    EXPECT_EQ(data.ImportMode(), "IMEX=1");
    // An empty mode clears the whole part, so no bare IMEX= is left over.
    data.setImportMode("");
    EXPECT_EQ(data.ImportMode(), "");
    data.setServer("  host  ");
    EXPECT_EQ(data.Server(), "host");
    QString error;
    EXPECT_FALSE(data.Connect(error));  // /data/book.xls is no file to open
    EXPECT_TRUE(error.startsWith("Error Msg: Unable to connect to host database\r\n\r\nProcedure: Connect\r\n"));
}

TEST(WorkbookConnection, ErrorTextsListEachErrorAndFallBackOnThePendingError) {
    const std::vector<DataError> two{{7, "Reader", "bad cell", 12, "HY000"}, {0, "", "second", 0, ""}};
    EXPECT_TRUE(clsError::ADOError(two));
    // SQL states of class 00 (success) and 01 (warning) do not make a list count as failed, even
    // though both entries carry an error number.
    EXPECT_FALSE(clsError::ADOError({{1, "", "warning", 0, "01000"}, {2, "", "", 0, "00000"}}));
    // Zero numbers and empty texts are left out: the second error gives only its description line.
    // A blank line parts one error from the next.
    EXPECT_EQ(clsError::FormatADOErrorText(two),
              "Error Number: 7\r\nError Source: Reader\r\nDescription: bad cell\r\nNative Error: 12\r\nSQL State: "
              "HY000\r\n\r\nDescription: second");
    // A first error without a number begins with a line break.
    EXPECT_EQ(clsError::FormatADOErrorText({{0, "S", "", 0, ""}}), "\r\nError Source: S");
    // With nothing pending and no title set, an Error Source line without a value is all that
    // follows the procedure.
    clsError format;
    EXPECT_EQ(format.FormatErrorText("Unable", "OpenSchema", ""),
              "Error Msg: Unable\r\n\r\nProcedure: OpenSchema\r\n\r\nError Source: ");
    format.pendingNumber = 13;
    format.pendingDescription = "Type mismatch";
    format.setApplicationTitle(" Veltrix ");
    EXPECT_EQ(format.FormatErrorText("x", "p", ""),
              "Error Msg: x\r\n\r\nProcedure: p\r\nError Number: 13\r\nError Source: Veltrix\r\nDescription: Type "
              "mismatch");
    // A text passed in takes the place of the pending error's lines, although number 13 is still
    // pending.
    EXPECT_EQ(format.FormatErrorText("x", "p", "ADO"), "Error Msg: x\r\n\r\nProcedure: p\r\nADO");
}

TEST_F(WorkbookAccess, TablesAreListedAndQueriedByNameNeverByText) {
    const QString path = appPath("book.xlsx");
    // The first and third data rows are alike, which gives both the distinct query and the filter
    // something to show.
    vxtest::writeXlsx(path, {{"Data", {{"A", "B"}, {"1", "x"}, {"2", "y"}, {"1", "x"}}}, {"Empty", {}}});
    clsData data;
    data.setDataSource(path);
    data.setHeader(true);
    data.setImportMode("1");
    data.BuildConnectString();
    QString error;
    ASSERT_TRUE(data.XLSConnect(error)) << error.toStdString();
    data::RecordSet rst;
    ASSERT_TRUE(data.OpenSchema(rst, error));
    ASSERT_EQ(rst.recordCount(), 2);
    // Column 2 of a schema row holds the table name, and a worksheet is listed with a $ after its
    // name.
    EXPECT_EQ(rst.rows[0][2].toString(), "Data$");

    // B holds x, y, x; distinct leaves two rows, and the field comes back under the alias NAME.
    EXPECT_EQ(data.OpenRecordSet({"Data$", {{"B", "NAME"}}, -1, true, std::nullopt}, rst, error, true), 0);
    ASSERT_EQ(rst.recordCount(), 2);  // distinct
    EXPECT_EQ(rst.fields[0].name, "NAME");
    EXPECT_EQ(rst.fields[0].type, data::kText);
    // Filtering A on the text "1" finds data rows 1 and 3, although A itself is read as a column
    // of doubles.
    EXPECT_EQ(data.OpenRecordSet({"Data$", {}, -1, false, data::TableFilter{"A", "1", true}}, rst, error, true), 0);
    EXPECT_EQ(rst.recordCount(), 2);
    EXPECT_EQ(rst.fields[0].type, data::kDouble);
    EXPECT_EQ(rst.rows[0][0].toDouble(), 1.0);

    // The return value has three outcomes here: 0 with rows, 2 when the table has none, and -99 on
    // failure. After 2 the record set is still open; after -99 it is closed.
    EXPECT_EQ(data.OpenRecordSet({"Empty$", {}, 10, false, std::nullopt}, rst, error, true), 2);
    EXPECT_EQ(error, "No records retrieved");
    EXPECT_TRUE(rst.open);
    // A name that is no table (as a pasted query would have read it) is refused.
    EXPECT_EQ(data.OpenRecordSet({"Data$] UNION SELECT 1 FROM [Data$", {}, -1, false, std::nullopt}, rst, error, true),
              -99);
    EXPECT_TRUE(error.startsWith("Error Msg: Unable to retrieve data\r\n\r\nProcedure: OpenRecordSet\r\n"));
    EXPECT_FALSE(rst.open);

    clsData missing;
    missing.setDataSource(appPath("none.xls"));
    missing.BuildConnectString();
    EXPECT_FALSE(missing.XLSConnect(error));
    EXPECT_TRUE(error.startsWith("Error Msg: Unable to connect\r\n\r\nProcedure: XLSConnect\r\n")) << error.toStdString();
}

// The wizard's second way to open a workbook: its table list, or the error box.
TEST_F(WorkbookAccess, TheSecondWayToOpenAWorkbookListsItsTablesOrTellsWhy) {
    const QString path = appPath("book.xlsx");
    vxtest::writeXlsx(path, {{"One", {{"1"}}}, {"Two", {{"2"}}}});
    forms::ScriptedReplies replies;
    ImportHost none;
    frmWizard wizard(none);
    clFileInfo file;
    file.parsepath(path);
    data::RecordSet schema;
    ASSERT_TRUE(wizard.pLoadExcelData(file, schema));
    EXPECT_EQ(schema.recordCount(), 2);
    file.parsepath(appPath("none.xls"));
    EXPECT_FALSE(wizard.pLoadExcelData(file, schema));
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error loading Excel Data.");
    // The prefix appears twice because the connection's error text already starts with Error Msg:
    // when it is formatted again for the box.
    EXPECT_TRUE(boxes[0].text.startsWith("Error Msg: Error Msg: Unable to connect")) << boxes[0].text.toStdString();
}

TEST(WorkbookFields, KeysAreUniqueAndItemsKeepTheirOrder) {
    ImpFields fields;
    fields.Add("A", "", 5, 0, "0");
    fields.Add("B", "Bee", 202, 1, "");  // no key
    // Key "0" is taken by A. The refused entry must not be half added, so the count stays at 2.
    EXPECT_THROW(fields.Add("C", "", 5, 0, "0"), forms::RuntimeError);
    EXPECT_EQ(fields.count(), 2);
    // A number is a position counted from 1, a string is a key. Item("1") therefore fails below
    // although a first item exists.
    EXPECT_EQ(fields.Item(2).NewName.toString(), "Bee");
    EXPECT_EQ(fields.Item("0").FieldName.toString(), "A");
    EXPECT_THROW(fields.Item(3), forms::RuntimeError);
    EXPECT_THROW(fields.Item("1"), forms::RuntimeError);
    // Removal closes the gap: B moves from position 2 to 1.
    fields.Remove(1);
    EXPECT_EQ(fields.Item(1).FieldName.toString(), "B");
}

// The year carries blanks that the writer has to trim, and Dirty starts out true so that a test
// can tell whether the write cleared it.
clSeriesProperties properties(int series, int observations) {
    clSeriesProperties p;
    p.setNumberOfSeries(static_cast<int16_t>(series));
    p.setSeasonality(12);
    p.BeginningYear = " 1990 ";
    p.BeginningPeriod = 1;
    p.setNumberOfObservations(static_cast<int16_t>(observations));
    p.NumberOfForecasts = 6;
    p.Dirty = true;
    return p;
}

TEST_F(WorkbookAccess, TheWriterWritesEveryFieldAsASeries) {
    const data::RecordSet rst{true,
                              {{"X", data::kDouble}, {"Y", data::kText}},
                              {{1.5, QString("2")}, {QVariant(), QString(" -3 ")}, {-0.25, QString("4E+20")}}};
    clSeriesProperties p = properties(2, 3);
    clsCreateASC writer;
    // The writer is given plain pointers, so rst and p must outlive the call to Write_File.
    writer.ADO_Recordset = &rst;
    writer.SeriesProperties = &p;
    writer.FileName = "TWO.ASC";  // relative: the application folder
    // An empty argument makes the writer fall back on FileName.
    writer.Write_File("");
    EXPECT_FALSE(bAscWriteFailed);
    EXPECT_EQ(writer.sCurrentDir, appFolder());
    EXPECT_FALSE(p.Dirty);
    // After the head, the values follow one series after another, not row by row. An empty cell
    // becomes -999.999, a positive number has a blank where the sign would be, and -0.25 loses its
    // zero.
    EXPECT_EQ(vxtest::readFile(appPath("TWO.ASC").toStdString()),
              " 0 \r\n 0 \r\n 0 \r\n 2\r\n 12\r\n1990\r\n1\r\n 3\r\n 0\r\n 0\r\n 6\r\nX\r\nY\r\n0\r\n0\r\n"
              " 1.5 \r\n-999.999 \r\n-.25 \r\n 2 \r\n-3 \r\n 4E+20 \r\n");
}

TEST_F(WorkbookAccess, ATextCellStopsTheWriterWithItsMessageAndLeavesNoFile) {
    const data::RecordSet rst{true, {{"X", data::kText}}, {{QString("1")}, {QString("abc")}}};
    clSeriesProperties p = properties(1, 2);
    clsCreateASC writer;
    writer.ADO_Recordset = &rst;
    writer.SeriesProperties = &p;
    forms::ScriptedReplies replies;
    writer.Write_File(appPath("BAD.ASC"));
    EXPECT_TRUE(bAscWriteFailed);
    // The flag is global, so it is put back for whichever test runs next.
    bAscWriteFailed = false;
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error with Import File");
    EXPECT_EQ(boxes[0].text, "The file you have selected contains nonnumeric data; and the asc file could not be "
                             "created.\r\nPlease check the file and try to import it again.");
    EXPECT_FALSE(QFile::exists(appPath("BAD.ASC")));
    // A completed write clears Dirty; after a failure the set still counts as unsaved.
    EXPECT_TRUE(p.Dirty);
}

}  // namespace
