// One HTTP GET that waits for its answer, as the stock quote download
// needs it: the window's thread blocks (events still run) until the answer
// has arrived or the request failed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace net {

struct HttpAnswer {
    bool sent = false;  // false: the request could not be made (no host, refused, timed out)
    int status = 0;     // the HTTP status of the answer
    QByteArray body;    // the answer's text
    QString error;      // why the request failed, when it did
};

HttpAnswer httpGet(const QUrl& url, int timeoutMs = 30000);

}  // namespace net
