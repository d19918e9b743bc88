// Owning handles for the libxml2 objects the character file uses,
// so every path out of the writer and the reader frees them.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>

#include "charfile/xml_library.hpp"

namespace zv::charfile {

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlLibrary()->freeDoc(doc); }
};
struct XmlParserFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlLibrary()->freeParserCtxt(ctxt); }
};
struct XmlCharFree {
    void operator()(xmlChar* text) const { xmlLibrary()->free(text); }
};

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;
using XmlParser = std::unique_ptr<xmlParserCtxt, XmlParserFree>;
using XmlText = std::unique_ptr<xmlChar, XmlCharFree>;

inline const xmlChar* xmlText(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
inline const xmlChar* xmlText(const std::string& text) { return xmlText(text.c_str()); }

}  // namespace zv::charfile
