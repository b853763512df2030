/*
 * Keeps a server's member values and runs one host process per call. put checks and stores a
 * member, runIn sends the stored ones to a new host, readResult merges the answer and raises
 * completed, and hostEnded closes the run with ended. Once fail has set a reason it is never
 * cleared, and every later put, take or runIn throws. Results arrive through Qt signals, so the
 * caller must return to an event loop or wait in waitForEnd.
 */
#include "platform/automation/ServerObject.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "platform/forms/runtime_error.h"

namespace automation {

namespace {

constexpr int ERR_SUBSCRIPT = 9;

// The variant's index must equal the rule's type number, so the order of the alternatives in
// wire::Value matters. The bound limits characters for a text and elements for an array; Int16 and
// Boolean values have none to check.
bool fitsRule(const wire::Value& v, const MemberRule& rule) {
    if (static_cast<std::uint8_t>(v.index()) != static_cast<std::uint8_t>(rule.type)) return false;
    if (const auto* s = std::get_if<std::string>(&v)) return s->size() <= rule.bound;
    if (const auto* a = std::get_if<wire::Texts>(&v)) {
        for (const auto& line : *a)
            if (line.size() > kLongestLine) return false;
    }
    return rule.type == wire::Type::Int16 || rule.type == wire::Type::Boolean || wire::elementCount(v) <= rule.bound;
}

// A forecast that is not a number is no result: a caller would record the
// run as done without a forecast to show.
bool forecastsAreNumbers(const wire::Message& result) {
    const auto id = result.kind == wire::Kind::LiteResult ? static_cast<std::uint16_t>(LiteMember::Forecasts)
                                                          : static_cast<std::uint16_t>(EngineMember::Forecasts);
    const auto at = result.members.find(id);
    // A result without forecasts passes; only infinite or NaN values in a list of reals are
    // rejected.
    if (at == result.members.end()) return true;
    const auto* values = std::get_if<wire::Reals>(&at->second);
    return !values || std::all_of(values->begin(), values->end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

ServerObject::ServerObject(QString progId, QString hostPath, wire::Kind request, wire::Kind result,
                           std::uint16_t returnCode)
    : progId_(std::move(progId)),
      hostPath_(std::move(hostPath)),
      request_(request),
      result_(result),
      returnCode_(returnCode) {}

ServerObject::~ServerObject() {
    // A released object takes its host with it, without raising its event.
    if (!process_) return;
    // Disconnected first, because the kill would otherwise call hostEnded on an object that is
    // being destroyed.
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(5000);
}

bool ServerObject::running() const { return process_ && process_->state() != QProcess::NotRunning; }

qint64 ServerObject::hostPid() const { return running() ? process_->processId() : 0; }

void ServerObject::endHost() {
    if (!process_) return;
    process_->kill();
    // The wait delivers the finished signal, so hostEnded can run inside it and set process_ to
    // null; don't use process_ after it.
    process_->waitForFinished(5000);
}

void ServerObject::require() const {
    if (!failure_.isEmpty())
        throw forms::RuntimeError(ERR_SERVER_GONE, QStringLiteral("The remote server machine does not exist or is unavailable"),
                                  progId_);
}

// A value that breaks its rule throws error 9 and leaves the stored member as it was.
void ServerObject::put(std::uint16_t id, wire::Value value) {
    require();
    const auto rule = memberRule(request_, id);
    if (!rule || !fitsRule(value, *rule))
        throw forms::RuntimeError(ERR_SUBSCRIPT, QStringLiteral("Subscript out of range"), progId_);
    members_[id] = std::move(value);
}

void ServerObject::runIn(const std::string& folder, std::size_t longest, std::int16_t code) {
    require();
    // The last run's host may still be on its way out after its result: a
    // run right after the completion event waits for it, a bounded time.
    if (running() && resultSeen_) process_->waitForFinished(5000);
    if (running()) throw forms::RuntimeError(forms::ERR_INVALID_CALL, QStringLiteral("A run is already going on"), progId_);
    // Without this, the last run's code would still be readable while the new run is going on.
    members_.erase(returnCode_);
    // Set before any refusal, since finish emits nothing unless a run is pending.
    pending_ = true;
    // The folder is never cut: a cut one would be another folder.
    if (folder.size() > longest) {
        finishWithout(code, "THE RUN FOLDER IS LONGER THAN " + std::to_string(longest) + " CHARACTERS: " + folder);
        return;
    }
    const QString path = QString::fromStdString(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        finishWithout(code, "THE RUN FOLDER COULD NOT BE ENTERED: " + folder);
        return;
    }
    startHost(path);
}

void ServerObject::startHost(const QString& runFolder) {
    wire::Message request;
    request.kind = request_;
    for (const auto& [id, value] : members_) {
        const auto rule = memberRule(request_, id);
        // Members marked as results stay out of the request, even when an earlier run has left
        // values in them.
        if (rule && !rule->result) request.members.emplace(id, value);
    }
    received_.clear();
    resultSeen_ = false;

    process_ = new QProcess(this);
    process_->setProgram(hostPath_);
    process_->setWorkingDirectory(runFolder);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process_, &QProcess::readyReadStandardOutput, this, &ServerObject::readResult);
    connect(process_, &QProcess::finished, this, &ServerObject::hostEnded);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) fail(QStringLiteral("the host %1 could not be started").arg(hostPath_));
    });
    process_->start();
    if (!process_->waitForStarted(10000)) {
        fail(QStringLiteral("the host %1 could not be started").arg(hostPath_));
        // A process that never started emits no finished signal, so hostEnded won't come and the
        // run is closed here.
        finish();
        return;
    }
    const std::string bytes = wire::encode(request);
    process_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // What the pipe takes goes now, not when the event loop next runs: the
    // caller may be busy for a while before it returns there, and the host
    // waits for its request.
    process_->waitForBytesWritten(0);
    // Closes once the remaining bytes are written, which gives the host the end of its input.
    process_->closeWriteChannel();
}

