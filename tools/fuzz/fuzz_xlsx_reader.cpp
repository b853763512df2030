// Fuzz target: the XLSX reader over any file. A read ends refused with a
// reason, or with sheets whose tables stay within the reader's cell limit.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "platform/data/xlsx_reader.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    data::Workbook book;
    QString error;
    if (!data::readXlsx(path, book, error)) {
        require(!error.isEmpty());
        return 0;
    }
    for (const data::Sheet& sheet : book.sheets)
        require(static_cast<long long>(sheet.rowCount()) * sheet.columnCount() <= 4LL * 1024 * 1024);
    return 0;
}
