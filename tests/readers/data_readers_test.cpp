// The readers of the data layer: delimited text, and both workbook forms.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/data/delimited_text.h"
#include "platform/data/xls_reader.h"
#include "platform/data/xlsx_reader.h"
#include "tests/import/import_test.h"
#include "tests/support/run_folder.h"

namespace {

// Rows keep their own lengths, so a missing cell and an empty one differ. The second line ends in
// two commas and has four fields, the last two empty. The empty line at the end makes no row.
TEST(DelimitedText, KeepsEachLinesFieldsAndTellsMissingFromEmptyCells) {
    // A quoted field loses its quotes and keeps its comma.
    const data::Sheet sheet =
        data::parseDelimitedText(QStringLiteral("A,1,2\r\nB,3,,\n\"x,y\",5\r\n\r\n"), QLatin1Char(','));
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.rows[0], (std::vector<QString>{"A", "1", "2"}));
    EXPECT_EQ(sheet.rows[1], (std::vector<QString>{"B", "3", "", ""}));
    EXPECT_EQ(sheet.rows[2], (std::vector<QString>{"x,y", "5"}));
    // The width is that of the longest row, not of the first.
    EXPECT_EQ(sheet.columnCount(), 4);
    // Cell (1, 3) exists and is empty, while row 0 ends before column 3. cell() gives empty text
    // for places outside the sheet as well, so only hasCell can tell them apart.
    EXPECT_TRUE(sheet.hasCell(1, 3));
    EXPECT_FALSE(sheet.hasCell(0, 3));
    EXPECT_EQ(sheet.cell(7, 7), "");
}

