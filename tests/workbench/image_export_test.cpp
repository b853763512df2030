// The graph's Copy in the print and export dialog: to the clipboard, and to
// an image file of each format in the current folder.
#include <QApplication>
#include <QClipboard>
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

class ImageExport : public vxtest::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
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
    // Copy pressed with `target` (0 clipboard, 1 file) and `format` (0 SVG, 1 BMP, 2 JPEG).
    QString copy(int target, int format, const QString& name, forms::ScriptedReplies& replies) {
        PrintExport dialog(graph);
        dialog.option2[static_cast<std::size_t>(target)]->setChecked(true);
        dialog.Option1[static_cast<std::size_t>(format)]->setChecked(true);
        dialog.Text1->setText(name);
        replies.message(forms::vbOK);
        dialog.Command3->click();
        return dialog.imagePath();
    }
    QApplication& app = vxtest::qtApp();  // before the graph
    GraphControl graph;
};

QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

TEST_F(ImageExport, TheClipboardGetsTheGraphsPicture) {
    forms::ScriptedReplies replies;
    QApplication::clipboard()->clear();
    copy(0, 1, QStringLiteral("UNUSED"), replies);
    EXPECT_EQ(rgb(QApplication::clipboard()->image()), rgb(graph.image()));
    EXPECT_FALSE(exists("UNUSED.BMP"));
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "The graph has been copied to the clipboard.\r\n\r\n");
}

TEST_F(ImageExport, EachFormatIsWrittenUnderTheNameInUpperCase) {
    forms::ScriptedReplies replies;
    struct Case {
        int format;
        const char* file;
        const char* readAs;  // the format the reader finds in the file
    } cases[] = {{0, "trend.SVG", "svg"}, {1, "trend.BMP", "bmp"}, {2, "trend.JPG", "jpeg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = copy(1, c.format, QStringLiteral(" trend "), replies);
        const QString expected = appPath(QString::fromLatin1(c.file).replace("trend", "TREND"));
        EXPECT_EQ(path, expected);
        ASSERT_TRUE(QFileInfo::exists(expected));
        QImageReader reader(expected);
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
        if (c.format == 1) EXPECT_EQ(rgb(written), rgb(graph.image())) << "BMP keeps every pixel";
    }
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& box : shown) EXPECT_EQ(box.text, "The graph has been copied to the indicated file.\r\n\r\n");
}

TEST_F(ImageExport, AFileThatCannotBeWrittenShowsTheErrorBox) {
    forms::ScriptedReplies replies;
    copy(1, 1, QStringLiteral("NO/PIC"), replies);
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Error 75")) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].title, "PrintExport-Command3_Click");
}

// A full disk: no format may leave a cut file behind a success box.
TEST_F(ImageExport, AFullDiskShowsTheErrorBoxForEveryFormat) {
    vxtest::SmallDisk disk(8192);
    if (!disk.available()) GTEST_SKIP() << "no private mount";
    disk.fill();
    for (int format : {0, 1, 2}) {
        SCOPED_TRACE(format);
        forms::ScriptedReplies replies;
        const QString path = copy(1, format, QStringLiteral("FULL"), replies);
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith("Error 75")) << shown[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

}  // namespace
