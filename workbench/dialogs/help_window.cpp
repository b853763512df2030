/*
 * Loads a help page into one shared browser window, which the first request builds and later
 * requests reuse and bring forward.
 */
#include "workbench/dialogs/help_window.h"

#include <QDialog>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/forms/application.h"
#include "workbench/controls/BrowserView.h"

QString helpFolder() { return forms::appFile(QStringLiteral("help")); }

QString helpContentsPage() { return QStringLiteral("help/CONTENTS.htm"); }

void showHelpTopic(QWidget* owner, const QString& topic) {
    // Closing deletes the window and clears the QPointer, so the next call builds window and pane
    // together and the old pane pointer is not used.
    static QPointer<QDialog> window;
    static BrowserView* pages = nullptr;
    if (!window) {
        window = new QDialog(owner, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Veltrix Help"));
        window->resize(720, 560);
        auto* column = new QVBoxLayout(window);
        pages = new BrowserView(window);
        column->addWidget(pages);
    }
    pages->Navigate(helpFolder() + QLatin1Char('/') + topic);
    window->show();
    window->raise();
}
