// The proxy of an automation server: the members the caller sets and reads,
// and the host process that runs one call of the library entry per `Run`.
//
// `Run` starts the host executable with the run folder as its current
// folder, writes the request to its standard input and returns at once; the
// result arrives on its standard output through the event loop. A host that
// ends without a whole result, or sends a malformed one, makes the server
// gone: from then on every member call fails with automation error 462.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "platform/automation/protocol/server_members.h"
#include "platform/automation/protocol/wire_message.h"

class QProcess;

namespace automation {

// The run time's error for a server process that has gone.
constexpr int ERR_SERVER_GONE = 462;
// The run time's error for a server that cannot be created.
constexpr int ERR_CANNOT_CREATE = 429;

class ServerObject : public QObject {
    Q_OBJECT
public:
    ~ServerObject() override;

    const QString& progId() const { return progId_; }

    // True while a run's host process is up.
    bool running() const;
    // The id of the host process of the current run; 0 when none runs.
    qint64 hostPid() const;
    // Ends the host process of the current run, which we started; the server is gone afterwards.
    void endHost();
    // Why the server is gone; empty while it is usable.
    const QString& failure() const { return failure_; }
    // Blocks in an event loop until the run's end (its host has ended, or
    // the run was refused) or until `limitMs` have passed; true at the end.
    // Waits without polling, so a caller without windows spends no time.
    bool waitForEnd(int limitMs);

signals:
    // The run is over: after its completion event, or after the host went away.
    void ended();

protected:
    ServerObject(QString progId, QString hostPath, wire::Kind request, wire::Kind result, std::uint16_t returnCode);

    // Fails with error 462 once the server is gone.
    void require() const;
    void put(std::uint16_t id, wire::Value value);
    template <typename T>
    T take(std::uint16_t id, T empty = {}) const {
        require();
        const auto it = members_.find(id);
        return it == members_.end() ? empty : std::get<T>(it->second);
    }
    // Starts a run in `folder`: the host, in that folder as its current
    // folder, gets the members set so far. A folder longer than `longest`
    // characters, or one that is not there, ends the run at once with `code`.
    void runIn(const std::string& folder, std::size_t longest, std::int16_t code);
    // The members of a refusal's result: its code and its message.
    virtual void refusal(std::int16_t code, const std::string& message) = 0;
    // Raised once per run, after the result's members were stored.
    virtual void completed() = 0;

    std::map<std::uint16_t, wire::Value> members_;

private:
    void startHost(const QString& folder);
    void finishWithout(std::int16_t code, const std::string& message);
    void readResult();
    void hostEnded();
    void fail(const QString& why);
    void finish();

    QString progId_, hostPath_;
    wire::Kind request_, result_;
    std::uint16_t returnCode_;
    QProcess* process_ = nullptr;
    std::string received_;
    bool resultSeen_ = false;
    bool pending_ = false;  // a run has started and not ended
    QString failure_;
};

}  // namespace automation
