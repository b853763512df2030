#include "batch/run/file_run_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <functional>

#include "common/foundation/file_routines.h"
#include "common/foundation/whole_file.h"
#include "platform/forms/application.h"
#include "platform/sys/file_lookup.h"

namespace batchrun {
namespace {

// The engine takes a run folder of at most 64 characters.
constexpr int kLongestRunFolder = 64;
// Programs and libraries, which the engine only looks for, are linked; every
// other file is copied, so that nothing the engine writes reaches the
// application folder through a link.
bool isProgram(const QFileInfo& file) {
    return file.isExecutable() || file.suffix().compare(QLatin1String("so"), Qt::CaseInsensitive) == 0;
}

// Summaries of one text line a series after their header lines; the engine
// starts the file anew with the new line once it holds `restartAt` lines.
struct LineSummary {
    const char* name;
    int headerLines;
    int restartAt;  // 0: never
};
const LineSummary kLineSummaries[] = {{"PULSERPT.CSV", 1, 0}, {"LEVELRPT.CSV", 1, 0}, {"TRENDRPT.CSV", 1, 0},
                                      {"SEASPULS.CSV", 1, 0}, {"PARCHRPT.CSV", 1, 0}, {"VARCHRPT.CSV", 1, 0},
                                      {"MAPECOMP.CSV", 1, 4000}, {"SUMMAPE.CSV", 1, 10000}, {"EXCEED.CSV", 2, 0},
                                      {"LASTPULS.RPT", 1, 0}};

// Summaries of fixed records (100 characters and a line end) whose record 14
// holds, in columns 90-99, the number of the last record in use.
const char* const kRecordSummaries[] = {"EARLYSIG.CSV", "FORE-MON.CSV"};
constexpr int kRecordLength = 100;
constexpr int kCountRecord = 14;
constexpr int kCountColumn = 90;

// Files of the last run only (the engine deletes them when a run starts).
const char* const kLastRunFiles[] = {"EARLYSIG.TXT", "NUMBINT.TXT"};
// The copy of SUMMAPE.CSV a run leaves when it adds a line to it.
const char* const kMapeCopy = "MAPE.DAT";

// The rules whose summaries merge each series with the earlier ones: the
// intervention rankings, and the pooled coefficients (a column a run).
const char* const kMergingRules[] = {"NUMBINT.ZMT", "MININT.ZMT", "POOL.ZMT"};

QString appEngineFile(const char* name) { return sys::resolvePath(forms::appFile(QLatin1String(name))); }
QString runFile(const QString& folder, const char* name) { return sys::resolvePath(QDir(folder).filePath(QLatin1String(name))); }

bool isSummary(const QString& name) {
    for (const LineSummary& s : kLineSummaries)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return true;
    for (const char* s : kRecordSummaries)
        if (name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QByteArray contentOf(const QString& path, bool& ok) {
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly);
    return ok ? file.readAll() : QByteArray();
}

// The lines of `bytes`, each with its line end.
QList<QByteArray> linesOf(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

qsizetype lineCount(const QByteArray& bytes) { return bytes.count('\n') + (!bytes.isEmpty() && !bytes.endsWith('\n')); }

// Appends the run's lines to `master` in place: a summary of a thousand
// series is not written again for every one of them.
bool addLines(QFile& master, const QByteArray& run, const LineSummary& s) {
    qsizetype lines = s.restartAt > 0 ? lineCount(master.readAll()) : 0;
    bool ok = true;
    for (const QByteArray& line : linesOf(run).mid(s.headerLines)) {
        if (s.restartAt > 0 && lines >= s.restartAt) {
            ok = master.resize(0) && ok;
            lines = 0;
        }
        ok = master.seek(master.size()) && master.write(line) == line.size() && ok;
        ++lines;
    }
    return ok;
}

constexpr qint64 kRecordBytes = kRecordLength + 1;
constexpr qint64 kCountAt = (kCountRecord - 1) * kRecordBytes + kCountColumn - 1;

int lastRecord(const QByteArray& countField) { return countField.trimmed().toInt(); }

// Writes the run's records after the last one in use in `master`, and the new count.
bool addRecords(QFile& master, const QByteArray& run) {
    bool ok = master.seek(kCountAt);
    const int last = lastRecord(master.read(10));
    const int added = lastRecord(run.mid(kCountAt, 10)) - kCountRecord;
    for (int k = 1; k <= added; ++k) {
        const QByteArray record = run.mid((kCountRecord + k - 1) * kRecordBytes, kRecordBytes);
        const qint64 at = qint64(last + k - 1) * kRecordBytes;
        if (master.size() < at) ok = master.seek(master.size()) && master.write(QByteArray(at - master.size(), ' ')) >= 0 && ok;
        ok = master.seek(at) && master.write(record) == record.size() && ok;
    }
    const QByteArray count = QByteArray::number(last + added).rightJustified(10, ' ');
    return master.seek(kCountAt) && master.write(count) == count.size() && ok;
}

// Puts the run's summary into the application folder's: added to it when
// that one exists, else the run's as it is.
void gather(const QString& runFolder, const char* name, const std::function<bool(QFile&, const QByteArray&)>& add,
            QStringList& failures) {
    const QString from = runFile(runFolder, name);
    if (!QFileInfo::exists(from)) return;
    bool ok = false;
    const QByteArray run = contentOf(from, ok);
    const QString to = appEngineFile(name);
    if (ok && !QFileInfo::exists(to)) {
        QString unused;
        ok = writeWholeFile(to, run, Durability::Unforced, unused);
    } else if (ok) {
        QFile master(to);
        ok = master.open(QIODevice::ReadWrite) && add(master, run);
    }
    if (!ok) failures << QStringLiteral("could not add to ") + to;
}

}  // namespace

FileRunFolders::FileRunFolders() : root_(QDir::tempPath() + QStringLiteral("/velxb-XXXXXX")) {
    // One thread falls behind the engines' folders; a few keep up and leave the cores to the engines.
    removals_.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 8));
    makers_.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 8));
}

