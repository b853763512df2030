/*
 * Shows local pages in a QTextBrowser and emits TitleChange whenever the source changes, whether
 * through Navigate or a followed link.
 */
#include "workbench/controls/BrowserView.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/sys/file_lookup.h"

BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(false);
    setOpenLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { emit TitleChange(LocationName()); });
}

void BrowserView::Navigate(const QString& address) {
    QUrl url(address);
    if (url.scheme().isEmpty()) url = QUrl::fromLocalFile(address);
    // Anything but a local file empties the pane and ends here, so Navigate never passes a remote
    // address to setSource.
    if (!url.isLocalFile()) {
        clear();
        return;
    }
    // Stored paths may differ from the names on disk in letter case.
    url = QUrl::fromLocalFile(sys::resolvePath(url.toLocalFile()));
    setSource(url);
}

void BrowserView::Refresh() { reload(); }

QString BrowserView::LocationName() const {
    const QString title = documentTitle();
    return title.isEmpty() ? QFileInfo(source().toLocalFile()).fileName() : title;
}
