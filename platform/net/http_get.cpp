#include "platform/net/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace net {

namespace {

QPointer<QNetworkReply> waitingOn;  // the request httpGet waits on
bool cancelAsked = false;           // cancelHttpGet ended it
constexpr qint64 kReadAheadBytes = 1024 * 1024;

}  // namespace

HttpAnswer httpGet(const QUrl& url, const HttpLimits& limits) {
    HttpAnswer answer;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(limits.stallMs);
    QNetworkReply* reply = manager.get(request);
    // Qt's network thread reads ahead without bound unless told otherwise: a
    // fast server would fill memory before the size cap below is checked.
    reply->setReadBufferSize(kReadAheadBytes);
    waitingOn = reply;
    cancelAsked = false;
    QString ended;  // why the request was ended here
    const auto end = [&](const QString& why) {
        if (!ended.isEmpty()) return;
        ended = why;
        reply->abort();
    };
    // The body is taken as it comes, so that an oversized one is never held whole.
    const auto take = [&] {
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (declared > limits.maxBytes || answer.body.size() + reply->bytesAvailable() > limits.maxBytes) {
            end(QStringLiteral("The answer is larger than %1 bytes.").arg(limits.maxBytes));
            return;
        }
        answer.body += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, take);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply,
                     [&] { end(QStringLiteral("No whole answer came within %1 seconds.").arg(limits.deadlineMs / 1000.0)); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.deadlineMs);
    if (!reply->isFinished()) loop.exec();
    waitingOn = nullptr;
    if (ended.isEmpty() && reply->error() == QNetworkReply::NoError) take();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.sent = status.isValid();
    answer.status = status.toInt();
    answer.cancelled = cancelAsked && ended.isEmpty();
    // The stall limit aborts the reply as a cancel does.
    if (reply->error() == QNetworkReply::OperationCanceledError && ended.isEmpty() && !cancelAsked)
        ended = QStringLiteral("No data came for %1 seconds.").arg(limits.stallMs / 1000.0);
    // A body cut short of its length, or chunks without their last, end in an error.
    answer.complete = ended.isEmpty() && reply->error() == QNetworkReply::NoError;
    if (!answer.complete) answer.error = ended.isEmpty() ? reply->errorString() : ended;
    reply->deleteLater();
    return answer;
}

void cancelHttpGet() {
    if (!waitingOn) return;
    cancelAsked = true;
    waitingOn->abort();
}

}  // namespace net
