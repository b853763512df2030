/*
 * Shows local pages in a text browser and reports a title whenever the source changes. Navigate
 * turns an address into a local file and sets it as the source; doSetSource then lets the base
 * class load it and lays out .txt and .csv files anew as columns.
 */
#include "common/help/BrowserView.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QUrl>

#include "platform/sys/file_lookup.h"

BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent) {
    // Links open inside the pane; web links are not handed on to the system's browser.
    setOpenExternalLinks(false);
    setOpenLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { emit TitleChange(LocationName()); });
}

void BrowserView::Navigate(const QString& address) {
    QUrl url(address);
    if (url.scheme().isEmpty()) url = QUrl::fromLocalFile(address);
    if (!url.isLocalFile()) {
        clear();
        return;
    }
    // Stored paths may differ from the names on disk in letter case.
    url = QUrl::fromLocalFile(sys::resolvePath(url.toLocalFile()));
    setSource(url);
}

void BrowserView::Refresh() { reload(); }

void BrowserView::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    const QString suffix = QFileInfo(name.path()).suffix().toLower();
    const bool text = name.isLocalFile() && (suffix == QLatin1String("txt") || suffix == QLatin1String("csv"));
    setLineWrapMode(text ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    if (!text) {
        // Puts back the pane's own font, which a text report shown earlier may have replaced.
        document()->setDefaultFont(font());
        return;
    }
    // Read again and set as plain text, so that characters that look like markup stay visible.
    QFile file(name.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return;
    QFont columns(QStringLiteral("monospace"));
    columns.setStyleHint(QFont::TypeWriter);
    columns.setFixedPitch(true);
    document()->setDefaultFont(columns);
    document()->setPlainText(QString::fromLocal8Bit(file.readAll()));
}

QString BrowserView::LocationName() const {
    const QString title = documentTitle();
    return title.isEmpty() ? QFileInfo(source().toLocalFile()).fileName() : title;
}
