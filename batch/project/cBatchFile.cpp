/*
 * Keeps a batch project as a list of entries and turns it into XML text and back. Saving runs from
 * Build through fileText to writeFileText, and fileText joins one element per entry, reusing those
 * whose entry has not changed. Loading validates the file, checks the values in locals and then
 * fills the object; a file in the older form is written again with Build and loaded a second time.
 * Both directions rely on the root element standing on the second line, where loading looks for
 * the schema name. The indexed accessors go through entry(), which reports a bad index to the
 * user.
 */
#include "batch/project/cBatchFile.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <limits>

#include "batch/batch_data.h"
#include "batch/messages.h"
#include "batch/startup/schema_files.h"
#include "common/foundation/whole_file.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"
#include "platform/xml/document.h"

namespace {

const QString kDefaultName = QStringLiteral("defaultname.xml");
constexpr const char* kEmptyGet = "Error: entry attempted to be retrieved from an empty list.";
const QString kFailed = QStringLiteral("The xml document failed, because ");

// A forward slash alone counts as a final separator: "/data" becomes "/data/" and "/data/" stays
// as it is. A folder with backslashes has to be converted first, as loadOnce does with
// fromStoredPath.
QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The series' children after `data`: element name and file-name suffix.
const std::pair<const char*, const char*> kDerived[] = {
    {"details", ".htm"},       {"history", "act.jpg"},   {"forecasts", "fore.jpg"}, {"afit", "actfit.jpg"},
    {"af", "actfore.jpg"},     {"aff", "actfitfore.jpg"}, {"ff", "fitfore.jpg"},     {"ac", "actcleanse.jpg"},
    {"res", "res.jpg"},        {"ar", "actres.jpg"}};

// A 16-bit integer attribute; nullopt when it is missing or out of range.
std::optional<int16_t> int16Attribute(const xml::Node& node, const char* name) {
    // toLongLong takes the whole trimmed text: " 12 " gives 12, while "", "1.5" and "40000" end as
    // nullopt. The wider type lets the range test see the value before it is narrowed.
    bool ok = false;
    const qlonglong value = node.attribute(QLatin1String(name)).trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

// The child elements of `node` named `name` (comments and texts left out).
std::vector<xml::Node> childrenNamed(const xml::Node& node, const char* name) {
    std::vector<xml::Node> found;
    for (const xml::Node& child : node.childNodes())
        if (child.name() == QLatin1String(name)) found.push_back(child);
    return found;
}

}  // namespace

QString seriesStem(const QString& entry) {
    // "Sales.ASC" gives "Sales" and "Sales.txt" stays whole; the 4 is the length of ".asc".
    return entry.endsWith(QStringLiteral(".asc"), Qt::CaseInsensitive) ? entry.left(entry.size() - 4) : entry;
}

bool isPlainEntryName(const QString& entry) {
    // Trimming is for the test alone: " .. " is refused like "..", but the caller keeps the name
    // with its spaces.
    const QString name = entry.trimmed();
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

cBatchFile::cBatchFile() { Clear(); }

void cBatchFile::Clear() {
    // This is also the state a refused load leaves behind. The elements in written_ stay, because
    // fileText compares each with its entry before using it.
    inDirectory_ = outDirectory_ = forms::App().Path + QLatin1Char('/');
    BatchName = kDefaultName;
    Objective = 0;
    AllComplete = 0;
    entries_.clear();
}

void cBatchFile::setInDirectory(const QString& folder) { inDirectory_ = withSeparator(folder); }
void cBatchFile::setOutDirectory(const QString& folder) { outDirectory_ = withSeparator(folder); }

// The check shared by the indexed accessors. Emptiness is tested before the index, so an empty
// project gets its own message. The pointer leads into entries_ and must not be kept across
// Add_File, Remove_File, Clear or Load.
const cBatchFile::Entry* cBatchFile::entry(int32_t i, const char* emptyMessage, const char* boundsMessage) const {
    if (entries_.empty()) {
        tellUser(QString::fromUtf8(emptyMessage));
        return nullptr;
    }
    if (i < 0 || i >= static_cast<int32_t>(entries_.size())) {
        tellUser(QString::fromUtf8(boundsMessage));
        return nullptr;
    }
    return &entries_[static_cast<size_t>(i)];
}

cBatchFile::Entry* cBatchFile::entry(int32_t i, const char* emptyMessage, const char* boundsMessage) {
    // Casting the constness away is allowed because this overload runs on a non-const object; the
    // tests and messages stay in one place.
    return const_cast<Entry*>(static_cast<const cBatchFile*>(this)->entry(i, emptyMessage, boundsMessage));
}

QString cBatchFile::List(int32_t i) const {
    const Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"List(get)\" method.");
    return e ? e->name : QString();
}
QStringList cBatchFile::Names() const {
    QStringList names;
    for (const Entry& e : entries_) names << e.name;
    return names;
}

void cBatchFile::setList(int32_t i, const QString& name) {
    if (Entry* e = entry(i, "Error: entry attempted to be changed in an empty list.",
                         "Error: out-of-bounds index given in \"List (let)\" method."))
        e->name = name;
}
int16_t cBatchFile::Completed(int32_t i) const {
    const Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"Completed (get)\" method.");
    return e ? e->completed : 0;
}
void cBatchFile::setCompleted(int32_t i, int16_t value) {
    if (Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"Completed (let)\" method.")) e->completed = value;
}
int16_t cBatchFile::Error(int32_t i) const {
    const Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"Error\" (get) method.");
    return e ? e->error : 0;
}
void cBatchFile::setError(int32_t i, int16_t value) {
    if (Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"Error\" (let) method.")) e->error = value;
}
QString cBatchFile::RunDate(int32_t i) const {
    const Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"RunDate\" (get) method.");
    return e ? e->runDate : QString();
}
void cBatchFile::setRunDate(int32_t i, const QString& value) {
    if (Entry* e = entry(i, kEmptyGet, "Error: out-of-bounds index in \"RunDate\" (let) method.")) e->runDate = value;
}

