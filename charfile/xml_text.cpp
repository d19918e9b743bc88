// Cleaning text for XML attributes.
#include "charfile/xml_text.hpp"

#include <algorithm>
#include <array>

#include "charfile/file_format.hpp"
#include "core/utf8.hpp"

namespace zv::charfile {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at `i`, or 0 when none starts there.
// `bad` receives how many bytes belong to the broken sequence (at least 1).
std::size_t sequenceLength(std::string_view text, std::size_t i, std::size_t& bad) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const bool inText = i + k < text.size();
        const unsigned char byte = inText ? static_cast<unsigned char>(text[i + k]) : 0;
        const bool ok = inText && (k == 1 ? byte >= low && byte <= high : isUtf8Continuation(byte));
        if (!ok) {
            bad = k;
            return 0;
        }
    }
    return length;
}

char32_t decode(std::string_view text, std::size_t i, std::size_t length) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return cp;
}

bool isDroppedControl(char32_t cp) {
    if (cp == U'\t' || cp == U'\n' || cp == U'\r') return false;
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

std::string cleanXmlText(std::string_view text) {
    // Printable ASCII, tab and line breaks stay as they are: the leading run
    // of them (most often the whole text) is copied in one go.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = true;
        plain['\t'] = plain['\n'] = plain['\r'] = true;
        return plain;
    }();
    std::size_t i = 0;
    while (i < text.size() && kPlain[static_cast<unsigned char>(text[i])]) ++i;
    if (i == text.size()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, i));
    while (i < text.size()) {
        std::size_t bad = 0;
        const std::size_t length = sequenceLength(text, i, bad);
        if (length == 0) {
            out += kReplacement;
            i += bad;
            continue;
        }
        const char32_t cp = decode(text, i, length);
        if (cp == 0xFFFE || cp == 0xFFFF) {
            out += kReplacement;
        } else if (!isDroppedControl(cp)) {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string dropLeadingBytes(const std::string& text, std::size_t count) {
    if (count == 0) return text;
    if (count >= text.size()) return {};
    // Cutting just after a line break keeps the remaining lines whole.
    const std::size_t lineBreak = text.find('\n', count - 1);
    if (lineBreak != std::string::npos) return text.substr(lineBreak + 1);
    std::size_t start = count;
    while (start < text.size() && isUtf8Continuation(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

namespace {

// Whether every line is short enough and there are not too many: then the
// log is kept as it is.
bool withinBoundsAlready(const std::string& log) {
    std::size_t lines = 0;
    for (std::size_t start = 0; start < log.size(); ++lines) {
        if (lines == kMaxLogLines) return false;
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        if (end - start > kMaxLogLineBytes) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string withinLogBounds(std::string log) {
    // Nearly every log: no copy line by line.
    if (withinBoundsAlready(log)) return log;
    // A last line without its line break counts as a line too.
    std::size_t lines = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
    if (!log.empty() && log.back() != '\n') ++lines;
    std::size_t start = 0;
    for (std::size_t drop = lines > kMaxLogLines ? lines - kMaxLogLines : 0; drop > 0; --drop)
        start = log.find('\n', start) + 1;

    std::string kept;
    kept.reserve(log.size() - start);
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        const bool hasBreak = end != std::string::npos;
        if (!hasBreak) end = log.size();
        std::size_t cut = end;
        if (cut - start > kMaxLogLineBytes) {
            cut = start + kMaxLogLineBytes;
            while (cut > start && isUtf8Continuation(static_cast<unsigned char>(log[cut]))) --cut;
        }
        kept.append(log, start, cut - start);
        if (hasBreak) kept += '\n';
        start = end + 1;
    }
    return kept;
}

}  // namespace zv::charfile
