/*
 * Builds the report tree of a batch run and writes it as a small set of web pages. BuildReportTree
 * looks in the output folder for each entry's pages and images and adds them to a cLinkTree, whose
 * current node decides where the next one goes. writeJavascript then turns the finished tree into
 * a script menu, a plain list of links, the frames around them and the script that draws the menu.
 * Captions and addresses are kept raw in the tree and escaped only when they are written out.
 */
#include "batch/run/link_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <functional>

#include "batch/project/cBatchFile.h"
#include "common/foundation/whole_file.h"
#include "common/problemset/ansi_text.h"

namespace batchrun {

// A node owns its children; parent and prev are plain pointers into the same tree. prev is stored
// and must be kept right on insertion, while next is searched for in the parent's list at each
// call.
struct cLinkTree::Node {
    QString caption, url;
    Node* parent = nullptr;
    Node* prev = nullptr;
    std::vector<std::unique_ptr<Node>> children;  // in order; prev/next follow from it
    Node* next() const {
        if (!parent) return nullptr;
        auto& c = parent->children;
        for (std::size_t i = 0; i + 1 < c.size(); ++i)
            if (c[i].get() == this) return c[i + 1].get();
        return nullptr;
    }
    // The hidden root is 0, so the nodes at the top of the visible tree are 1.
    int depth() const { return parent ? parent->depth() + 1 : 0; }
};

namespace {

// The page the frameset's right frame opens first: every link of the tree as a list.
const char* const kStartPage = "display.html";
// Used both for the file written and for the script tag that loads it, so the two names agree.
const char* const kTreeScript = "treeclass.js";

QString hex(ushort c) { return QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0')); }

}  // namespace

// Escapes twice because a caption is read twice: first as a script string, then as HTML by
// innerHTML in drawNode. "A<B" becomes "A&lt;B", which the script string leaves alone and the page
// shows as "A<B". Line breaks are escaped too, among them U+2028 and U+2029, so the text cannot
// end the string or the one-line comment that writeJavascript puts the title in.
QString scriptText(const QString& text) {
    QString html = text.toHtmlEscaped();
    QString out;
    for (QChar ch : html) {
        const ushort c = ch.unicode();
        if (c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '/' || c < 0x20 || c == 0x2028 || c == 0x2029)
            out += hex(c);
        else
            out += ch;
    }
    return out;
}

// Percent-encodes first, so "my file.htm" becomes "my%20file.htm"; the script escape then only has
// the kept slashes left to change.
QString scriptAddress(const QString& address) {
    return scriptText(QString::fromLatin1(QUrl::toPercentEncoding(address, "/._-()+")));
}

cLinkTree::cLinkTree() : root_(std::make_unique<Node>()) {}
cLinkTree::~cLinkTree() = default;

QString cLinkTree::CurrentURL() const { return current_ ? current_->url : QString(); }
QString cLinkTree::CurrentCaption() const { return current_ ? current_->caption : QString(); }

// current_ is null only while the tree is empty, so past this check the root has at least one
// child.
void cLinkTree::Top() {
    if (!current_) return;
    current_ = root_->children.front().get();
}
void cLinkTree::StepForward() {
    if (current_ && current_->next()) current_ = current_->next();
}
void cLinkTree::StepBack() {
    if (current_ && current_->prev) current_ = current_->prev;
}
// Stops below the hidden root, so current_ is never the root and always has a parent.
void cLinkTree::StepUp() {
    if (current_ && current_->parent && current_->parent != root_.get()) current_ = current_->parent;
}
void cLinkTree::StepDown() {
    if (current_ && !current_->children.empty()) current_ = current_->children.front().get();
}

// Without `after` the node goes to the end of the parent's children, otherwise directly behind
// `after`.
cLinkTree::Node* cLinkTree::insertAfter(Node* parent, Node* after, const QString& caption, const QString& url) {
    auto node = std::make_unique<Node>();
    node->caption = caption;
    node->url = url;
    node->parent = parent;
    auto& c = parent->children;
    auto at = c.begin();
    if (after) {
        while (at != c.end() && at->get() != after) ++at;
        if (at != c.end()) ++at;
    } else {
        at = c.end();
    }
    Node* raw = node.get();
    // Both neighbours are linked before the insert, which may move the vector's storage and makes
    // `at` invalid. Only the follower's prev needs a change, since next is worked out from the
    // list.
    raw->prev = at == c.begin() ? nullptr : std::prev(at)->get();
    if (at != c.end()) (*at)->prev = raw;
    c.insert(at, std::move(node));
    return raw;
}

void cLinkTree::addSibling(const QString& sCaption, const QString& sURL, bool bSwitch) {
    // The first node of an empty tree becomes current whatever bSwitch says, as there is no other
    // node to stay on.
    if (!current_) {
        current_ = insertAfter(root_.get(), nullptr, sCaption, sURL);
        return;
    }
    insertAfter(current_->parent, current_, sCaption, sURL);
    // The new node directly follows the current one, so a single step reaches it even when older
    // siblings come after.
    if (bSwitch) StepForward();
}

void cLinkTree::addChild(const QString& sCaption, const QString& sURL, bool bSwitch) {
    if (!current_) {
        addSibling(sCaption, sURL, bSwitch);
        return;
    }
    insertAfter(current_, nullptr, sCaption, sURL);
    // StepDown goes to the first child, which is the new node when the folder was empty before.
    // BuildReportTree switches this way for the first link only and adds the others as siblings.
    if (bSwitch) StepDown();
}

QString cLinkTree::Display(bool bTop) {
    // Top moves the current node, so it is put back after the walk. Without bTop the text starts
    // at the current node and covers it, its later siblings and everything below them.
    Node* kept = current_;
    if (bTop) Top();
    QString out;
    const std::function<void(const Node*)> walk = [&](const Node* n) {
        for (; n; n = n->next()) {
            // Two dots for each level below the top: a top node prints as "-caption", its child as
            // "..-caption".
            out += QString(QStringLiteral("..")).repeated(n->depth() - 1) + QLatin1Char('-') + n->caption + QStringLiteral("\r\n");
            if (!n->children.empty()) walk(n->children.front().get());
        }
    };
    walk(current_);
    current_ = kept;
    return out;
}

// Emits the script calls that rebuild the tree, each folder before its contents. One variable per
// depth is enough: aux1 is given a new folder only after the lines of the previous folder's whole
// subtree, so a node at depth 2 always finds its own parent in aux1.
QStringList cLinkTree::nodeLines() const {
    QStringList lines;
    const std::function<void(const Node*)> walk = [&](const Node* n) {
        const int d = n->depth();
        const QString parent = d == 1 ? QStringLiteral("foldersTree") : QStringLiteral("aux") + QString::number(d - 1);
        const QString caption = scriptText(n->caption), url = scriptAddress(n->url);
        if (n->children.empty()) {
            // All texts go into one arg call, which fills the places in a single pass. With
            // chained calls, a percent sign inside an address, as in "%20", could be taken for a
            // place to fill.
            lines << QStringLiteral("insDoc(%1, gLnk(\"R\", \"%2\", \"%3\"))").arg(parent, caption, url);
        } else {
            lines << QStringLiteral("aux%1 = insFld(%2, gFld(\"%3\", \"%4\"))").arg(QString::number(d), parent, caption, url);
            for (const auto& child : n->children) walk(child.get());
        }
    };
    for (const auto& top : root_->children) walk(top.get());
    return lines;
}

QStringList cLinkTree::pageList() const {
    QStringList lines{QStringLiteral("<ul>")};
    const std::function<void(const Node*)> walk = [&](const Node* n) {
        const QString caption = n->caption.toHtmlEscaped();
        // A folder names its series; the page it opens is this one.
        if (n->url.isEmpty() || n->url == QLatin1String(kStartPage))
            lines << QStringLiteral("<li>") + caption;
        else
            lines << QStringLiteral("<li><a href=\"") + QString::fromLatin1(QUrl::toPercentEncoding(n->url, "/._-()+")) +
                         QStringLiteral("\">") + caption + QStringLiteral("</a>");
        if (!n->children.empty()) {
            lines << QStringLiteral("<ul>");
            for (const auto& child : n->children) walk(child.get());
            lines << QStringLiteral("</ul>");
        }
        // Comes after the children, so the closing tag lands on the nested list's "</ul>", or on
        // the node's own line when it has no children.
        lines.last() += QStringLiteral("</li>");
    };
    for (const auto& top : root_->children) walk(top.get());
    lines << QStringLiteral("</ul>");
    return lines;
}

bool cLinkTree::writeJavascript(QString outputPath, const QString& title, const QString& gifPath, bool allOpen,
                                QString& error) {
    if (!outputPath.endsWith(QLatin1Char('/'))) outputPath += QLatin1Char('/');
    QString webGifs;
    if (!gifPath.isEmpty()) {
        // Leaves a relative path with forward slashes and one slash at the end: "\gifs\small"
        // becomes "gifs/small/". Empty parts are dropped, so a leading slash does not lead out of
        // the output folder.
        for (const QString& part : QString(gifPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            webGifs += part + QLatin1Char('/');
        QDir().mkpath(outputPath + webGifs);
    }
    const QString start = QLatin1String(kStartPage);
    QStringList menu{QStringLiteral("// The report tree of ") + scriptText(title) + QStringLiteral(", drawn by treeclass.js."),
                     QStringLiteral("// Every address is a page or image of this folder."),
                     QStringLiteral("USETEXTLINKS = 1"), QStringLiteral("STARTALLOPEN = ") + (allOpen ? QStringLiteral("1") : QStringLiteral("0")),
                     QString(), QStringLiteral("ICONPATH = '") + webGifs + QLatin1Char('\''), QString(),
                     QStringLiteral("foldersTree = gFld(\"<b>") + scriptText(title) + QStringLiteral("</b>\", \"") + start + QStringLiteral("\")")};
    // These lines attach to foldersTree, so they must follow the line that creates it.
    menu += nodeLines();
    // Links use the encoded title while the files below are written under the raw one: the page
    // "North Eastmenu.html" is addressed as "North%20Eastmenu.html". A slash is encoded too, as
    // the title is part of a file name.
    const QString titleAddress = QString::fromLatin1(QUrl::toPercentEncoding(title, "._-()+"));
    const QString heading = title.toHtmlEscaped();
    const QStringList frames{QStringLiteral("<html><Frameset cols=\"18%, *\" >"),
                             QStringLiteral("<Frame src=\"") + titleAddress + QStringLiteral("menu.html\" NAME=tree>"),
                             QStringLiteral("<frame src=\"") + start + QStringLiteral("\" NAME=display></frameset></html>")};
    // The drawing script is loaded before the menu, because the menu calls gFld, insFld and insDoc
    // while it loads. initializeDocument runs in the body, since it appends the list to
    // document.body.
    const QStringList left{
        QStringLiteral("<html><head><title>") + heading + QStringLiteral(" reports</title>"),
        QStringLiteral("<script src=\"") + QLatin1String(kTreeScript) + QStringLiteral("\"></script>"),
        QStringLiteral("<script src=\"") + titleAddress + QStringLiteral("treemenu.js\"></script></head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<script>initializeDocument()</script>"),
        QStringLiteral("<noscript>Without JavaScript the tree is not drawn: <a href=\"") + start +
            QStringLiteral("\" target=display>the list of reports</a> holds every link.</noscript>"),
        QStringLiteral("</body></html>")};
    QStringList display{QStringLiteral("<html><head><title>") + heading + QStringLiteral("</title></head><body>"),
                        QStringLiteral("<h1>") + heading + QStringLiteral("</h1>")};
    display += pageList();
    display << QStringLiteral("</body></html>");
    // Each page whole or not at all; the end of a run does not wait for the disk.
    const auto write = [&](const QString& name, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines) bytes += problemset::toAnsi(line) + "\r\n";
        QString reason;
        if (writeWholeFile(outputPath + name, bytes, Durability::Unforced, reason)) return true;
        error = name + QStringLiteral(": ") + reason;
        return false;
    };
    // Stops at the first page that cannot be written, and `error` names that page; those written
    // before it stay in the folder.
    return write(title + QStringLiteral("treemenu.js"), menu) && write(title + QStringLiteral(".html"), frames) &&
           write(title + QStringLiteral("menu.html"), left) && write(start, display) &&
           write(QLatin1String(kTreeScript), treeScriptLines());
}

// A folder carries a children array and a link carries null, which is how drawNode tells them
// apart. The root is drawn open; STARTALLOPEN decides for the folders below it. A click on a
// folder shows or hides its list and also follows its address into the display frame, as the
// handler does not cancel the link.
QStringList treeScriptLines() {
    return {
        QStringLiteral("// Draws the tree of a treemenu.js file as nested lists: a folder opens"),
        QStringLiteral("// and closes on a click, a link opens its page in the display frame."),
        QStringLiteral("function gFld(caption, url) { return { caption: caption, url: url, children: [] }; }"),
        QStringLiteral("function gLnk(kind, caption, url) { return { caption: caption, url: url, children: null }; }"),
        QStringLiteral("function insFld(parent, folder) { parent.children.push(folder); return folder; }"),
        QStringLiteral("function insDoc(parent, doc) { parent.children.push(doc); return doc; }"),
        QStringLiteral("function drawNode(node, list, open) {"),
        QStringLiteral("  var item = document.createElement(\"li\");"),
        QStringLiteral("  var link = document.createElement(\"a\");"),
        QStringLiteral("  link.innerHTML = node.caption;"),
        QStringLiteral("  link.href = node.url;"),
        QStringLiteral("  link.target = \"display\";"),
        QStringLiteral("  item.appendChild(link);"),
        QStringLiteral("  if (node.children) {"),
        QStringLiteral("    var sub = document.createElement(\"ul\");"),
        QStringLiteral("    sub.style.display = open ? \"\" : \"none\";"),
        QStringLiteral("    for (var i = 0; i < node.children.length; ++i) drawNode(node.children[i], sub, STARTALLOPEN == 1);"),
        QStringLiteral("    link.onclick = function () { sub.style.display = sub.style.display ? \"\" : \"none\"; };"),
        QStringLiteral("    item.appendChild(sub);"),
        QStringLiteral("  }"),
        QStringLiteral("  list.appendChild(item);"),
        QStringLiteral("}"),
        QStringLiteral("function initializeDocument() {"),
        QStringLiteral("  var list = document.createElement(\"ul\");"),
        QStringLiteral("  drawNode(foldersTree, list, true);"),
        QStringLiteral("  document.body.appendChild(list);"),
        QStringLiteral("}")};
}

bool BuildReportTree(const QString& batchName, const QStringList& entries, const QString& outputPath, QString& error) {
    QString title = batchName;
    // The extension is matched in any case: "sales.XML" gives the title "sales".
    if (title.right(4).compare(QLatin1String(".xml"), Qt::CaseInsensitive) == 0) title.chop(4);
    QString folder = outputPath;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    cLinkTree tree;
    static const char* const kGraphs[][2] = {
        {"Actuals/Fit", "actfit.jpg"},     {"Actuals/Forecasts", "actfore.jpg"},   {"Fitted/Forecasts", "fitfore.jpg"},
        {"Actuals/Fitted/Forecasts", "actfitfore.jpg"}, {"Actuals/Cleansed", "actcleanse.jpg"}, {"Residuals", "res.jpg"},
        {"Actuals/Residuals", "actres.jpg"}, {"Forecasts", "fore.jpg"},        {"Actuals", "act.jpg"}};
    // Only what the run wrote is linked: a failed or refused file has its
    // error page, and a graph the run did not draw has no link.
    for (const QString& entry : entries) {
        const QString series = seriesStem(entry);
        QStringList captions, addresses;
        // Captions and addresses grow together, so one index serves both. The order of the calls
        // below is the order of the links in the tree.
        const auto offer = [&](const QString& caption, const QString& address) {
            if (!QFileInfo::exists(folder + address)) return;
            captions << caption;
            addresses << address;
        };
        offer(QStringLiteral("Details"), series + QStringLiteral(".htm"));
        offer(QStringLiteral("Error report"), series + QStringLiteral("err.html"));
        for (const auto& g : kGraphs) offer(QLatin1String(g[0]), series + QLatin1String(g[1]));
        // The current node is the previous series here, or none for the first entry, so the new
        // series goes in at the top level and becomes current.
        tree.addSibling(series, QLatin1String(kStartPage), true);
        for (int k = 0; k < captions.size(); ++k) {
            // The first link steps down into the series and the rest follow it as siblings. For a
            // series with a details page and a residual graph, the current node goes from the
            // series to "Details", then to "Residuals".
            if (k == 0) tree.addChild(captions[k], addresses[k], true);
            else tree.addSibling(captions[k], addresses[k], true);
        }
        // Returns to the series, so that the next entry becomes its sibling and not another of its
        // links. Without links the current node never left the series.
        if (!captions.isEmpty()) tree.StepUp();
    }
    return tree.writeJavascript(outputPath, title, QString(), false, error);
}

}  // namespace batchrun
