// The report pane: column reports keep their lines and columns in a
// fixed-width font; pages keep the pane's own font.
#include <QFontMetrics>
#include <QTextBlock>

#include "tests/workbench/workbench_test.h"
#include "common/help/BrowserView.h"

namespace {

using ReportPane = vxtest::WorkbenchTest;

// Shows a text report and an HTML page by turns in one pane and checks what each navigation leaves
// set. Font and wrap mode belong to the pane's state, so the page must undo what the text report
// set, and the second round shows that the report sets it again.
TEST_F(ReportPane, TextReportsKeepTheirLinesInAFixedWidthFont) {
    // The last line has no line end, which gives exactly three blocks, and its unclosed tag would
    // vanish from the text if it were read as markup.
    const QByteArray columns = "  PERIOD      ACTUAL        FIT\r\n     1      112.00     112.00\r\n     2      118.00  <b>118.0";
    vxtest::writeFile(appPath("EQUATION.TXT").toStdString(), columns.toStdString());
    vxtest::writeFile(appPath("STAT.HTM").toStdString(), "<html><body><p>one</p><p>two</p></body></html>");
    BrowserView pane;
    pane.resize(300, 200);
    for (int round = 0; round < 2; ++round) {  // and again after a page in between
        pane.Navigate(QStringLiteral("file://") + appPath("EQUATION.TXT"));
        EXPECT_EQ(pane.document()->blockCount(), 3);
        EXPECT_EQ(pane.document()->findBlockByNumber(1).text(), "     1      112.00     112.00");
        EXPECT_TRUE(pane.document()->toPlainText().contains("<b>118.0")) << "no markup is read in a text report";
        const QFontMetrics metrics(pane.document()->defaultFont());
        EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM")) << "columns line up";
        EXPECT_EQ(pane.lineWrapMode(), QTextEdit::NoWrap);
        EXPECT_TRUE(pane.LocationURL().endsWith("/EQUATION.TXT"));
        pane.Navigate(QStringLiteral("file://") + appPath("STAT.HTM"));
        EXPECT_EQ(pane.document()->defaultFont(), pane.font());
        EXPECT_EQ(pane.lineWrapMode(), QTextEdit::WidgetWidth);
    }
}

}  // namespace
