// Fuzz target: the batch project file reader over any file. A load ends
// refused (the defaults kept) or with entries that are plain file names.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "batch/batch_data.h"
#include "batch/project/cBatchFile.h"
#include "batch/startup/schema_files.h"
#include "platform/forms/application.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::unique_ptr<QTemporaryDir> folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    folder = std::make_unique<QTemporaryDir>();
    forms::App().Path = folder->path();
    batchData().bCommandLine = true;  // refusals go to the log, not to a box
    ensureSchemaFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = folder->filePath(QStringLiteral("PROJECT.XML"));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    cBatchFile project;
    if (!project.Load(path)) {
        require(project.Size() == 0);
        return 0;
    }
    for (int i = 0; i < project.Size(); ++i) require(isPlainEntryName(project.List(i)));
    return 0;
}
