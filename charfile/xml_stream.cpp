// The character file's XML, written in one pass without a document tree.
#include "charfile/xml_stream.hpp"

#include <array>
#include <cstdint>

namespace zv::charfile {

namespace {

// Writes the code's hex digits lowest first into the buffer, then appends them in reverse, e.g.
// 0xE9 gives "&#xE9;". Eight digits hold any 32-bit value, and the do-while writes "0" for a zero
// code.
void appendHexReference(std::string& out, std::uint32_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kDigits[code & 0xF];
        code >>= 4;
    } while (code != 0);
    out += "&#x";
    while (n > 0) out += digits[--n];
    out += ';';
}

// Decodes the UTF-8 sequence at `i` and moves past it. The texts written are
// cleaned to valid UTF-8 before; a broken byte still becomes U+FFFD rather
// than a reference to half a character.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // A byte from 0x80 to 0xBF cannot start a sequence and gets length 0, as does a sequence
    // running past the end; either way only that one byte is consumed, as U+FFFD.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 this gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    std::uint32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so each following byte is decoded again on its own.
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return code;
}

}  // namespace

void appendEscapedAttribute(std::string& out, std::string_view value) {
    // Characters written as they are go in runs, one append a run.
    static constexpr auto kAsItIs = [] {
        std::array<bool, 256> asItIs{};
        for (std::size_t c = 0; c < 0x80; ++c) asItIs[c] = true;
        for (const char c : {'<', '>', '&', '"', '\n', '\r', '\t'}) asItIs[static_cast<unsigned char>(c)] = false;
        return asItIs;
    }();
    std::size_t i = 0;
    while (i < value.size()) {
        std::size_t run = i;
        while (run < value.size() && kAsItIs[static_cast<unsigned char>(value[run])]) ++run;
        out.append(value.substr(i, run - i));
        i = run;
        if (i == value.size()) break;
        const char c = value[i];
        // nextCodePoint moves `i` past the whole sequence itself, so the shared ++i below is
        // skipped.
        if (static_cast<unsigned char>(c) >= 0x80) {
            appendHexReference(out, nextCodePoint(value, i));
            continue;
        }
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += "&#9;"; break;
            default: out += c;
        }
        ++i;
    }
}

XmlStream::XmlStream() {
    out_.reserve(4096);
    out_ += "<?xml version=\"1.0\"?>\n";
}

// Two spaces per element still open; open() indents before pushing its name and close() after
// popping it, so an end tag lines up with its start tag.
void XmlStream::indent() { out_.append(2 * open_.size(), ' '); }

void XmlStream::endStartTag() {
    if (!startTagOpen_) return;
    out_ += ">\n";
    startTagOpen_ = false;
}

void XmlStream::open(std::string_view name) {
    // The parent's start tag has to get its ">" before this child's line starts.
    endStartTag();
    indent();
    out_ += '<';
    out_ += name;
    open_.push_back(name);
    startTagOpen_ = true;
}

// Appends straight after the pending start tag, so it is valid only while startTagOpen_ is set,
// before any child is opened.
void XmlStream::attribute(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    appendEscapedAttribute(out_, value);
    out_ += '"';
}

void XmlStream::close() {
    // Needs an element still open; the name is a view, so its text must outlive the element.
    const std::string_view name = open_.back();
    open_.pop_back();
    // The start tag is still unfinished only when no child was written, so empty("x") one level
    // deep gives "  <x/>".
    if (startTagOpen_) {
        out_ += "/>\n";
        startTagOpen_ = false;
    } else {
        indent();
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
}

}  // namespace zv::charfile