// Quotes as R's write.csv and RFC 4180 use them.
TEST(DelimitedText, QuotedFieldsLoseTheirQuotes) {
    // Inside quotes a doubled quote stands for one, and a line end belongs to the field. In the
    // last case the empty line in the middle is a row with one empty field, but the one at the end
    // is dropped. A last line without a line end still counts, as 4,5 shows.
    const struct {
        const char* text;
        std::vector<std::vector<QString>> rows;
    } cases[] = {
        {"\"\",\"date\",\"x\"\r\n\"1\",1969-01-01,0.10297\r\n", {{"", "date", "x"}, {"1", "1969-01-01", "0.10297"}}},
        {"\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}},
        {"\"two\nlines\",3\n4,5", {{"two\nlines", "3"}, {"4", "5"}}},
        {"a\"b,\"\"\n", {{"a\"b", ""}}},  // a quote inside an unquoted field stays
        {"1\n\n2\n\n", {{"1"}, {""}, {"2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(data::parseDelimitedText(QString::fromLatin1(c.text), QLatin1Char(',')).rows, c.rows) << c.text;
}

// Each limit keeps what lies within it and marks the sheet cut.
TEST(DelimitedText, LimitsKeepTheFirstFieldsLinesCellsAndCharacters) {
    struct Case {
        const char* what;
        data::TextLimits limits;
        std::vector<std::vector<QString>> rows;
        bool cut;
    };
    // Four lines with 3, 1, 2 and 1 fields make 7 cells, and the longest cell has 3 characters.
    // The case named exactly uses just these numbers and must not be marked as cut.
    const QString text = QStringLiteral("A,1,2\r\n\r\nBB,3\nCCC\r\n\r\n");
    // Starts from the default limits and replaces all four, so a case sets the others wide enough
    // to test one at a time.
    auto limits = [](int fields, int lines, qsizetype cells, qsizetype length) {
        data::TextLimits l;
        l.fieldsPerLine = fields;
        l.lines = lines;
        l.cells = cells;
        l.cellLength = length;
        return l;
    };
    const Case cases[] = {
        {"none", {}, {{"A", "1", "2"}, {""}, {"BB", "3"}, {"CCC"}}, false},
        {"exactly", limits(3, 4, 7, 3), {{"A", "1", "2"}, {""}, {"BB", "3"}, {"CCC"}}, false},
        {"fields", limits(2, 9, 99, 9), {{"A", "1"}, {""}, {"BB", "3"}, {"CCC"}}, true},
        {"lines", limits(9, 2, 99, 9), {{"A", "1", "2"}, {""}}, true},
        {"cells", limits(9, 9, 5, 9), {{"A", "1", "2"}, {""}}, true},
        {"characters", limits(9, 9, 99, 2), {{"A", "1", "2"}, {""}, {"BB", "3"}, {"CC"}}, true},
    };
    for (const Case& c : cases) {
        const data::Sheet sheet = data::parseDelimitedText(text, QLatin1Char(','), c.limits);
        EXPECT_EQ(sheet.rows, c.rows) << c.what;
        EXPECT_EQ(sheet.cut, c.cut) << c.what;
    }
}

// A file is read in pieces: lines and line ends across the pieces' borders
// read as in one piece, and a line of millions of values costs only what is kept.
TEST(DelimitedText, AFileReadsInPiecesWithinItsLimits) {
    vxtest::RunFolder folder;
    QByteArray text;
    // The numbers grow from one to five digits and every seventh ends its line with two
    // characters, so the lines differ in length and line ends fall at shifting places. The last
    // number is followed by a comma, which leaves an empty field at the end of the file.
    for (int i = 0; i < 30000; ++i) text += QByteArray::number(i) + (i % 7 == 0 ? "\r\n" : ",");
    vxtest::writeFile(folder.file("PIECES.CSV"), text.toStdString());
    data::Sheet sheet;
    QString error;
    ASSERT_TRUE(data::readDelimitedText(QString::fromStdString(folder.file("PIECES.CSV")), QLatin1Char(','), sheet, error));
    // Reading the same bytes in one go gives the expected rows, so the test does not depend on the
    // size of the pieces.
    EXPECT_EQ(sheet.rows, data::parseDelimitedText(QString::fromLatin1(text), QLatin1Char(',')).rows);
    // The sheet takes the file's name without its folder.
    EXPECT_EQ(sheet.name, "PIECES.CSV");

    std::string line;
    // Builds 5000001 values in one line of about 10 million characters.
    for (int i = 0; i <= 5000000; ++i) line += i == 0 ? "1" : ",1";
    vxtest::writeFile(folder.file("WIDE.CSV"), line + "\r\n2\r\n");
    data::TextLimits limits;
    // The rest of the long line must be passed over up to its end, so that the 2 on the next line
    // is still read as a row of its own.
    limits.fieldsPerLine = 10001;
    ASSERT_TRUE(data::readDelimitedText(QString::fromStdString(folder.file("WIDE.CSV")), QLatin1Char(','), sheet, error,
                                        limits));
    // The same sheet object held thousands of rows from the first file. A count of 2 shows that
    // reading replaces the rows and does not add to them.
    ASSERT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.rows[0].size(), 10001u);
    EXPECT_EQ(sheet.rows[1], std::vector<QString>{"2"});
    EXPECT_TRUE(sheet.cut);
}

TEST(DelimitedText, AMissingFileIsReported) {
    data::Sheet sheet;
    QString error;
    EXPECT_FALSE(data::readDelimitedText(QStringLiteral("/nonexistent/x.csv"), QLatin1Char(','), sheet, error));
    // The text matters as much as the false result, since it is what a caller can show.
    EXPECT_FALSE(error.isEmpty());
}

// The same three series in both workbook forms: sheet names, text and
// number cells as the import wizard sees them.
TEST(Workbooks, BothFormsGiveTheSameSheetsAndCells) {
    vxtest::RunFolder folder;
    const QString xlsx = QString::fromStdString(folder.file("THREE.xlsx"));
    // The xlsx file is written fresh from the fixture sheets, while the xls file is a stored one.
    // The two have to be kept alike, because the same expectations are applied to both.
    vxtest::writeXlsx(xlsx, {vxtest::fixturePropertiesSheet(), vxtest::fixtureDataSheet()});
    const QString xls = QString::fromStdString(vxtest::fixture("import/THREE.xls"));
    for (const QString& path : {xls, xlsx}) {
        SCOPED_TRACE(path.toStdString());
        data::Workbook book;
        QString error;
        const bool binary = path.endsWith(QLatin1String(".xls"));
        // Each check must also say no to the other form, so a caller can choose the reader by
        // asking them.
        EXPECT_EQ(data::isXlsFile(path), binary);
        EXPECT_EQ(data::isXlsxFile(path), !binary);
        ASSERT_TRUE(binary ? data::readXls(path, book, error) : data::readXlsx(path, book, error)) << error.toStdString();
        ASSERT_EQ(book.sheets.size(), 2u);
        EXPECT_EQ(book.sheets[0].name, "PROPERTIES");
        EXPECT_EQ(book.sheets[0].cell(1, 0), "SEASONALITY");
        // Numbers arrive as text in their shortest form: 4 and not 4.0. The later checks on 160,
        // 10 and 9.75 depend on the same rule.
        EXPECT_EQ(book.sheets[0].cell(1, 1), "4");
        const data::Sheet& sheet = book.sheets[1];
        EXPECT_EQ(sheet.name, "Data");
        // One row of names and 16 rows of values.
        ASSERT_EQ(sheet.rowCount(), 17);
        EXPECT_EQ(sheet.columnCount(), 3);
        EXPECT_EQ(sheet.cell(0, 2), "ADVERT");
        EXPECT_EQ(sheet.cell(16, 0), "160");   // 100 + 45 + 15
        EXPECT_EQ(sheet.cell(3, 1), "10");     // 9.5 + 0.5
        EXPECT_EQ(sheet.cell(2, 1), "9.75");
    }
}

TEST(Workbooks, ASheetNameWithABracketAndGapsBetweenCellsReadAsWritten) {
    vxtest::RunFolder folder;
    const QString path = QString::fromStdString(folder.file("gaps.xlsx"));
    // The middle row has no cells and the last row has only two, the first of them empty.
    vxtest::writeXlsxByHand(path, {"Sales]2001", {{"A", "", "7"}, {}, {"", "x y"}}});
    data::Workbook book;
    QString error;
    ASSERT_TRUE(data::readXlsx(path, book, error));
    const data::Sheet& sheet = book.sheets.at(0);
    EXPECT_EQ(sheet.name, "Sales]2001");
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.rows[0], (std::vector<QString>{"A", "", "7"}));
    // Unlike delimited text, a workbook sheet is a full rectangle. The empty row is filled up to
    // the three columns of the widest row.
    EXPECT_EQ(sheet.rows[1], (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(sheet.cell(2, 1), "x y");
}

// Defined names become named ranges only when they cover one rectangle of
// one sheet of the workbook; their cells are cut from the sheet's used area.
TEST(Workbooks, OnlyNamesOfOnePlainAreaBecomeNamedRanges) {
    struct Name {
        const char* name;
        const char* reference;
        // Doubles as the expected answer to whether the name becomes a range at all.
        std::vector<std::vector<QString>> cells;  // empty: not a named range
    };
    // Row and column limits are those of the used area of 17 rows and 3 columns, so the range
    // Beyond, from C16 to E40000, shrinks to the two cells C16 and C17. Backwards names its
    // corners in reverse and must give the same cells as Tail. Quoted has its apostrophe doubled
    // in the reference but not in the sheet name.
    const std::vector<Name> names{
        {"Tail", "=Data!$B$16:$C$17", {{"13", "10"}, {"13.25", "6"}}},
        {"OneCell", "=Data!C1", {{"ADVERT"}}},
        {"Quoted", "='Q''s data'!$A$1:$A$2", {{"x"}, {"1"}}},
        {"Beyond", "=Data!$C$16:$E$40000", {{"10"}, {"6"}}},
        {"Backwards", "=Data!$C$17:$B$16", {{"13", "10"}, {"13.25", "6"}}},
        {"Split", "=Data!$A$1:$A$3,Data!$C$1:$C$3", {}},
        {"OtherBook", "=[1]Data!$A$1:$B$2", {}},
        {"OtherBookQuoted", "='[other.xlsx]Data'!$A$1", {}},
        {"ThreeD", "=Data:PROPERTIES!$A$1", {}},
        {"Rate", "=0.96", {}},
        {"WholeColumn", "=Data!$A:$A", {}},
        {"NoSuchSheet", "=Nosheet!$A$1", {}},
        {"Data!OneSheetOnly", "=Data!$A$1:$A$2", {}},  // written as OneSheetOnly of sheet 0
    };
    vxtest::RunFolder folder;
    const QString path = QString::fromStdString(folder.file("names.xlsx"));
    std::vector<std::pair<QString, QString>> defined;
    for (const Name& n : names) defined.emplace_back(n.name, n.reference);
    vxtest::writeXlsx(path, {vxtest::fixtureDataSheet(), {"Q's data", {{"x"}, {"1"}}}}, defined);
    data::Workbook book;
    QString error;
    ASSERT_TRUE(data::readXlsx(path, book, error)) << error.toStdString();
    for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        // Takes the part after the last exclamation mark, so Data!OneSheetOnly is looked up as
        // OneSheetOnly. Searching for the full text would find nothing whether or not the name had
        // become a range.
        const QString name = QString(n.name).section(QLatin1Char('!'), -1);
        const auto range = std::find_if(book.ranges.begin(), book.ranges.end(),
                                        [&](const data::Sheet& r) { return r.name == name; });
        // Presence must match the expectation in both directions. Once this holds, the rows are
        // compared only for names that were found.
        ASSERT_EQ(range != book.ranges.end(), !n.cells.empty());
        if (range != book.ranges.end()) {
            EXPECT_EQ(range->rows, n.cells);
        }
    }
}

TEST(Workbooks, AFileOfTheOtherKindIsNoWorkbook) {
    vxtest::RunFolder folder;
    const QString text = QString::fromStdString(folder.file("plain.xlsx"));
    vxtest::writeFile(text.toStdString(), "A,1,2\r\n");
    // The name ends in .xlsx but the content is plain text. The checks have to go by what the file
    // holds, not by its ending.
    EXPECT_FALSE(data::isXlsxFile(text));
    EXPECT_FALSE(data::isXlsFile(text));
    data::Workbook book;
    QString error;
    // Both readers must also refuse the file themselves, for a caller that did not ask first.
    EXPECT_FALSE(data::readXlsx(text, book, error));
    EXPECT_FALSE(data::readXls(text, book, error));
    EXPECT_FALSE(error.isEmpty());
}

// The forms a sheet part gives its cells in, read as the cells arrive:
// references or none, gaps, inline and shared text in rich runs, values
// beside formulas, entities and CDATA, prefixed element names.
TEST(Workbooks, EveryFormOfACellReadsAsItsText) {
    // Four entries with the indexes 0 to 3. The second is split into two runs that join to one
    // text, and the blank at its end must be kept.
    const QByteArray strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>plain</t></si><si><r><t>ri</t></r><r><t xml:space=\"preserve\">ch </t></r></si>"
        "<si><t>a &amp; b</t></si><si><t><![CDATA[<c>]]></t></si></sst>";
    // Without a reference, a cell goes to the right of the one before it and a row goes below the
    // last. After B1 the next cell is therefore C1, and a first row numbered 3 leaves two empty
    // rows above it. Rows given out of order are placed by their number. Shared string 4 is past
    // the end of the table and reads as empty text, and the formula itself never shows. An empty
    // row at the end adds nothing.
    struct Case {
        const char* what;
        QByteArray rows;
        std::vector<std::vector<QString>> cells;
    } cases[] = {
        {"no references", "<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>", {{"1", "2"}, {"3", ""}}},
        {"a gap before the first row", "<row r=\"3\"><c><v>x</v></c></row>", {{""}, {""}, {"x"}}},
        {"a cell after a referenced one", "<row><c r=\"B1\"><v>1</v></c><c><v>2</v></c></row>", {{"", "1", "2"}}},
        {"rows out of order", "<row r=\"2\"><c><v>b</v></c></row><row r=\"1\"><c r=\"B1\"><v>a</v></c></row>",
         {{"", "a"}, {"b", ""}}},
        {"inline rich text", "<row><c t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c></row>", {{"inline"}}},
        {"shared strings", "<row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
                           "<c t=\"s\"><v>3</v></c><c t=\"s\"><v>4</v></c></row>",
         {{"plain", "rich ", "a & b", "<c>", ""}}},
        {"a formula and its value", "<row><c><f>A1+1</f><v>2</v></c><c><v>1&lt;2</v></c></row>", {{"2", "1<2"}}},
        {"an empty cell and an empty row", "<row><c/><c><v>5</v></c></row><row/>", {{"", "5"}}},
    };
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QString::fromStdString(folder.file("forms.xlsx"));
        // The cases share one file name, so the workbook of the case before is removed first.
        QFile::remove(path);
        vxtest::writeXlsxParts(path, "Data", "<worksheet><sheetData>" + c.rows + "</sheetData></worksheet>", strings);
        data::Workbook book;
        QString error;
        ASSERT_TRUE(data::readXlsx(path, book, error)) << error.toStdString();
        EXPECT_EQ(book.sheets.at(0).rows, c.cells);
    }
    // Element names with a namespace prefix are the same elements.
    const QString prefixed = QString::fromStdString(folder.file("prefixed.xlsx"));
    // The prefix x is bound to the spreadsheet namespace. A reader that compared full names such
    // as x:row would find no rows here.
    vxtest::writeXlsxParts(prefixed, "Data",
                           "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
                           "<x:row><x:c><x:v>7</x:v></x:c></x:row></x:sheetData></x:worksheet>");
    data::Workbook book;
    QString error;
    ASSERT_TRUE(data::readXlsx(prefixed, book, error)) << error.toStdString();
    EXPECT_EQ(book.sheets.at(0).rows, (std::vector<std::vector<QString>>{{"7"}}));
}

// A dense sheet repeats a few values: each is held once, whatever the
// number of its cells, or millions of cells would take a copy each.
TEST(Workbooks, CellsOfOneTextShareOneCopy) {
    vxtest::RunFolder folder;
    const QString path = QString::fromStdString(folder.file("dense.xlsx"));
    vxtest::writeXlsxParts(path, "Data", "<worksheet><sheetData><row><c><v>1.5</v></c><c><v>1.5</v></c></row>"
                                         "<row><c><v>1.5</v></c><c><v>2</v></c></row></sheetData></worksheet>");
    data::Workbook book;
    QString error;
    ASSERT_TRUE(data::readXlsx(path, book, error)) << error.toStdString();
    const auto& rows = book.sheets.at(0).rows;
    EXPECT_EQ(rows[0][0], "1.5");
    // Compares the addresses of the character data. Equal text would not be enough, since separate
    // copies are equal too. The second check covers sharing between rows, the first within one
    // row.
    EXPECT_EQ(rows[0][0].constData(), rows[0][1].constData());
    EXPECT_EQ(rows[0][0].constData(), rows[1][0].constData());
    EXPECT_EQ(rows[1][1], "2");
}

// A part that breaks off after its first cells is no sheet: nothing of it is kept.
TEST(Workbooks, ASheetPartCutShortIsRefusedWhole) {
    vxtest::RunFolder folder;
    const QString path = QString::fromStdString(folder.file("cut.xlsx"));
    // The first row is complete and the text stops inside the second, so the fault appears only
    // after a good cell has been read.
    vxtest::writeXlsxParts(path, "Data", "<worksheet><sheetData><row><c><v>1</v></c></row><row><c><v>2");
    data::Workbook book;
    QString error;
    EXPECT_FALSE(data::readXlsx(path, book, error));
    // The message names the sheet, which tells the user where in the workbook the trouble lies.
    EXPECT_EQ(error, "Sheet Data of the workbook cannot be read.");
    EXPECT_TRUE(book.sheets.empty());
}

// Small workbooks that ask for far more than they hold: cells far apart,
// references past the sheet's last row or column, or ones that overflow.
TEST(Workbooks, ASheetPastTheFormatsLimitsIsRefusedWithoutATableOfItsSpan) {
    // The numbers sit just past the edge or far beyond it. XFD is column 16384, so XFE is the
    // first one too many, and eight letters Z give over 200 billion, more than an int holds. In
    // the last case both cells are valid, but the rectangle between them would have 1048576 times
    // 16384 cells, about 17 billion, against a limit of 4194304.
    struct Case {
        const char* what;
        QByteArray rows;
        const char* says;
    } cases[] = {
        {"a row number past int", "<row r=\"2147483647\"><c r=\"A2147483647\"><v>1</v></c></row>", "past row 1048576"},
        {"a row past the last", "<row r=\"1048577\"><c><v>1</v></c></row>", "past row 1048576"},
        {"a column past XFD", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "column XFD"},
        {"a column that overflows int", "<row r=\"1\"><c r=\"ZZZZZZZZ1\"><v>1</v></c></row>", "column XFD"},
        {"the first and the last cell", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                        "<row r=\"1048576\"><c r=\"XFD1048576\"><v>2</v></c></row>", "more than the 4194304 cells"},
    };
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QString::fromStdString(folder.file("far.xlsx"));
        QFile::remove(path);
        vxtest::writeXlsxParts(path, "Data", "<worksheet><sheetData>" + c.rows + "</sheetData></worksheet>");
        // Shows that the size of the file says nothing about the size of the sheet it asks for.
        EXPECT_LT(QFileInfo(path).size(), 1024);
        data::Workbook book;
        QString error;
        EXPECT_FALSE(data::readXlsx(path, book, error));
        // Only the part of the message that names the broken limit is compared; the next check
        // covers its beginning.
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QLatin1String("Sheet Data "))) << error.toStdString();
    }
    // The last cell alone is a sheet of the format.
    const QString last = QString::fromStdString(folder.file("last.xlsx"));
    // The cell XFD4 needs a table of 4 rows by 16384 columns, or 65536 cells, which is well within
    // the limit. Column 16384 has the index 16383.
    vxtest::writeXlsxParts(last, "Data", "<worksheet><sheetData><row r=\"4\"><c r=\"XFD4\"><v>7</v></c></row></sheetData></worksheet>");
    data::Workbook book;
    QString error;
    ASSERT_TRUE(data::readXlsx(last, book, error)) << error.toStdString();
    EXPECT_EQ(book.sheets.at(0).cell(3, 16383), "7");
}

