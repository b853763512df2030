// The graph's Copy in the print and export dialog: to the clipboard, and to
// an image file of each format where the save dialog says.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/support/small_disk.h"
#include "tests/workbench/workbench_test.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/message_box.h"
#include "workbench/print/PrintExport.h"

namespace {

// Presses Copy in the PrintExport dialog for a small known graph and checks where the picture ends
// up and what the user is told. The fixture builds the graph, and copy() sets the dialog's
// options, queues the answers and clicks the button. The tests then look at the clipboard or the
// file, and at the dialogs recorded by ScriptedReplies. Success and failure both end in one
// message box, so its text tells them apart; a cancelled save dialog shows none.
class ImageExport : public vxtest::WorkbenchTest {
protected:
    // The base class prepares first. Sets and points count from 1, and setGraphData writes to the
    // point chosen by setThisPoint just before, so the two calls must stay in this order; the
    // array counts from 0, hence point - 1.
    void SetUp() override {
        WorkbenchTest::SetUp();
        // This size comes back in the checks: the SVG's viewBox must read "0 0 320 200" and the
        // bitmap files must have the same width and height.
        graph.resize(320, 200);
        graph.setNumSets(1);
        graph.setNumPoints(6);
        graph.setThisSet(1);
        graph.setColorData(1);
        const double values[] = {3, 7, 4, 9, 6, 8};
        for (int point = 1; point <= 6; ++point) {
            graph.setThisPoint(point);
            graph.setGraphData(values[point - 1]);
        }
    }
    // Copy pressed with `target` (0 clipboard, 1 file) and `format` (0 SVG,
    // 1 BMP, 2 JPEG); the save dialog, when it shows, answers `chosen`.
    void copy(int target, int format, const QString& name, const QString& chosen, forms::ScriptedReplies& replies) {
        // A new dialog for each copy, so no option or name carries over from the one before.
        PrintExport dialog(graph);
        dialog.option2[static_cast<std::size_t>(target)]->setChecked(true);
        dialog.Option1[static_cast<std::size_t>(format)]->setChecked(true);
        dialog.Text1->setText(name);
        // Copying to the clipboard shows no save dialog, so a file answer is queued for the file
        // target only.
        if (target == 1) replies.file(chosen);
        // Answers the closing box, whether it reports success or an error.
        replies.message(forms::vbOK);
        dialog.Command3->click();
    }
    // Members are constructed in the order they are declared, so moving this below the graph would
    // build the graph without an application object.
    QApplication& app = vxtest::qtApp();  // before the graph
    GraphControl graph;
};

// QImage's comparison also looks at the pixel format, which a trip through the clipboard or a file
// may change. Bringing both sides to one format leaves only size and colours to differ.
QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

TEST_F(ImageExport, TheClipboardGetsTheGraphsPicture) {
    forms::ScriptedReplies replies;
    // Emptied first, so a picture left from earlier can't satisfy the comparison.
    QApplication::clipboard()->clear();
    copy(0, 1, QStringLiteral("UNUSED"), QString(), replies);
    EXPECT_EQ(rgb(QApplication::clipboard()->image()), rgb(graph.image()));
    EXPECT_FALSE(exists("UNUSED.BMP"));
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The graph has been copied to the clipboard.\r\n\r\n");
}

TEST_F(ImageExport, EachFormatIsWrittenWhereTheSaveDialogSaysAndTheBoxSaysWhere) {
    forms::ScriptedReplies replies;
    QDir().mkpath(appPath("pictures"));
    struct Case {
        // The rows cover three kinds of chosen name: an extension in capitals is kept as given, a
        // name without one gets the format's own ("trend" becomes "trend.bmp"), and a blank inside
        // the name survives.
        int format;
        const char* chosen;   // as the save dialog gives it
        const char* written;  // the file then written
        const char* filter;
        const char* readAs;   // the format the reader finds in the file
    } cases[] = {{0, "trend.SVG", "trend.SVG", "SVG Image (*.svg)|*.svg", "svg"},
                 {1, "trend", "trend.bmp", "Bitmap Image (*.bmp)|*.bmp", "bmp"},
                 {2, "Trend Line.jpg", "Trend Line.jpg", "JPEG Image (*.jpg;*.jpeg)|*.jpg;*.jpeg", "jpeg"}};
    // The recorder lives through all passes and keeps earlier boxes, so the expected count rises
    // by one with each copy.
    std::size_t boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString expected = appPath(QStringLiteral("pictures/") + QLatin1String(c.written));
        copy(1, c.format, QStringLiteral(" trend "), appPath(QStringLiteral("pictures/") + QLatin1String(c.chosen)), replies);
        // The last dialog is the one of this pass. The proposed name is built from the typed one
        // and the format's extension in small letters: " trend " with "trend.SVG" expects
        // "trend.svg".
        const auto dialogs = replies.shown(forms::DialogKind::SaveFile);
        ASSERT_FALSE(dialogs.empty());
        // The name as typed, blanks aside, in the folder of the last image.
        EXPECT_EQ(QFileInfo(dialogs.back().preset).fileName().toStdString(),
                  (QStringLiteral("trend") + QString::fromLatin1(c.written).right(4).toLower()).toStdString());
        EXPECT_EQ(dialogs.back().filter.toStdString(), c.filter);
        // In the first pass no image has been saved yet in this test, so the remembered folder is
        // checked from the second on.
        if (c.format > 0) {
            EXPECT_EQ(dialogs.back().folder, appPath("pictures"));
        }
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), ++boxes);
        EXPECT_EQ(shown.back().text, "The graph has been copied to the indicated file.\r\n" + expected + "\r\n\r\n");
        ASSERT_TRUE(QFileInfo::exists(expected));
        QImageReader reader(expected);
        // A vector file has no pixels to compare, so its text is checked instead and the raster
        // checks below are skipped.
        if (c.format == 0) {
            // The picture is drawn as vectors: the file is the graph's drawing, sized as the graph.
            const QByteArray svg = [&] {
                QFile f(expected);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            EXPECT_TRUE(svg.contains("<svg"));
            EXPECT_TRUE(svg.contains("viewBox=\"0 0 320 200\"")) << svg.left(400).toStdString();
            continue;
        }
        EXPECT_EQ(reader.format(), QByteArray(c.readAs));
        const QImage written = reader.read();
        ASSERT_EQ(written.size(), graph.size());
        // JPEG is lossy, so for it only the format and size are checked.
        if (c.format == 1) { EXPECT_EQ(rgb(written), rgb(graph.image())) << "BMP keeps every pixel"; }
    }
    EXPECT_FALSE(exists("TREND.BMP")) << "nothing in the working folder";
}

