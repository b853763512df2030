#include "platform/net/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace net {

HttpAnswer httpGet(const QUrl& url, int timeoutMs) {
    HttpAnswer answer;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An answer with an error status still carries its text.
    answer.sent = status.isValid();
    answer.status = status.toInt();
    answer.body = reply->readAll();
    if (!answer.sent) answer.error = reply->errorString();
    reply->deleteLater();
    return answer;
}

}  // namespace net
