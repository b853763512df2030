#include "platform/sys/processes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

namespace sys {

namespace {

// The first argument of a process: the program path as its parent gave it.
QString firstArgument(const QString& folder) {
    QFile cmdline(folder + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = cmdline.read(4096);
    return QFile::decodeName(bytes.left(bytes.indexOf('\0')));
}

class ProcFileSystem : public ProcessTable {
public:
    std::vector<ProcessEntry> snapshot() override {
        std::vector<ProcessEntry> entries;
        const QDir proc(QStringLiteral("/proc"));
        for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool numeric = false;
            const qint64 pid = name.toLongLong(&numeric);
            if (!numeric) continue;
            const QString folder = proc.filePath(name);
            struct stat st {};
            if (::stat(QFile::encodeName(folder).constData(), &st) != 0) continue;  // ended meanwhile
            entries.push_back(
                {pid, QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget(), st.st_uid, firstArgument(folder)});
        }
        return entries;
    }

    bool terminate(qint64 pid) override { return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0; }
};

}  // namespace

ProcessTable& systemProcesses() {
    static ProcFileSystem table;
    return table;
}

uid_t currentUser() { return ::getuid(); }

}  // namespace sys
