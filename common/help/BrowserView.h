// The browser pane of the workbench: it shows the engine's local report
// pages (HTML and plain text in the application folder) and keeps a history
// to go back and forward in. Pages are only ever read from local files.
#pragma once

#include <QTextBrowser>

class BrowserView : public QTextBrowser {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);

    // Opens `address`: a "file://" address or a local path. Any other
    // address is not opened and leaves an empty page.
    void Navigate(const QString& address);
    void Refresh();
    void GoBack() { backward(); }
    void GoForward() { forward(); }
    // Loading is done when Navigate returns: there is nothing to stop.
    bool Busy() const { return false; }
    void Stop() {}

    // The page's title, or its file name when it has none.
    QString LocationName() const;
    QString LocationURL() const { return source().toString(); }

signals:
    void TitleChange(const QString& title);

protected:
    // Text reports are columns: shown as they stand, line by line, in a
    // fixed-width font; pages keep the pane's own font.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};
