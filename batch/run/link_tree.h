// The navigation tree of a run's reports, written as web files of the output
// folder: the frameset, the menu page with our own small tree script and the
// tree itself, and the start page that lists every link. One folder per
// series with its details report (or its error page) and its graphs.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace batchrun {

class cLinkTree {
public:
    cLinkTree();
    ~cLinkTree();

    QString CurrentURL() const;
    QString CurrentCaption() const;

    void Top();
    void StepForward();
    void StepBack();
    void StepUp();
    void StepDown();
    void addSibling(const QString& sCaption, const QString& sURL, bool bSwitch);
    void addChild(const QString& sCaption, const QString& sURL, bool bSwitch);

    // The outline: one line per node from the current one (the first
    // top-level node with `bTop`), ".." per level below the top, "-" and the caption.
    QString Display(bool bTop);

    // Writes <title>treemenu.js, <title>.html, <title>menu.html, the start
    // page display.html and the tree script treeclass.js into `outputPath`;
    // false with the reason when a file cannot be written.
    bool writeJavascript(QString outputPath, const QString& title, const QString& gifPath, bool allOpen, QString& error);

    // The node lines of the tree, as treemenu.js holds them.
    QStringList nodeLines() const;

    // The tree as the start page lists it: nested lists of links.
    QStringList pageList() const;

private:
    struct Node;
    Node* insertAfter(Node* parent, Node* after, const QString& caption, const QString& url);
    std::unique_ptr<Node> root_;
    Node* current_ = nullptr;
};

// A text as it stands inside a JavaScript string literal of the page, shown as HTML.
QString scriptText(const QString& text);
// An address as it stands inside a JavaScript string literal.
QString scriptAddress(const QString& address);

// The lines of treeclass.js, which draws a tree file in the menu page.
QStringList treeScriptLines();

// The tree of a project: its title (the project file's name less ".xml") and,
// for every listed file, its folder with the links to those of its details
// report, error page and nine graph images that are in `outputPath`.
bool BuildReportTree(const QString& batchName, const QStringList& entries, const QString& outputPath, QString& error);

}  // namespace batchrun
