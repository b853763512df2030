// XML documents (DOM) and schema-validated loading, on libxml2.
//
// A Document owns its tree; Nodes are handles into it, valid while the
// document lives. Child lists leave out text nodes that hold only blanks,
// so position counts see the elements, comments and texts a reader means.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace xml {

// Parses XML from outside the program: no network, no document type
// declaration, so no entity beyond the predefined five and no amplification
// of a small file. Null on failure, with the parser's reason; the caller
// frees the tree with xmlFreeDoc.
_xmlDoc* parseUntrusted(const QByteArray& bytes, const QString& name, QString* reason);

class Node {
public:
    Node() = default;
    bool isNull() const { return node_ == nullptr; }
    QString name() const;
    // The text of the node and of all its descendants.
    QString text() const;
    std::vector<Node> childNodes() const;
    QString attribute(const QString& name) const;

    // Builders. Attribute names may carry a prefix ("xmlns:xsd"); attributes
    // keep the order in which they are set.
    void setAttribute(const QString& name, const QString& value);
    Node appendElement(const QString& name, const QString& text = {});
    void appendComment(const QString& text);

private:
    friend class Document;
    explicit Node(_xmlNode* node) : node_(node) {}
    _xmlNode* node_ = nullptr;
};

class Document {
public:
    // A new empty document of XML version 1.0.
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    Node createRoot(const QString& name);
    Node root() const;

    // Saves the document as UTF-8 with its XML declaration; false on failure.
    bool save(const QString& path) const;

    // Loads and parses a file (as parseUntrusted); nullopt on failure, with the reason.
    static std::optional<Document> load(const QString& path, QString* reason);
    // Loads a file and validates it against the XML Schema file `schemaPath`;
    // nullopt when it does not parse or is not valid, with the reason.
    static std::optional<Document> loadValidated(const QString& path, const QString& schemaPath, QString* reason);

private:
    explicit Document(_xmlDoc* doc);
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    std::unique_ptr<_xmlDoc, Free> doc_;
};

}  // namespace xml