void cBatchFile::Add_File(const QString& sNewEntry, int16_t iSeriesComplete, int16_t iError, const QString& sRunDate) {
    entries_.push_back({sNewEntry, iSeriesComplete, iError, sRunDate});
}

void cBatchFile::Remove_File() {
    if (entries_.empty()) {
        tellUser(QStringLiteral("Error: entry attempted to be removed from an empty list"));
        return;
    }
    entries_.pop_back();
}

// Builds one element with a writer of its own, so that it can be kept as bytes and put into the
// file text unchanged. For "Sales.asc" the name attribute is "Sales", data is "Sales.asc" and
// history is "Salesact.jpg". The writer escapes characters such as & in the names.
QByteArray cBatchFile::seriesElement(const Entry& e) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(false);
    const QString stem = seriesStem(e.name);
    w.writeStartElement(QStringLiteral("series"));
    w.writeAttribute(QStringLiteral("name"), stem);
    w.writeAttribute(QStringLiteral("complete"), QString::number(e.completed));
    w.writeAttribute(QStringLiteral("err"), QString::number(e.error));
    w.writeAttribute(QStringLiteral("rundate"), e.runDate);
    w.writeTextElement(QStringLiteral("data"), e.name);
    for (const auto& [element, suffix] : kDerived) w.writeTextElement(QLatin1String(element), stem + QLatin1String(suffix));
    w.writeEndElement();
    return out;
}

void cBatchFile::Build(const QString& strPath, Durability durability) const { writeFileText(strPath, fileText(), durability); }

// Const for its callers, yet it updates written_, so two threads must not call it on the same
// object at once.
QByteArray cBatchFile::fileText() const {
    QByteArray body;
    {
        QXmlStreamWriter w(&body);
        w.setAutoFormatting(false);
        w.writeStartElement(QStringLiteral("batch"));
        w.writeAttribute(QStringLiteral("inputpath"), inDirectory_);
        w.writeAttribute(QStringLiteral("outputpath"), outDirectory_);
        w.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        w.writeAttribute(QStringLiteral("xsd:noNamespaceSchemaLocation"), batchSchemaFile());
        w.writeStartElement(QStringLiteral("set"));
        w.writeAttribute(QStringLiteral("runcomplete"), QString::number(AllComplete));
        w.writeAttribute(QStringLiteral("objective"), QString::number(Objective));
        // With no entries the writer closes both elements itself. Otherwise they stay open for the
        // series elements and kEnd, which are added below as plain bytes.
        if (entries_.empty()) {
            w.writeEndElement();
            w.writeEndElement();
        } else {
            w.writeCharacters(QString());  // ends the set's start tag
        }
    }
    std::vector<std::pair<Entry, QByteArray>>& written = written_.elements;
    written.resize(entries_.size());
    qsizetype size = body.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& [from, element] = written[i];
        // An empty element marks a slot not yet written; the comparison alone would take an entry
        // with default values for one already saved.
        if (element.isEmpty() || !(from == entries_[i])) {
            from = entries_[i];
            element = seriesElement(from);
        }
        size += element.size();
    }
    static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    static constexpr char kEnd[] = "</set></batch>";
    QByteArray text;
    // One allocation: the file of a large project is rebuilt after every file.
    text.reserve(size + qsizetype(sizeof kDeclaration + sizeof kEnd + 2));
    // The line end in the declaration puts the batch element on the second line, where loadOnce
    // expects it in lines[1].
    text += kDeclaration;
    text += body;
    for (const auto& [from, element] : written) text += element;
    if (!entries_.empty()) text += kEnd;
    text += "\r\n";
    return text;
}

