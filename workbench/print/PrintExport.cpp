#include "workbench/print/PrintExport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgGenerator>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/whole_file.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "workbench/print/printer.h"
#include "workbench/print/printer_output.h"

PrintExport::PrintExport(GraphControl& graph, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), graph_(graph) {
    setObjectName(QStringLiteral("PrintExport"));
    setWindowTitle(QStringLiteral("Print\\Export"));
    auto* layout = new QGridLayout(this);
    auto* print = new QGroupBox(QStringLiteral("Print"), this);
    auto* pLayout = new QGridLayout(print);
    const char* checks[] = {"Border", "Color", "Landscape", "Full Page"};
    for (int i = 0; i < 4; ++i) {
        Check1[i] = new QCheckBox(QLatin1String(checks[i]), print);
        pLayout->addWidget(Check1[i], i, 0);
    }
    Check1[1]->setChecked(true);
    Command1 = new QPushButton(QStringLiteral("Print"), print);
    Command2 = new QPushButton(QStringLiteral("Print SetUp"), print);
    pLayout->addWidget(Command1, 4, 0);
    pLayout->addWidget(Command2, 5, 0);
    auto* image = new QGroupBox(QStringLiteral("Export Image"), this);
    auto* iLayout = new QGridLayout(image);
    auto* format = new QGroupBox(QStringLiteral("Format"), image);
    auto* fLayout = new QGridLayout(format);
    const char* formats[] = {"SVG", "BMP", "JPEG"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QLatin1String(formats[i]), format);
        fLayout->addWidget(Option1[i], i, 0);
    }
    Option1[0]->setChecked(true);
    auto* target = new QGroupBox(QStringLiteral("Target"), image);
    auto* tLayout = new QGridLayout(target);
    option2[0] = new QRadioButton(QStringLiteral("Clipboard"), target);
    option2[1] = new QRadioButton(QStringLiteral("File"), target);
    option2[1]->setChecked(true);
    Text1 = new QLineEdit(QStringLiteral(" "), target);
    Text1->setMaxLength(8);
    tLayout->addWidget(option2[0], 0, 0);
    tLayout->addWidget(option2[1], 1, 0);
    tLayout->addWidget(Text1, 1, 1);
    Command3 = new QPushButton(QStringLiteral("Copy"), image);
    iLayout->addWidget(format, 0, 0);
    iLayout->addWidget(target, 0, 1);
    iLayout->addWidget(Command3, 1, 0);
    Command4 = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(print, 0, 0);
    layout->addWidget(image, 0, 1);
    layout->addWidget(Command4, 1, 1);
    vxmain().bExit = false;
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command4, &QPushButton::clicked, this, [this] {
        vxmain().bExit = true;
        reject();
    });
    connect(Command3, &QPushButton::clicked, this, &PrintExport::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        QPrintDialog dialog(&appPrinter(), this);
        forms::showModal(dialog);
        Check1[2]->setChecked(appPrinter().pageLayout().orientation() == QPageLayout::Landscape);
    });
}

namespace {

struct ImageFormat {
    const char* extension;
    const char* filter;
};
// In the order of the format buttons.
constexpr ImageFormat kFormats[] = {{".svg", "SVG Image (*.svg)|*.svg"},
                                    {".bmp", "Bitmap Image (*.bmp)|*.bmp"},
                                    {".jpg", "JPEG Image (*.jpg;*.jpeg)|*.jpg;*.jpeg"}};

}  // namespace

int PrintExport::format() const {
    int k = 0;
    for (int i = 0; i < 3; ++i)
        if (Option1[static_cast<std::size_t>(i)]->isChecked()) k = i;
    return k;
}

QString PrintExport::imagePath() const {
    // The box holds a blank at first: a name without one would be hidden.
    const QString name = Text1->text().trimmed();
    return (name.isEmpty() ? QStringLiteral("Graph") : name) + QLatin1String(kFormats[format()].extension);
}

void PrintExport::Command3_Click() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("PrintExport"), QStringLiteral("Command3_Click"));
    try {
        QString message;
        if (option2[0]->isChecked()) {
            QApplication::clipboard()->setImage(graph_.image());
            message = QStringLiteral("The graph has been copied to the clipboard.");
        } else {
            forms::FileDialogRequest request;
            request.save = true;
            request.title = QStringLiteral("Save Graph Image");
            request.filter = QLatin1String(kFormats[format()].filter);
            request.fileName = imagePath();
            const forms::FileDialogAnswer answer = forms::showFileDialog(request);
            if (!answer.accepted) return;
            QString path = answer.fileName;
            if (QFileInfo(path).suffix().isEmpty()) path += QLatin1String(kFormats[format()].extension);
            // Drawn in memory, then written whole: the image writers do not
            // tell a write that failed.
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            bool drawn = false;
            if (Option1[0]->isChecked()) {
                QSvgGenerator svg;
                svg.setOutputDevice(&buffer);
                svg.setSize(graph_.size());
                svg.setViewBox(graph_.rect());
                QPainter painter;
                if (painter.begin(&svg)) {
                    graph_.draw(painter, graph_.rect());
                    drawn = painter.end();
                }
            } else {
                drawn = graph_.image().save(&buffer, Option1[1]->isChecked() ? "BMP" : "JPG");
            }
            QString error;
            if (!drawn || !writeWholeFile(path, bytes, Durability::Forced, error))
                throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(path));
            message = QStringLiteral("The graph has been copied to the indicated file.") + QStringLiteral("\r\n") +
                      QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        }
        cMsgBox box;
        box.Display(message + QStringLiteral("\r\n\r\n"), forms::vbOKOnly, QStringLiteral("PrintExport-Command3_Click"));
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // The cancel mark: the print command prints nothing and the program goes on.
        m.bExit = true;
        reject();
    }
}

void printGraph(const GraphControl& graph, const PrintExport& options, QPrinter& printer) {
    const bool landscape = options.Check1[2]->isChecked(), fullPage = options.Check1[3]->isChecked();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    beginPrint(painter, printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(0, 0, page.width(), page.height());
    // Without Full Page the graph takes 0.8 of the page, an inch from its corner.
    const QRect placed = fullPage ? area
                                  : QRect(printer.resolution(), printer.resolution(), static_cast<int>(area.width() * 0.8),
                                          static_cast<int>(area.height() * 0.8));
    // The graph keeps the shape and the size of its text against its lines
    // that it has on screen: drawn at its own size, three times as fine, and
    // scaled whole into its place.
    constexpr int kFineness = 3;
    const QSize own = graph.size().expandedTo(graph.minimumSize());
    const QRect target(placed.topLeft(), own.scaled(placed.size(), Qt::KeepAspectRatio));
    QImage picture(own * kFineness, QImage::Format_RGB32);
    {
        QPainter fine(&picture);
        fine.scale(kFineness, kFineness);
        graph.draw(fine, QRect(QPoint(), own));
    }
    const QImage shown = options.Check1[1]->isChecked() ? picture : picture.convertToFormat(QImage::Format_Grayscale8);
    // A printer that cannot make copies itself gets the graph once per copy.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1) printer.newPage();
        painter.drawImage(target, shown);
        if (options.Check1[0]->isChecked()) painter.drawRect(target);
    }
    endPrint(painter, printer);
}
