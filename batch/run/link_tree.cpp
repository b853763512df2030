#include "batch/run/link_tree.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>
#include <functional>

#include "batch/project/cBatchFile.h"
#include "common/problemset/ansi_text.h"

namespace batchrun {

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
    int depth() const { return parent ? parent->depth() + 1 : 0; }
};

namespace {

const char* const kScriptHome = "treeview.net";

QString hex(ushort c) { return QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0')); }

}  // namespace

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

QString scriptAddress(const QString& address) {
    return scriptText(QString::fromLatin1(QUrl::toPercentEncoding(address, "/._-()+")));
}

cLinkTree::cLinkTree() : root_(std::make_unique<Node>()) {}
cLinkTree::~cLinkTree() = default;

QString cLinkTree::CurrentURL() const { return current_ ? current_->url : QString(); }
QString cLinkTree::CurrentCaption() const { return current_ ? current_->caption : QString(); }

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
void cLinkTree::StepUp() {
    if (current_ && current_->parent && current_->parent != root_.get()) current_ = current_->parent;
}
void cLinkTree::StepDown() {
    if (current_ && !current_->children.empty()) current_ = current_->children.front().get();
}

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
    raw->prev = at == c.begin() ? nullptr : std::prev(at)->get();
    if (at != c.end()) (*at)->prev = raw;
    c.insert(at, std::move(node));
    return raw;
}

void cLinkTree::addSibling(const QString& sCaption, const QString& sURL, bool bSwitch) {
    if (!current_) {
        current_ = insertAfter(root_.get(), nullptr, sCaption, sURL);
        return;
    }
    insertAfter(current_->parent, current_, sCaption, sURL);
    if (bSwitch) StepForward();
}

void cLinkTree::addChild(const QString& sCaption, const QString& sURL, bool bSwitch) {
    if (!current_) {
        addSibling(sCaption, sURL, bSwitch);
        return;
    }
    insertAfter(current_, nullptr, sCaption, sURL);
    if (bSwitch) StepDown();
}

QString cLinkTree::Display(bool bTop) {
    Node* kept = current_;
    if (bTop) Top();
    QString out;
    const std::function<void(const Node*)> walk = [&](const Node* n) {
        for (; n; n = n->next()) {
            out += QString(QStringLiteral("..")).repeated(n->depth() - 1) + QLatin1Char('-') + n->caption + QStringLiteral("\r\n");
            if (!n->children.empty()) walk(n->children.front().get());
        }
    };
    walk(current_);
    current_ = kept;
    return out;
}

QStringList cLinkTree::nodeLines() const {
    QStringList lines;
    const std::function<void(const Node*)> walk = [&](const Node* n) {
        const int d = n->depth();
        const QString parent = d == 1 ? QStringLiteral("foldersTree") : QStringLiteral("aux") + QString::number(d - 1);
        const QString caption = scriptText(n->caption), url = scriptAddress(n->url);
        if (n->children.empty()) {
            lines << QStringLiteral("insDoc(%1, gLnk(\"R\", \"%2\", \"%3\"))").arg(parent, caption, url);
        } else {
            lines << QStringLiteral("aux%1 = insFld(%2, gFld(\"%3\", \"%4\"))").arg(QString::number(d), parent, caption, url);
            for (const auto& child : n->children) walk(child.get());
        }
    };
    for (const auto& top : root_->children) walk(top.get());
    return lines;
}