void ServerObject::finishWithout(std::int16_t code, const std::string& message) {
    refusal(code, message);
    // Like a run, the end is an event after Run has returned.
    QTimer::singleShot(0, this, [this] {
        // The same order as in a real run: completed, then ended. With this object as the timer's
        // context, the call is dropped if the object is destroyed first.
        completed();
        finish();
    });
}

void ServerObject::readResult() {
    if (!process_ || resultSeen_ || !failure_.isEmpty()) return;
    const QByteArray chunk = process_->readAllStandardOutput();
    received_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    // The output comes in chunks of any size, and the whole buffer is decoded again each time. A
    // result of 10000 bytes arriving as 4096, 4096 and 1808 gives NeedMore twice and is complete
    // at the third.
    const wire::ReadResult r = wire::decode(received_);
    if (r.status == wire::ReadStatus::NeedMore) return;
    if (r.status == wire::ReadStatus::Malformed || r.message.kind != result_) {
        // The reason is recorded before the host is ended, so hostEnded finds it and doesn't
        // report a vanished server instead.
        fail(QStringLiteral("the host sent a malformed result: %1")
                 .arg(QString::fromStdString(r.status == wire::ReadStatus::Malformed ? r.error : "a message of another kind")));
        endHost();
        return;
    }
    if (!forecastsAreNumbers(r.message)) {
        fail(QStringLiteral("the host sent a malformed result: a forecast that is not a number"));
        endHost();
        return;
    }
    for (const auto& [id, value] : r.message.members) members_[id] = value;
    // Set before completed, because a handler may call Run at once and runIn uses this flag to
    // wait for the old host.
    resultSeen_ = true;
    completed();
}

void ServerObject::hostEnded() {
    // Output may still be unread when the process ends, so it is read before the run is judged
    // lost.
    readResult();
    if (!resultSeen_ && failure_.isEmpty()) {
        QString why = received_.empty() ? QStringLiteral("the server process has gone")
                                        : QStringLiteral("the server process has gone; its result was truncated");
        // A host ended from outside says by what: the lost run's only trace.
        if (process_->exitStatus() == QProcess::CrashExit)
            why += QStringLiteral(" (ended by signal %1)").arg(process_->exitCode());
        const QString said = QString::fromLocal8Bit(process_->readAllStandardError()).trimmed().left(300);
        if (!said.isEmpty()) why += QStringLiteral(" (") + said + QStringLiteral(")");
        fail(why);
    }
    // We are inside a signal of this very process object, so it can't be deleted directly.
    process_->deleteLater();
    process_ = nullptr;
    finish();
}

void ServerObject::finish() {
    if (!pending_) return;
    // Cleared before the signal, so that ended comes once per run and its handler can start the
    // next one.
    pending_ = false;
    emit ended();
}

bool ServerObject::waitForEnd(int limitMs) {
    if (!pending_) return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &ServerObject::ended, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec();
    // Both the time limit and the end quit the loop; pending_ tells them apart. After a timeout
    // the run goes on.
    return !pending_;
}

void ServerObject::fail(const QString& why) {
    // The first reason is kept, as later ones are mostly its consequences.
    if (failure_.isEmpty()) failure_ = why;
}

}  // namespace automation
