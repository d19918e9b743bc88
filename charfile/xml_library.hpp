// libxml2 as the character file reader uses it, loaded when a file is first
// read rather than with the program: a window that opens no file never needs
// it, and a library named at link time is loaded and bound before main runs.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace zv::charfile {

// The functions of libxml2 the reader calls, bound by name from the library.
struct XmlLibrary {
    decltype(&::xmlNewParserCtxt) newParserCtxt;
    decltype(&::xmlFreeParserCtxt) freeParserCtxt;
    decltype(&::xmlCtxtReadMemory) ctxtReadMemory;
    decltype(&::xmlStopParser) stopParser;
    decltype(&::xmlFreeDoc) freeDoc;
    decltype(&::xmlDocGetRootElement) docGetRootElement;
    decltype(&::xmlFirstElementChild) firstElementChild;
    decltype(&::xmlLastElementChild) lastElementChild;
    decltype(&::xmlNextElementSibling) nextElementSibling;
    decltype(&::xmlChildElementCount) childElementCount;
    decltype(&::xmlGetNoNsProp) getNoNsProp;
    // What frees the texts the library hands out.
    xmlFreeFunc free;
};

// libxml2, loaded and set up (xmlInitParser) on the first call from any
// thread; null when it cannot be loaded or lacks one of the functions above.
const XmlLibrary* xmlLibrary();

// Why xmlLibrary() is null: the loader's own message.
const char* xmlLibraryProblem();

}  // namespace zv::charfile
