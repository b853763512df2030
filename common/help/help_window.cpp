/*
 * Keeps one help window, made on first use, and fills its pane with pages of the help folder. Both
 * show functions get the window from helpWindow, and the search variant builds on the topic one.
 * Inside the window, typing reruns the search and refills the list, and choosing a row opens that
 * page in the pane. Guides bypass the window: the system opens them, and a failure ends in a
 * message.
 */
#include "common/help/help_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include "common/foundation/file_routines.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/sys/shell.h"
#include "common/help/BrowserView.h"
#include "common/help/help_search.h"

QString helpFolder() { return forms::appFile(QStringLiteral("help")); }

// This path includes the folder, whereas a topic for the window is the page's name alone, since
// showTopic puts the help folder before it.
QString helpContentsPage() { return QStringLiteral("help/CONTENTS.htm"); }

namespace {

// The one help window; its search row shows only when the search was asked for.
class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* owner) : QDialog(owner, Qt::Window) {
        setObjectName(QStringLiteral("frmHelp"));
        // Closing destroys the window; the QPointer in helpWindow then turns null, and the next
        // request builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Veltrix Help"));
        resize(720, 560);
        auto* column = new QVBoxLayout(this);
        search_ = new QWidget(this);
        auto* searchColumn = new QVBoxLayout(search_);
        searchColumn->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Search for:"), search_);
        words_ = new QLineEdit(search_);
        words_->setObjectName(QStringLiteral("txtSearch"));
        label->setBuddy(words_);
        row->addWidget(label);
        row->addWidget(words_);
        searchColumn->addLayout(row);
        hits_ = new QListWidget(search_);
        hits_->setObjectName(QStringLiteral("lstTopics"));
        hits_->setMaximumHeight(120);
        searchColumn->addWidget(hits_);
        found_ = new QLabel(search_);
        searchColumn->addWidget(found_);
        column->addWidget(search_);
        pages_ = new BrowserView(this);
        column->addWidget(pages_, 1);
        search_->hide();
        connect(words_, &QLineEdit::textChanged, this, &HelpWindow::search);
        connect(hits_, &QListWidget::currentRowChanged, this, [this](int row) {
            // The row is -1 when no row is current, and then there is no item to read.
            if (row >= 0) showTopic(hits_->item(row)->data(Qt::UserRole).toString());
        });
    }

    void showTopic(const QString& topic) { pages_->Navigate(helpFolder() + QLatin1Char('/') + topic); }

    void showSearch(bool shown) {
        search_->setVisible(shown);
        if (!shown) return;
        words_->setFocus();
        words_->selectAll();
    }

private:
    void search(const QString& words) {
        // Clearing and refilling the list can change the current row; with its signals blocked,
        // that opens no page while the user types.
        const QSignalBlocker quiet(hits_);
        hits_->clear();
        const std::vector<HelpHit> hits = searchHelpPages(helpFolder(), words);
        for (const HelpHit& hit : hits) {
            auto* item = new QListWidgetItem(hit.title, hits_);
            // The row shows the title, but a page is opened by its file name, so the item carries
            // that as well.
            item->setData(Qt::UserRole, hit.file);
        }
        if (words.trimmed().isEmpty())
            found_->clear();
        else if (hits.empty())
            found_->setText(QStringLiteral("No help page holds \"%1\".").arg(words.simplified()));
        else
            found_->setText(QStringLiteral("%1 of the help pages hold \"%2\".").arg(hits.size()).arg(words.simplified()));
    }

    QWidget* search_ = nullptr;
    QLineEdit* words_ = nullptr;
    QListWidget* hits_ = nullptr;
    QLabel* found_ = nullptr;
    BrowserView* pages_ = nullptr;
};

HelpWindow& helpWindow(QWidget* owner) {
    // `owner` matters for a new window only: while one exists, a call with another owner gets the
    // same window.
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow(owner);
    return *window;
}

}  // namespace

void showHelpTopic(QWidget* owner, const QString& topic) {
    HelpWindow& window = helpWindow(owner);
    window.showTopic(topic);
    window.showSearch(false);
    window.QDialog::show();
    window.raise();
}

void showHelpSearch(QWidget* owner, const QString& topic) {
    // This call comes first because it hides the search row, which the next line shows again.
    showHelpTopic(owner, topic);
    helpWindow(owner).showSearch(true);
}

void openGuide(const QString& path, const QString& guide) {
    // Opening a missing guide, or one no program reads, would do nothing: the user is told.
    QString problem;
    if (!FileExists(path))
        problem = QStringLiteral("The ") + guide + QStringLiteral(" is not installed:\r\n") + path;
    else if (!sys::openDocument(path))
        problem = QStringLiteral("No program on this computer opens the ") + guide + QStringLiteral(":\r\n") + path;
    if (!problem.isEmpty()) forms::MsgBox(problem, forms::vbOKOnly, guide);
}