TEST_F(ImageExport, ACancelledSaveDialogWritesNothingAndSaysNothing) {
    forms::ScriptedReplies replies;
    PrintExport dialog(graph);
    dialog.show();
    vxtest::grab(dialog, "print-export-dialog");
    // No message answer is queued, because after a cancel no box is expected.
    replies.cancelFile();
    dialog.Command3->click();
    // The box's first blank proposes a name that shows in a folder.
    ASSERT_EQ(replies.shown(forms::DialogKind::SaveFile).size(), 1u);
    // The options are left as the dialog sets them, so this also fixes the defaults: a save to
    // file, as SVG, under the name "Graph" when none was typed.
    EXPECT_EQ(replies.shown(forms::DialogKind::SaveFile)[0].preset, "Graph.svg");
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty());
    EXPECT_TRUE(QDir(appFolder()).entryList({"Graph*", ".svg"}).isEmpty());
}

TEST_F(ImageExport, AFileThatCannotBeWrittenShowsTheErrorBoxWithItsPath) {
    forms::ScriptedReplies replies;
    // The folder is never created, so opening the file for writing has to fail.
    const QString path = appPath("no such folder/pic.bmp");
    copy(1, 1, QStringLiteral("pic"), path, replies);
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Error 75")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(path)) << shown[0].text.toStdString();
    // The title names the dialog and handler in which the error arose.
    EXPECT_EQ(shown[0].title, "PrintExport-Command3_Click");
}

// A full disk: no format may leave a cut file behind a success box.
TEST_F(ImageExport, AFullDiskShowsTheErrorBoxForEveryFormat) {
    vxtest::SmallDisk disk(8192);
    if (!disk.available()) GTEST_SKIP() << "no private mount";
    // Uses up the space beforehand, so the failure comes from writing the data and not from a
    // missing folder as in the test above.
    disk.fill();
    for (int format : {0, 1, 2}) {
        SCOPED_TRACE(format);
        // A new recorder for each format, so exactly one box is expected in every pass.
        forms::ScriptedReplies replies;
        const QString path = QString::fromStdString(disk.path()) + QStringLiteral("/FULL") + QString::number(format);
        copy(1, format, QStringLiteral("FULL"), path, replies);
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith("Error 75")) << shown[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

}  // namespace
