// The reader treats every file as untrusted: it reads a bounded number of
// bytes itself, parses them from memory with no network and no entity or DTD
// loading, and refuses any document type declaration before its entities can
// be expanded.
#include "charfile/character_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <tuple>

#include "charfile/file_format.hpp"
#include "charfile/xml_handles.hpp"
#include "charfile/xml_library.hpp"
#include "store/unique_fd.hpp"

namespace zv::charfile {

namespace {
const std::string kTooLarge = std::string("it is larger than ") + kMaxFileSizeText + ", too large for a character file";
}  // namespace

namespace {

// Called only once parseCharacterFile has found the library loaded.
const XmlLibrary& xml() { return *xmlLibrary(); }

std::string cannotOpen(const std::string& path, const std::string& reason) {
    return "Could not open \"" + path + "\": " + reason + ".";
}

// Bytes of the file, or the reason it cannot be read.
Result<std::string> readBounded(const std::string& path) {
    // Non-blocking, so that a pipe without a writer cannot hang the open.
    const store::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) return fail(kTooLarge);
    // One byte more than allowed tells a file that grew since fstat.
    std::string data(kMaxFileBytes + 1, '\0');
    std::size_t filled = 0;
    while (filled < data.size()) {
        const ssize_t n = ::read(fd.get(), data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > kMaxFileBytes) return fail(kTooLarge);
    data.resize(filled);
    return data;
}

// Set when the parser meets a document type declaration; the parse is stopped
// there, before any entity of its internal subset is declared.
struct ParseWatch {
    bool doctype = false;
};

void onDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxt*>(context);
    static_cast<ParseWatch*>(ctxt->_private)->doctype = true;
    xml().stopParser(ctxt);
}

std::string parserDetail(const xmlParserCtxt* ctxt) {
    const xmlError& error = ctxt->lastError;
    if (!error.message) return {};
    std::string message = error.message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return " (line " + std::to_string(error.line) + ": " + message + ")";
}

std::string attribute(xmlNode* node, const char* name) {
    XmlText value(xml().getNoNsProp(node, xmlText(name)));
    return value ? std::string(reinterpret_cast<const char*>(value.get())) : std::string();
}

// The element children of `node` (other nodes carry nothing the file needs).
std::vector<xmlNode*> elements(xmlNode* node) {
    std::vector<xmlNode*> result;
    for (xmlNode* child = xml().firstElementChild(node); child; child = xml().nextElementSibling(child))
        result.push_back(child);
    return result;
}

// The entries of a list element, or the reason they are refused.
Status readEntries(xmlNode* list, const char* numberAttribute, const char* what, std::vector<FileEntry>& entries) {
    if (xml().childElementCount(list) > kMaxListEntries)
        return fail("it lists more than " + std::to_string(kMaxListEntries) + " " + what);
    for (xmlNode* entry : elements(list))
        entries.push_back({attribute(entry, "name"), attribute(entry, numberAttribute)});
    return success();
}

// The creation log, refused for too many lines or for a line too long (a last line without its line break counts too).
Status checkLog(std::string_view log) {
    std::size_t lines = 0;
    for (std::size_t start = 0; start < log.size(); ++lines) {
        std::size_t end = log.find('\n', start);
        if (end == std::string_view::npos) end = log.size();
        if (end - start > kMaxLogLineBytes)
            return fail("its creation log has a line longer than " + std::to_string(kMaxLogLineBytes) + " bytes");
        if (lines == kMaxLogLines)
            return fail("its creation log has more than " + std::to_string(kMaxLogLines) + " lines");
        start = end + 1;
    }
    return success();
}

}  // namespace

Result<CharacterFile> readCharacterFile(const std::string& path) {
    const Result<std::string> bytes = readBounded(path);
    if (!bytes) return fail(cannotOpen(path, bytes.error()));
    return parseCharacterFile(bytes.value(), path);
}

