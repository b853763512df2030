/*
 * Unpacks one part of a zip archive block by block and pushes each block into libxml2's SAX
 * parser, whose callbacks pass elements and text on to a PartEvents handler. The parser context
 * carries a Parse record, through which the callbacks find the handler and report a document type
 * declaration. A handler stops the reading by setting its refusal, which is looked at after each
 * event and each block. streamPart then turns the way the loop ended into a PartRead.
 */
#include "platform/data/xml_part_stream.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <minizip/unzip.h>

#include <cstring>
#include <memory>

namespace data {

namespace {

struct Parse {
    PartEvents* events;
    bool declared = false;  // a document type declaration was met
};

// No user data is given when the parser is created, so libxml2 hands the callbacks the parser
// context itself.
Parse& state(void* context) { return *static_cast<Parse*>(static_cast<xmlParserCtxt*>(context)->_private); }

void stopWhenRefused(void* context) {
    if (!state(context).events->refusal.isEmpty()) xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

void onStart(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
             int attributeCount, int, const xmlChar** attributes) {
    // These pointers belong to the parser and hold only during the callback; a handler must copy
    // what it keeps, as value() does.
    const PartEvents::Attributes given{attributes, attributeCount};
    state(context).events->start(reinterpret_cast<const char*>(localName), given);
    stopWhenRefused(context);
}

void onEnd(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    state(context).events->end(reinterpret_cast<const char*>(localName));
    stopWhenRefused(context);
}

// One run of text may arrive in several calls, so a handler has to append the pieces.
void onText(void* context, const xmlChar* text, int length) {
    state(context).events->text(reinterpret_cast<const char*>(text), length);
    stopWhenRefused(context);
}

// A document type declaration: stop before its entities are read.
void onDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    state(context).declared = true;
    xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

// The parser's complaints are the result, not console output.
void quiet(void*, xmlErrorPtr) {}

struct ParserFree {
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

}  // namespace

QByteArray PartEvents::Attributes::value(const char* name) const {
    for (int a = 0; a < count; ++a) {
        // The five pointers are local name, prefix, namespace, value start and value end. The
        // value has no closing zero, so its length is end minus start. The prefix is not compared:
        // "id" also finds "r:id", and the first match wins. An absent attribute and an empty one
        // both give an empty result.
        const unsigned char** item = items + 5 * a;
        if (std::strcmp(reinterpret_cast<const char*>(item[0]), name) == 0)
            return QByteArray(reinterpret_cast<const char*>(item[3]), static_cast<qsizetype>(item[4] - item[3]));
    }
    return {};
}

PartRead streamPart(void* zip, const QString& name, qsizetype maxBytes, PartEvents& events) {
    if (unzLocateFile(zip, name.toUtf8().constData(), 0) != UNZ_OK) return PartRead::Missing;
    // The archive says how large the part unpacks, and the unpacking stops there.
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        static_cast<qsizetype>(info.uncompressed_size) > maxBytes)
        return PartRead::Unreadable;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return PartRead::Unreadable;
    xmlSAXHandler sax;
    // Callbacks left null are skipped; the magic number makes libxml2 use the namespace-aware
    // element callbacks.
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = onStart;
    sax.endElementNs = onEnd;
    sax.characters = onText;
    sax.cdataBlock = onText;
    sax.internalSubset = onDoctype;
    sax.serror = quiet;
    Parse parse{&events};
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(
        xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, name.toUtf8().constData()));
    if (!parser) {
        unzCloseCurrentFile(zip);
        return PartRead::Unreadable;
    }
    // Needed before the first block, since every callback reads it.
    parser->_private = &parse;
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET);
    char buffer[65536];
    qsizetype unpacked = 0;
    int got = 0;
    bool failed = false;
    while (!failed && (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        unpacked += got;
        failed = unpacked > maxBytes || xmlParseChunk(parser.get(), buffer, got, 0) != 0 || parse.declared ||
                 !events.refusal.isEmpty();
    }
    unzCloseCurrentFile(zip);
    // The closing call tells the parser that no more input comes, which is how a document cut
    // short is noticed. It can still deliver events, so the refusal is tested after it.
    if (!failed && got == 0) failed = xmlParseChunk(parser.get(), nullptr, 0, 1) != 0;
    // Tested first, because a refusal also stops the parser and would otherwise pass for
    // unreadable XML.
    if (!events.refusal.isEmpty()) return PartRead::Refused;
    return failed || got < 0 || parse.declared || !parser->wellFormed ? PartRead::Unreadable : PartRead::Done;
}

}  // namespace data
