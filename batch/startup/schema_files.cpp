/*
 * Copies schema texts built into the program to disk. ensureSchemaFiles makes the folder first,
 * since writeSchema only opens files and raises an error when that fails; it then calls a writer
 * just for a file that is missing. Files already there are left as they are, whatever they
 * contain.
 */
#include "batch/startup/schema_files.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace {

const QString kBatchSchema = QStringLiteral("batchschema1.0.2.xsd");
const QString kPrefSchema = QStringLiteral("UserPrefschema.xsd");
const QString kBPSchema = QStringLiteral("BPSchema.xsd");

// Writes the built-in text of `name` line by line, with an empty line after
// the lines `blankAfter` accepts (numbered from 1).
void writeSchema(const QString& name, const std::function<bool(int)>& blankAfter) {
    QFile text(QStringLiteral(":/batch/DEFAULTXSD/") + name);
    QFile schema(schemaFile(name));
    // Append keeps what a file already holds, so writing one that exists would add a second copy
    // of the text; ensureSchemaFiles tests for existence first.
    if (!text.open(QIODevice::ReadOnly) || !schema.open(QIODevice::WriteOnly | QIODevice::Append))
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    int number = 0;
    for (const QByteArray& line : text.readAll().split('\n')) {
        // Empty source lines, such as the piece after a final newline, are neither written nor
        // counted.
        if (line.isEmpty()) continue;
        ++number;
        schema.write(line + "\r\n");
        if (blankAfter(number)) schema.write("\r\n");
    }
}

bool always(int) { return true; }

}  // namespace

QString schemaFolder() { return forms::appFile(QStringLiteral("DEFAULTXSD")); }
QString schemaFile(const QString& name) { return schemaFolder() + QLatin1Char('/') + name; }
QString batchSchemaFile() { return schemaFile(kBatchSchema); }

void CreateBATCHXSD() {
    Trace(QStringLiteral("vxmain"), QStringLiteral("CreateBATCHXSD"), QStringLiteral("Enter"));
    writeSchema(kBatchSchema, always);
}

void CreatPrefXSD() {
    writeSchema(kPrefSchema, [](int line) { return line < 7 || line > 9; });
}

void CreateBPXSD() { writeSchema(kBPSchema, always); }

void ensureSchemaFiles() {
    if (!QDir().mkpath(schemaFolder())) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    if (!QFile::exists(schemaFile(kBPSchema))) CreateBPXSD();
    if (!QFile::exists(batchSchemaFile())) CreateBATCHXSD();
    if (!QFile::exists(schemaFile(kPrefSchema))) CreatPrefXSD();
}