bool cLinkTree::writeJavascript(QString outputPath, const QString& title, const QString& gifPath, bool allOpen,
                                QString& error) {
    if (!outputPath.endsWith(QLatin1Char('/'))) outputPath += QLatin1Char('/');
    QString webGifs;
    if (!gifPath.isEmpty()) {
        for (const QString& part : QString(gifPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            webGifs += part + QLatin1Char('/');
        QDir().mkpath(outputPath + webGifs);
    }
    const QString home = QLatin1String(kScriptHome);
    QStringList menu{QStringLiteral("// You can find instructions for this file here:"), QStringLiteral("// http://www.") + home,
                     QStringLiteral("USETEXTLINKS = 1"), QStringLiteral("STARTALLOPEN = ") + (allOpen ? QStringLiteral("1") : QStringLiteral("0")),
                     QString(), QStringLiteral("ICONPATH = '") + webGifs + QLatin1Char('\''), QString(),
                     QStringLiteral("foldersTree = gFld(\"<b>") + scriptText(title) + QStringLiteral("</b>\", \"display.html\")")};
    menu += nodeLines();
    const QString titleAddress = QString::fromLatin1(QUrl::toPercentEncoding(title, "._-()+"));
    const QStringList frames{QStringLiteral("<html><Frameset cols=\"18%, *\" >"),
                             QStringLiteral("<Frame src=\"") + titleAddress + QStringLiteral("menu.html\" NAME=tree>"),
                             QStringLiteral("<frame src=\"display.html\" NAME=display></frameset></html>")};
    const QStringList left{
        QStringLiteral("<!--"), QStringLiteral("This frameset document includes the Treeview script."),
        QStringLiteral("Script found at: http://www.") + home, QStringLiteral("Author: see the script's home page"), QStringLiteral("-->"),
        QStringLiteral("<html><head>"), QStringLiteral("<!-- NO CHANGES PAST THIS LINE -->"),
        QStringLiteral("<!-- Code for browser detection -->"), QStringLiteral("<script src=\"browserdetect.js\"></script>"),
        QStringLiteral("<!-- Infrastructure code for the tree -->"), QStringLiteral("<script src=\"treeclass.js\"></script>"),
        QStringLiteral("<!-- Execution of the code that actually builds the specific tree."),
        QStringLiteral("The variable foldersTree creates its structure with calls to"), QStringLiteral("gFld, insFld, and insDoc -->"),
        QStringLiteral("<script src=\"") + titleAddress + QStringLiteral("treemenu.js\"></script></head>"),
        QStringLiteral("<body topmargin=16 marginheight=16>"),
        QStringLiteral("<!-- By making any changes to this code you are violating your user agreement."),
        QStringLiteral("Corporate users or any others that want to remove the link should check"),
        QStringLiteral("the online FAQ for instructions on how to obtain a version without the link -->"),
        QStringLiteral("<!-- Removing this link will make the script stop from working -->"),
        QStringLiteral("<div style=\"position:absolute; top:0; left:0; \"><table border=0>"), QStringLiteral("<tr><td><font size=-2>"),
        QStringLiteral("<a style=\"font-size:7pt;text-decoration:none;color:silver\""),
        QStringLiteral("href=\"http://www.") + home + QStringLiteral("\" target=_blank>JavaScript Tree Menu</a>"),
        QStringLiteral("</font></td></tr></table></div>"), QStringLiteral("<!-- Build the browser's objects and display default view of the"),
        QStringLiteral("tree. -->"), QStringLiteral("<script>initializeDocument()</script><noscript>"),
        QStringLiteral("A tree for site navigation will open here if you enable "), QStringLiteral("JavaScript in your browser. </noscript></html>")};
    const auto write = [&](const QString& name, const QStringList& lines) {
        QSaveFile file(outputPath + name);
        QByteArray bytes;
        for (const QString& line : lines) bytes += problemset::toAnsi(line) + "\r\n";
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
        error = name + QStringLiteral(": ") + file.errorString();
        return false;
    };
    return write(title + QStringLiteral("treemenu.js"), menu) && write(title + QStringLiteral(".html"), frames) &&
           write(title + QStringLiteral("menu.html"), left);
}

bool BuildReportTree(const QString& batchName, const QStringList& entries, const QString& outputPath, QString& error) {
    QString title = batchName;
    if (title.right(4).compare(QLatin1String(".xml"), Qt::CaseInsensitive) == 0) title.chop(4);
    cLinkTree tree;
    static const char* const kGraphs[][2] = {
        {"Actuals/Fit", "actfit.jpg"},     {"Actuals/Forecasts", "actfore.jpg"},   {"Fitted/Forecasts", "fitfore.jpg"},
        {"Actuals/Fitted/Forecasts", "actfitfore.jpg"}, {"Actuals/Cleansed", "actcleanse.jpg"}, {"Residuals", "res.jpg"},
        {"Actuals/Residuals", "actres.jpg"}, {"Forecasts", "fore.jpg"},        {"Actuals", "act.jpg"}};
    for (const QString& entry : entries) {
        const QString series = seriesStem(entry);
        tree.addSibling(series, QStringLiteral("display.html"), true);
        tree.addChild(QStringLiteral("Details"), series + QStringLiteral(".htm"), true);
        for (const auto& g : kGraphs) tree.addSibling(QLatin1String(g[0]), series + QLatin1String(g[1]), true);
        tree.StepUp();
    }
    return tree.writeJavascript(outputPath, title, QStringLiteral("gifs\\"), false, error);
}

}  // namespace batchrun