Result<CharacterFile> parseCharacterFile(std::string_view bytes, const std::string& path) {
    if (bytes.size() > kMaxFileBytes) return fail(cannotOpen(path, kTooLarge));
    if (bytes.empty()) return fail(cannotOpen(path, "the file is empty"));

    if (!xmlLibrary())
        return fail(cannotOpen(path, std::string("libxml2, the library that reads character files, could not be "
                                                 "loaded (") +
                                         xmlLibraryProblem() + "); installing Zelvars again installs it"));
    XmlParser ctxt(xml().newParserCtxt());
    if (!ctxt) return fail(cannotOpen(path, "out of memory"));
    ParseWatch watch;
    ctxt->_private = &watch;
    ctxt->sax->internalSubset = onDoctype;
    // No entity substitution, no DTD loading or validation, no size lifts, no
    // XInclude: only what a plain document needs.
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    XmlDoc doc(
        xml().ctxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options));

    if (watch.doctype || (doc && (doc->intSubset || doc->extSubset)))
        return fail(cannotOpen(path, "it has a document type declaration (<!DOCTYPE>), which no character file has"));
    // A parser stopped by an error can still hand back a partial document.
    if (!doc || !ctxt->wellFormed || !ctxt->nsWellFormed || ctxt->errNo != XML_ERR_OK)
        return fail(cannotOpen(path, "it is not a well-formed XML document" + parserDetail(ctxt.get())));

    xmlNode* root = xml().docGetRootElement(doc.get());
    if (!root) return fail(cannotOpen(path, "it has no root element"));
    xmlNode* info = xml().firstElementChild(root);
    if (!info) return fail(cannotOpen(path, "it holds no file information and no character"));

    CharacterFile file;
    const std::string schema = attribute(info, "schema");
    if (schema != kSchema) return fail("Expected document type: 1, got type: " + schema);
    file.creationDate = attribute(info, "creation_date");
    file.modificationDate = attribute(info, "modification_date");

    xmlNode* character = xml().lastElementChild(root);
    const std::vector<xmlNode*> parts = elements(character);
    if (parts.size() < 5)
        return fail(cannotOpen(path, "its character lacks some of worlds, career, skills, possessions and log"));
    xmlNode* homeWorld = xml().firstElementChild(parts[0]);
    if (!homeWorld) return fail(cannotOpen(path, "it has no home world"));
    xmlNode* service = xml().firstElementChild(parts[1]);
    if (!service) return fail(cannotOpen(path, "it has no service in the career"));
    xmlNode* assignments = xml().firstElementChild(service);
    if (!assignments) return fail(cannotOpen(path, "its service has no special assignments element"));

    file.name = attribute(character, "name");
    file.nobleTitle = attribute(character, "noble_title");
    const char* digitNames[6] = {"str", "dex", "end", "int", "edu", "soc"};
    for (int i = 0; i < 6; ++i) file.digits[i] = attribute(character, digitNames[i]);
    file.age = attribute(character, "age");
    file.collegeGrad = attribute(character, "college_grad");
    file.collegeHonors = attribute(character, "college_honors");
    file.cash = attribute(character, "cash");
    file.homeUWP = attribute(homeWorld, "UWP");
    file.branch = attribute(service, "branch");
    file.terms = attribute(service, "terms");
    file.officer = attribute(service, "officer");
    file.rank = attribute(service, "rank");
    file.rankNumber = attribute(service, "rank_number");
    for (auto [list, number, what, entries] :
         {std::tuple{assignments, "number", "special assignments", &file.assignments},
          std::tuple{parts[2], "level", "skills", &file.skills},
          std::tuple{parts[3], "number", "possessions", &file.possessions}}) {
        if (const Status read = readEntries(list, number, what, *entries); !read)
            return fail(cannotOpen(path, read.error()));
    }
    file.logText = attribute(parts[4], "text");
    file.diceAtTable = attribute(parts[4], kDiceAtTableAttribute);
    if (const Status log = checkLog(file.logText); !log) return fail(cannotOpen(path, log.error()));
    return file;
}

int fuzzReadBytes(const std::uint8_t* data, std::size_t size) {
    (void)parseCharacterFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    return 0;
}

}  // namespace zv::charfile
