#include "charfile/xml_library.hpp"

#include <dlfcn.h>

#include <string>

#ifndef ZELVARS_LIBXML2_SONAME
#error "ZELVARS_LIBXML2_SONAME names the libxml2 the program was built against"
#endif

namespace zv::charfile {

namespace {

struct Loaded {
    XmlLibrary functions{};
    bool complete = false;
    std::string problem;
};

template <typename Function>
bool bind(void* handle, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

Loaded load() {
    Loaded loaded;
    // Kept for the life of the process: the reader may run again at any time.
    void* handle = dlopen(ZELVARS_LIBXML2_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.problem = dlerror();
        return loaded;
    }
    XmlLibrary& f = loaded.functions;
    auto* freeVariable = reinterpret_cast<xmlFreeFunc*>(dlsym(handle, "xmlFree"));
    void (*initParser)() = nullptr;
    loaded.complete =
        bind(handle, f.newParserCtxt, "xmlNewParserCtxt") && bind(handle, f.freeParserCtxt, "xmlFreeParserCtxt") &&
        bind(handle, f.ctxtReadMemory, "xmlCtxtReadMemory") && bind(handle, f.stopParser, "xmlStopParser") &&
        bind(handle, f.freeDoc, "xmlFreeDoc") && bind(handle, f.docGetRootElement, "xmlDocGetRootElement") &&
        bind(handle, f.firstElementChild, "xmlFirstElementChild") &&
        bind(handle, f.lastElementChild, "xmlLastElementChild") &&
        bind(handle, f.nextElementSibling, "xmlNextElementSibling") &&
        bind(handle, f.childElementCount, "xmlChildElementCount") && bind(handle, f.getNoNsProp, "xmlGetNoNsProp") &&
        bind(handle, initParser, "xmlInitParser") && freeVariable && *freeVariable;
    if (!loaded.complete) {
        loaded.problem = std::string(ZELVARS_LIBXML2_SONAME) + " lacks a function the reader needs";
        return loaded;
    }
    f.free = *freeVariable;
    // libxml2 sets itself up on first use, which two threads must not do at
    // once; here it happens once, under the guard of the static below.
    initParser();
    return loaded;
}

const Loaded& loaded() {
    static const Loaded library = load();
    return library;
}

}  // namespace

const XmlLibrary* xmlLibrary() { return loaded().complete ? &loaded().functions : nullptr; }

const char* xmlLibraryProblem() { return loaded().problem.c_str(); }

}  // namespace zv::charfile