void cBatchFile::writeFileText(const QString& strPath, const QByteArray& text, Durability durability) {
    // Written whole or not at all: a failed write leaves the old file.
    QString error;
    if (!writeWholeFile(strPath, text, durability, error))
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS,
                                  QStringLiteral("Path/File access error: the project file ") + strPath +
                                      QStringLiteral(" could not be written (") + error + QStringLiteral(")."));
}

bool cBatchFile::Load(const QString& strFile) {
    bool rewritten = false;
    bool loaded = loadOnce(strFile, rewritten);
    // The second pass reads the file just written, so the object holds what the current form
    // gives. loadOnce clears the flag when the rewrite failed, and the values of the first pass
    // then stay.
    if (loaded && rewritten) loaded = loadOnce(strFile, rewritten);
    batchData().bBatchLoaded = loaded;
    return loaded;
}

bool cBatchFile::loadOnce(const QString& strFile, bool& rewritten) {
    Clear();
    auto refuse = [this](const QString& reason) {
        Clear();
        tellUser(kFailed + reason, 0);
        return false;
    };
    if (!QFile::exists(batchSchemaFile())) ensureSchemaFiles();
    QString reason;
    const std::optional<xml::Document> doc = xml::Document::loadValidated(strFile, batchSchemaFile(), &reason);
    if (!doc) return refuse(reason.trimmed());

    const xml::Node root = doc->root();
    const std::vector<xml::Node> sets = childrenNamed(root, "set");
    // front() needs a set element to exist, as it needs a data child in each series below. The
    // vectors are not tested here, so the schema has to demand both.
    const std::optional<int16_t> runComplete = int16Attribute(sets.front(), "runcomplete");
    const std::optional<int16_t> objective = int16Attribute(sets.front(), "objective");
    if (!runComplete || !objective)
        return refuse(QStringLiteral("the set element needs runcomplete and objective as 16-bit integers."));

    // Entries collect in a local list, so a refusal at the fifth series leaves no first four
    // behind in the project.
    std::vector<Entry> read;
    for (const xml::Node& series : childrenNamed(sets.front(), "series")) {
        const QString name = childrenNamed(series, "data").front().text();
        if (!isPlainEntryName(name))
            return refuse(QStringLiteral("the entry \"") + name +
                          QStringLiteral("\" is not a file name of the input folder."));
        const std::optional<int16_t> complete = int16Attribute(series, "complete");
        const std::optional<int16_t> err = int16Attribute(series, "err");
        if (!complete || !err)
            return refuse(QStringLiteral("the entry \"") + name +
                          QStringLiteral("\" needs complete and err as 16-bit integers."));
        read.push_back({name, *complete, *err, series.attribute(QStringLiteral("rundate"))});
    }

    QFile text(strFile);
    QList<QByteArray> lines;
    if (text.open(QIODevice::ReadOnly)) lines = text.readAll().split('\n');
    // A file without a line feed gives one piece, and a failed open leaves the list empty.
    // lines[1] is used below, so both are refused here.
    if (lines.size() < 2)
        return refuse(QStringLiteral("the root element does not start on the second line."));

    const QString path = sys::fromStoredPath(strFile);
    if (path.contains(QLatin1Char('/'))) BatchName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Folders written on another system keep their meaning: backslashes
    // become separators, and a final one is added for the joins that follow.
    setInDirectory(sys::fromStoredPath(root.attribute(QStringLiteral("inputpath"))));
    setOutDirectory(sys::fromStoredPath(root.attribute(QStringLiteral("outputpath"))));
    AllComplete = *runComplete;
    Objective = *objective;
    entries_ = std::move(read);

    // The schema name on the second line tells the form, in any letter case; a project without it
    // there is taken for the older form and written again.
    rewritten = !QString::fromUtf8(lines[1]).contains(QStringLiteral("batchschema1.0.2.xsd"), Qt::CaseInsensitive);
    if (!rewritten) return true;
    // The project reads as it is; only its newer form could not be kept.
    try {
        Build(strFile);
    } catch (const forms::RuntimeError& error) {
        tellUser(error.description() + QStringLiteral(" It is used in its older form."), 0);
        // Clears the flag so that Load does not read the file a second time; the project still
        // counts as loaded.
        rewritten = false;
    }
    return true;
}