// A document type declaration is how a small part grows to gigabytes of
// entity text: no part of a workbook may hold one.
TEST(Workbooks, AWorkbookWithADocumentTypeIsRefused) {
    QByteArray entities = "<!DOCTYPE sst [<!ENTITY e0 \"lol\">";
    // Each level refers ten times to the one below, so e8 stands for 10 to the power of 8 copies
    // of the three letters, or 300 million characters.
    for (int level = 1; level <= 8; ++level) {
        entities += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int k = 0; k < 10; ++k) entities += "&e" + QByteArray::number(level - 1) + ";";
        entities += "\">";
    }
    entities += "]>";
    const QByteArray strings = "<?xml version=\"1.0\"?>" + entities +
                               "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>&e8;</t></si></sst>";
    // The single cell refers to shared string 0, so the sheet part itself is plain and the refusal
    // has to come from the strings.
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>";
    vxtest::RunFolder folder;
    const QString bomb = QString::fromStdString(folder.file("bomb.xlsx"));
    vxtest::writeXlsxParts(bomb, "Data", sheet, strings);
    // The workbook stays under 1.5 kilobytes, so a limit on the file size could not catch it.
    EXPECT_LT(QFileInfo(bomb).size(), 1536);
    data::Workbook book;
    QString error;
    EXPECT_FALSE(data::readXlsx(bomb, book, error));
    EXPECT_EQ(error, "The shared strings of the workbook cannot be read.");
    // A sheet part with a declaration of its own is no sheet.
    const QString declared = QString::fromStdString(folder.file("declared.xlsx"));
    // This entity is one character long and is never used. The declaration alone is reason enough
    // to refuse the part, whatever its text would grow to.
    vxtest::writeXlsxParts(declared, "Data", "<!DOCTYPE worksheet [<!ENTITY x \"1\">]>" + sheet);
    EXPECT_FALSE(data::readXlsx(declared, book, error));
    // The error text is replaced by the second call and now names the sheet in place of the shared
    // strings.
    EXPECT_EQ(error, "Sheet Data of the workbook cannot be read.");
}

}  // namespace