bool FileRunFolders::usable() const { return root_.isValid() && folder(99999).size() <= kLongestRunFolder; }

QString FileRunFolders::folder(int index) const { return root_.path() + QLatin1Char('/') + QString::number(index); }

void FileRunFolders::seed() const {
    seeded_ = true;
    const QDir copies(root_.path() + QStringLiteral("/seed"));
    if (!QDir().mkpath(copies.path())) {
        seedError_ = QStringLiteral("could not make the run folders' seed ") + copies.path();
        return;
    }
    for (const QFileInfo& file : QDir(forms::App().Path).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (isSummary(file.fileName())) continue;
        SeedFile s{file.absoluteFilePath(), file.fileName(), isProgram(file)};
        if (!s.link) {
            s.from = copies.filePath(s.name);
            if (!copyFile(file.absoluteFilePath(), s.from)) {
                seedError_ = QStringLiteral("could not copy ") + file.absoluteFilePath() + QStringLiteral(" to ") + copies.path();
                return;
            }
        }
        seed_.push_back(s);
    }
}

FileRunFolders::Made FileRunFolders::makeNow(int index) const {
    if (!seedError_.isEmpty()) return {{}, seedError_};
    const QString path = folder(index);
    QDir(path).removeRecursively();
    if (!QDir().mkpath(path)) return {{}, QStringLiteral("could not make the run folder ") + path};
    const QDir target(path);
    for (const SeedFile& file : seed_) {
        const QString to = target.filePath(file.name);
        if (!(file.link ? QFile::link(file.from, to) : copyFile(file.from, to)))
            return {{}, QStringLiteral("could not copy ") + file.from + QStringLiteral(" to ") + path};
    }
    return {path, {}};
}

void FileRunFolders::prepare(int index) const {
    if (!seeded_) seed();
    if (prepared_.count(index)) return;
    auto made = std::make_shared<std::promise<Made>>();
    prepared_.emplace(index, made->get_future().share());
    makers_.start([this, made, index] { made->set_value(makeNow(index)); });
}

QString FileRunFolders::make(int index, QString& error) const {
    prepare(index);
    const auto found = prepared_.find(index);
    const Made made = found->second.get();
    prepared_.erase(found);
    error = made.error;
    return made.path;
}

void FileRunFolders::remove(int index) const {
    // A folder still being made is deleted once it is.
    if (const auto found = prepared_.find(index); found != prepared_.end()) {
        found->second.wait();
        prepared_.erase(found);
    }
    removals_.start([path = folder(index)] { QDir(path).removeRecursively(); });
}

void FileRunFolders::removeOnEveryCore() const {
    removals_.setMaxThreadCount(QThread::idealThreadCount());
}

QStringList gatherSummaries(const QString& runFolder) {
    QStringList failures;
    for (const LineSummary& s : kLineSummaries)
        gather(runFolder, s.name, [&s](QFile& master, const QByteArray& run) { return addLines(master, run, s); }, failures);
    for (const char* name : kRecordSummaries) gather(runFolder, name, addRecords, failures);
    const auto lastRunOnly = [&](const char* name, const QString& source) {
        const QString to = appEngineFile(name);
        const bool present = QFileInfo::exists(source);
        if (present && to == forms::appFile(QLatin1String(name)) && copyOver(source, to)) return;
        if (QFileInfo::exists(to) && !QFile::remove(to)) failures << QStringLiteral("could not replace ") + to;
        if (present && !copyFile(source, forms::appFile(QLatin1String(name))))
            failures << QStringLiteral("could not write ") + to;
    };
    for (const char* name : kLastRunFiles) lastRunOnly(name, runFile(runFolder, name));
    lastRunOnly(kMapeCopy, QFileInfo::exists(runFile(runFolder, kMapeCopy)) ? appEngineFile("SUMMAPE.CSV") : QString());
    return failures;
}

bool summariesNeedOneAtATime() {
    for (const char* rule : kMergingRules)
        if (FileExists(appEngineFile(rule))) return true;
    return false;
}

}  // namespace batchrun
