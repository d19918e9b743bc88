// The character file's XML writer against the bytes libxml2 itself writes for
// the same document (through the identity stylesheet the files were once
// written with), for hostile attribute texts and for the layout of nested,
// empty and childless elements; and a table of texts with the bytes each
// must become.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "charfile/xml_handles.hpp"
#include "charfile/xml_stream.hpp"
#include "charfile/xml_text.hpp"

using zv::charfile::appendEscapedAttribute;
using zv::charfile::XmlDoc;
using zv::charfile::XmlStream;

namespace {

struct SheetFree {
    void operator()(xsltStylesheet* sheet) const { xsltFreeStylesheet(sheet); }
};

// What libxml2 writes for `doc` through an identity stylesheet with indented
// output: the way the character files were written before the stream.
std::string libxmlBytes(xmlDoc* doc) {
    static const char* kIdentity =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<xsl:transform version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"xml\" indent=\"yes\"/>"
        "<xsl:template match=\"/\"><xsl:copy-of select=\"/\"/></xsl:template>"
        "</xsl:transform>";
    static std::unique_ptr<xsltStylesheet, SheetFree> sheet(xsltParseStylesheetDoc(
        xmlReadMemory(kIdentity, static_cast<int>(std::strlen(kIdentity)), "identity.xsl", nullptr, 0)));
    XmlDoc result(xsltApplyStylesheet(sheet.get(), doc, nullptr));
    xmlChar* bytes = nullptr;
    int length = 0;
    xsltSaveResultToString(&bytes, &length, result.get(), sheet.get());
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    xmlFree(bytes);
    return text;
}

const xmlChar* x(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// One element <a> holding <b text="..."/>, written both ways.
void expectSameAsLibxml(const std::string& value) {
    XmlDoc doc(xmlNewDoc(x("1.0")));
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, x("a"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNewProp(xmlNewChild(root, nullptr, x("b"), nullptr), x("text"), x(value));

    XmlStream stream;
    stream.open("a");
    stream.open("b");
    stream.attribute("text", value);
    stream.close();
    stream.close();
    EXPECT_EQ(stream.text(), libxmlBytes(doc.get()));
}

std::string escaped(const std::string& value) {
    std::string out;
    appendEscapedAttribute(out, value);
    return out;
}

}  // namespace

TEST(XmlStream, HostileTextsBecomeTheseBytes) {
    const struct {
        std::string text, bytes;
    } cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"<&>\"'", "&lt;&amp;&gt;&quot;'"},
        {"tab\there", "tab&#9;here"},
        {"line\nfeed\r\nand CR\r", "line&#10;feed&#13;&#10;and CR&#13;"},
        {"caf\xC3\xA9", "caf&#xE9;"},                       // two bytes
        {"\xE2\x82\xAC 5", "&#x20AC; 5"},                   // three bytes
        {"\xF0\x9F\x9A\x80!", "&#x1F680;!"},                // four bytes
        {"\xEF\xBF\xBD", "&#xFFFD;"},                       // the replacement character
        {"&amp; stays text", "&amp;amp; stays text"},       // no double meaning
        {"]]> and <!-- -->", "]]&gt; and &lt;!-- --&gt;"},  // markup in a value is only text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(escaped(c.text), c.bytes);
        expectSameAsLibxml(c.text);
    }
}

TEST(XmlStream, BytesThatAreNotUtf8AreCleanedBeforeAndNeverWrittenHalf) {
    // The writer is handed cleaned text; what cleaning leaves is written as
    // libxml2 writes it, and a raw broken byte still never gives a reference
    // to part of a character.
    for (const std::string raw : {"\xFF", "a\xC3", "\xC3(", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x01\x7F\xC2\x85"}) {
        SCOPED_TRACE(raw);
        expectSameAsLibxml(zv::charfile::cleanXmlText(raw));
        const std::string out = escaped(raw);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << out;
    }
}

TEST(XmlStream, RandomTextsAreWrittenAsLibxmlWritesThem) {
    // Every printable ASCII character, the three kept controls and a spread
    // of characters beyond ASCII, in random order and length.
    std::vector<std::string> alphabet;
    for (char c = 0x20; c < 0x7F; ++c) alphabet.emplace_back(1, c);
    for (const char* extra : {"\t", "\n", "\r", "\xC2\xA0", "\xC3\xBF", "\xD7\xA9", "\xE0\xA4\x85", "\xE3\x81\x82",
                              "\xEF\xBC\x9C", "\xF0\x90\x8D\x88", "\xF4\x8F\xBF\xBD"})
        alphabet.emplace_back(extra);
    std::mt19937 random(20261213);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        SCOPED_TRACE(text);
        expectSameAsLibxml(text);
    }
}

TEST(XmlStream, NestedEmptyAndChildlessElementsAreLaidOutAsLibxmlLaysThemOut) {
    XmlDoc doc(xmlNewDoc(x("1.0")));
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, x("root"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    xmlNode* first = xmlNewChild(root, nullptr, x("first"), nullptr);
    xmlNewProp(first, x("a"), x("1"));
    xmlNewProp(first, x("b"), x(""));
    xmlNode* deep = xmlNewChild(xmlNewChild(first, nullptr, x("middle"), nullptr), nullptr, x("deep"), nullptr);
    xmlNewProp(deep, x("c"), x("x y"));
    xmlNewChild(first, nullptr, x("empty"), nullptr);
    xmlNewChild(root, nullptr, x("last"), nullptr);

    XmlStream stream;
    stream.open("root");
    stream.open("first");
    stream.attribute("a", "1");
    stream.attribute("b", "");
    stream.open("middle");
    stream.open("deep");
    stream.attribute("c", "x y");
    stream.close();
    stream.close();
    stream.empty("empty");
    stream.close();
    stream.empty("last");
    stream.close();
    EXPECT_EQ(stream.text(), libxmlBytes(doc.get()));
}
