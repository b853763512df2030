// One part of a zip archive read as a stream of XML events: the part is
// unpacked and parsed a block at a time, so memory follows what the caller
// keeps, not the size of the part.
#pragma once

#include <QByteArray>
#include <QString>

namespace data {

// The element and text events of a part. Names are local names, without a
// namespace prefix; attribute values are looked up by local name.
class PartEvents {
public:
    virtual ~PartEvents() = default;
    struct Attributes {
        const unsigned char** items = nullptr;  // five pointers an attribute
        int count = 0;
        QByteArray value(const char* name) const;
    };
    virtual void start(const char* name, const Attributes& attributes) = 0;
    virtual void end(const char* name) = 0;
    virtual void text(const char* bytes, int length) = 0;
    // Set by a handler that refuses what it reads: the parse stops there.
    QString refusal;
};

enum class PartRead { Done, Missing, Unreadable, Refused };

// Streams the part `name` of the open archive `zip` through `events`.
// Missing: no such part; Unreadable: not well-formed XML, a document type
// declaration (the source of entity expansion), or more than `maxBytes`
// unpacked; Refused: the handler set its refusal.
PartRead streamPart(void* zip, const QString& name, qsizetype maxBytes, PartEvents& events);

}  // namespace data
