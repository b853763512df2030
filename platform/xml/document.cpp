#include "platform/xml/document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <QFile>
#include <QFileInfo>

#include "platform/sys/file_lookup.h"

namespace xml {

namespace {

const xmlChar* utf8(const QByteArray& bytes) { return reinterpret_cast<const xmlChar*>(bytes.constData()); }

QString fromXml(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

bool isBlankText(const xmlNode* n) { return n->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(n)); }

// The parser's reason with the place in the file, so that the person can find it.
QString messageOf(const xmlError* error) {
    if (!error || !error->message) return QStringLiteral("unknown error");
    QString text = QString::fromUtf8(error->message).trimmed();
    if (error->line > 0) {
        text += QStringLiteral(" (line %1").arg(error->line);
        if (error->int2 > 0) text += QStringLiteral(", column %1").arg(error->int2);
        text += QLatin1Char(')');
    }
    return text;
}

// Collects the first error message the parser or a validation reports
// (warnings are not reasons).
void keepFirstError(void* reason, xmlErrorPtr error) {
    auto* text = static_cast<QString*>(reason);
    if (text->isEmpty() && error && error->level >= XML_ERR_ERROR) *text = messageOf(error);
}

// The parser's errors go to `reason` while an instance lives, not to the console.
class CollectedErrors {
public:
    explicit CollectedErrors(QString* reason) { xmlSetStructuredErrorFunc(reason, keepFirstError); }
    ~CollectedErrors() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
    CollectedErrors(const CollectedErrors&) = delete;
    CollectedErrors& operator=(const CollectedErrors&) = delete;
};

// The parser meets a document type declaration: stop before its entities.
void refuseDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    parser->_private = parser;  // marks the refusal
    xmlStopParser(parser);
}

}  // namespace

_xmlDoc* parseUntrusted(const QByteArray& bytes, const QString& name, QString* reason) {
    QString why;
    xmlDoc* doc = nullptr;
    bool declared = false;
    {
        CollectedErrors errors(&why);
        xmlParserCtxt* parser = xmlNewParserCtxt();
        if (!parser) {
            if (reason) *reason = QStringLiteral("out of memory");
            return nullptr;
        }
        parser->sax->internalSubset = refuseDoctype;
        doc = xmlCtxtReadMemory(parser, bytes.constData(), static_cast<int>(bytes.size()),
                                QFile::encodeName(name).constData(), nullptr, XML_PARSE_NONET);
        declared = parser->_private != nullptr;
        xmlFreeParserCtxt(parser);
    }
    if (declared) {
        xmlFreeDoc(doc);
        doc = nullptr;
        why = QStringLiteral("the file holds a document type declaration, which is not accepted");
    }
    if (!doc && reason) *reason = why.isEmpty() ? QStringLiteral("the file could not be read") : why;
    return doc;
}

QString Node::name() const { return node_ ? fromXml(node_->name) : QString(); }

QString Node::text() const {
    if (!node_) return {};
    xmlChar* content = xmlNodeGetContent(node_);
    const QString text = fromXml(content);
    xmlFree(content);
    return text;
}

std::vector<Node> Node::childNodes() const {
    std::vector<Node> children;
    for (xmlNode* c = node_ ? node_->children : nullptr; c; c = c->next)
        if (!isBlankText(c)) children.push_back(Node(c));
    return children;
}

QString Node::attribute(const QString& name) const {
    if (!node_) return {};
    xmlChar* value = xmlGetProp(node_, utf8(name.toUtf8()));
    const QString text = value ? fromXml(value) : QString();
    xmlFree(value);
    return text;
}

void Node::setAttribute(const QString& name, const QString& value) {
    xmlSetProp(node_, utf8(name.toUtf8()), utf8(value.toUtf8()));
}

Node Node::appendElement(const QString& name, const QString& text) {
    xmlNode* child = xmlNewChild(node_, nullptr, utf8(name.toUtf8()), nullptr);
    if (!text.isEmpty()) xmlNodeAddContent(child, utf8(text.toUtf8()));
    return Node(child);
}

void Node::appendComment(const QString& text) { xmlAddChild(node_, xmlNewDocComment(node_->doc, utf8(text.toUtf8()))); }

void Document::Free::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

Document::Document() : doc_(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}
Document::Document(_xmlDoc* doc) : doc_(doc) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Node Document::createRoot(const QString& name) {
    xmlNode* root = xmlNewDocNode(doc_.get(), nullptr, utf8(name.toUtf8()), nullptr);
    xmlDocSetRootElement(doc_.get(), root);
    return Node(root);
}

Node Document::root() const { return Node(xmlDocGetRootElement(doc_.get())); }

bool Document::save(const QString& path) const {
    QString why;  // the caller sees the failure in the result
    CollectedErrors errors(&why);
    return xmlSaveFormatFileEnc(QFile::encodeName(path).constData(), doc_.get(), "UTF-8", 1) >= 0;
}

std::optional<Document> Document::load(const QString& path, QString* reason) {
    QFile file(path);
    if (!sys::openRegularFile(file)) {
        if (reason)
            *reason = !QFileInfo::exists(path) ? QStringLiteral("the file could not be read: it does not exist")
                      : !QFileInfo(path).isFile() ? QStringLiteral("the file could not be read: it is not a regular file")
                                                  : QStringLiteral("the file could not be read: ") + file.errorString();
        return std::nullopt;
    }
    xmlDoc* doc = parseUntrusted(file.readAll(), path, reason);
    if (!doc) return std::nullopt;
    return Document(doc);
}

std::optional<Document> Document::loadValidated(const QString& path, const QString& schemaPath, QString* reason) {
    QString why;
    std::optional<Document> doc = load(path, &why);
    if (doc) {
        CollectedErrors errors(&why);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(schemaPath).constData());
        xmlSchemaSetParserStructuredErrors(parser, keepFirstError, &why);
        xmlSchemaPtr schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        if (!schema) {
            if (why.isEmpty()) why = QStringLiteral("the schema could not be read");
            doc.reset();
        } else {
            xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
            xmlSchemaSetValidStructuredErrors(validator, keepFirstError, &why);
            if (xmlSchemaValidateDoc(validator, doc->doc_.get()) != 0) doc.reset();
            xmlSchemaFreeValidCtxt(validator);
            xmlSchemaFree(schema);
        }
    }
    if (!doc && reason) *reason = why;
    return doc;
}

}  // namespace xml
