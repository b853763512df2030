#include "workbench/print/printer_output.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "platform/forms/runtime_error.h"

namespace {

constexpr int kPrinterError = 482;
constexpr qint64 kTail = 1024;  // the end-of-file mark lies in the last bytes

[[noreturn]] void printerError() { throw forms::RuntimeError(kPrinterError, QStringLiteral("Printer error")); }

// A device or folder of that name is never read (a device may not end).
bool pdfWhole(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    if (file.size() > kTail) file.seek(file.size() - kTail);
    return file.readAll().contains("%%EOF");
}

}  // namespace

void beginPrint(QPainter& painter, QPrinter& printer) {
    if (!painter.begin(&printer)) printerError();
}

void endPrint(QPainter& painter, const QPrinter& printer) {
    const bool ended = painter.end();
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (toFile && !pdfWhole(printer.outputFileName())) {
        // A file cut short is no print: it goes.
        if (QFileInfo(printer.outputFileName()).isFile()) QFile::remove(printer.outputFileName());
        printerError();
    }
    if (!ended) printerError();
}
