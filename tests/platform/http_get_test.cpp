// The one HTTP GET of the quote download, against a local server that
// answers slowly, cuts its body short, fails or sends too much.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "platform/net/http_get.h"
#include "tests/platform/qt_app.h"

namespace {

// Answers every request on 127.0.0.1 with `answer`, which writes to the socket.
class LocalServer {
public:
    explicit LocalServer(std::function<void(QTcpSocket&)> answer) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (request_.contains("\r\n\r\n")) {
                        request_.clear();
                        answer_(*socket);
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/table.csv").arg(server_.serverPort())); }

private:
    QTcpServer server_;
    std::function<void(QTcpSocket&)> answer_;
    QByteArray request_;
};

const QByteArray kTable = "Date,Open,High,Low,Close,Volume\n2011-06-24,1,2,0.5,1.5,100\n";

QByteArray head(int status, const QByteArray& fields) {
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/csv\r\n" + fields + "\r\n";
}

// Writes the answer and closes the connection.
std::function<void(QTcpSocket&)> sends(const QByteArray& bytes) {
    return [bytes](QTcpSocket& socket) {
        socket.write(bytes);
        socket.disconnectFromHost();
    };
}

TEST(HttpGet, OnlyAWholeAnswerOfSuccessIsData) {
    vxtest::qtApp();
    struct Case {
        const char* what;
        QByteArray answer;
        bool data;
    } cases[] = {
        {"a whole table", head(200, "Content-Length: " + QByteArray::number(kTable.size()) + "\r\n") + kTable, true},
        {"a body cut short of its length", head(200, "Content-Length: 500\r\n") + kTable, false},
        {"a table under status 404", head(404, "Content-Length: " + QByteArray::number(kTable.size()) + "\r\n") + kTable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server(sends(c.answer));
        const net::HttpAnswer answer = net::httpGet(server.url());
        EXPECT_TRUE(answer.sent);
        EXPECT_EQ(answer.isData(), c.data) << answer.error.toStdString();
        if (!c.data && answer.status == 200) {
            EXPECT_FALSE(answer.error.isEmpty()) << "a cut body says why";
        }
    }
}

// Chunks that stop before the last one, the connection left open: the
// request ends with the stall timer and says why. (Closing the connection
// instead leaves it to the network layer's timing whether the cut is seen.)
TEST(HttpGet, ChunksWithoutTheLastAreNoData) {
    vxtest::qtApp();
    LocalServer server([](QTcpSocket& socket) {
        socket.write(head(200, "Transfer-Encoding: chunked\r\n") + QByteArray::number(kTable.size(), 16) + "\r\n" + kTable +
                     "\r\n");
    });
    net::HttpLimits limits;
    limits.stallMs = 300;
    const net::HttpAnswer answer = net::httpGet(server.url(), limits);
    EXPECT_TRUE(answer.sent);
    EXPECT_FALSE(answer.isData());
    EXPECT_FALSE(answer.error.isEmpty());
}

TEST(HttpGet, ABodyPastTheCapIsRefusedAsItArrives) {
    vxtest::qtApp();
    const QByteArray big(3 * 1024 * 1024, 'x');
    for (const QByteArray& fields : {"Content-Length: " + QByteArray::number(big.size()) + "\r\n", QByteArray("Connection: close\r\n")}) {
        SCOPED_TRACE(fields.toStdString());
        LocalServer server(sends(head(200, fields) + big));
        net::HttpLimits limits;
        limits.maxBytes = 1024 * 1024;
        const net::HttpAnswer answer = net::httpGet(server.url(), limits);
        EXPECT_FALSE(answer.isData());
        EXPECT_LE(answer.body.size(), limits.maxBytes);
        EXPECT_EQ(answer.error, "The answer is larger than 1048576 bytes.");
    }
}

// Headers, then a byte every 200 ms: each byte restarts the stall timer, the
// deadline still ends the request.
TEST(HttpGet, ASlowServerMeetsTheDeadline) {
    vxtest::qtApp();
    QTimer drip;
    LocalServer server([&](QTcpSocket& socket) {
        socket.write(head(200, "Content-Length: 100000\r\n"));
        QObject::connect(&drip, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
        drip.start(200);
    });
    net::HttpLimits limits;
    limits.deadlineMs = 1500;
    limits.stallMs = 1000;
    QElapsedTimer clock;
    clock.start();
    const net::HttpAnswer answer = net::httpGet(server.url(), limits);
    EXPECT_FALSE(answer.isData());
    EXPECT_EQ(answer.error, "No whole answer came within 1.5 seconds.");
    EXPECT_LT(clock.elapsed(), 30000) << "ended by the deadline, not by the body's end";
}

// A server that stops sending meets the stall limit, which is told: it is
// no cancel of the user's.
TEST(HttpGet, AStalledServerIsToldAndIsNoCancel) {
    vxtest::qtApp();
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"nothing", ""}, {"a status line only", "HTTP/1.1 200 OK\r\n"}, {"headers only", head(200, "Content-Length: 100\r\n")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server([bytes = c.bytes](QTcpSocket& socket) { socket.write(bytes); });
        net::HttpLimits limits;
        limits.stallMs = 300;
        const net::HttpAnswer answer = net::httpGet(server.url(), limits);
        EXPECT_FALSE(answer.cancelled);
        EXPECT_FALSE(answer.isData());
        EXPECT_EQ(answer.error, "No data came for 0.3 seconds.");
    }
}

TEST(HttpGet, CancelEndsTheRequestAtOnce) {
    vxtest::qtApp();
    LocalServer server([](QTcpSocket& socket) {
        socket.write(head(200, "Content-Length: 100000\r\n"));
        net::cancelHttpGet();  // as a Cancel button would, while the answer is awaited
    });
    const net::HttpAnswer answer = net::httpGet(server.url());
    EXPECT_TRUE(answer.cancelled);
    EXPECT_FALSE(answer.isData());
}

}  // namespace
