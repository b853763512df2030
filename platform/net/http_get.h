// One HTTP GET that waits for its answer, as the stock quote download
// needs it: the window's thread blocks (events still run) until the answer
// has arrived, the request failed, its deadline passed or it was cancelled.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace net {

struct HttpAnswer {
    bool sent = false;       // an answer with a status came back
    bool complete = false;   // the transfer ended without error, within the size cap and the deadline
    bool cancelled = false;  // cancelHttpGet ended the request
    int status = 0;          // the HTTP status of the answer
    QByteArray body;         // the answer's text, as far as it came
    QString error;           // why the request failed or the body is not whole, when it is so
    // Only a complete answer of a 2xx status is data.
    bool isData() const { return complete && status >= 200 && status < 300; }
};

struct HttpLimits {
    int deadlineMs = 60000;            // the whole request, however slowly the bytes come
    int stallMs = 30000;               // no byte for this long ends it
    qint64 maxBytes = 16 * 1024 * 1024;  // a longer body is refused as it arrives
};

HttpAnswer httpGet(const QUrl& url, const HttpLimits& limits = {});

// Ends the request httpGet is waiting on, if any (a window's Cancel).
void cancelHttpGet();

}  // namespace net
