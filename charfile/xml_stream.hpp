// Writes an XML document of elements and attributes straight into a string,
// in the layout the character file has always had: an XML declaration
// without an encoding, each element on its own line indented two spaces a
// level, an element without children closed as <name/>, and attribute values
// escaped so they read back exactly: < > & " as entities, tab, line feed and
// carriage return as character references (a parser would fold them to
// spaces otherwise), and every character beyond ASCII as a hexadecimal
// character reference, so the file is ASCII whatever it holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zv::charfile {

class XmlStream {
public:
    XmlStream();

    // Starts an element inside the one open (or the document's root). The
    // name is kept until the element is closed: pass a literal.
    void open(std::string_view name);
    // An attribute of the element just opened, before any child of it.
    void attribute(std::string_view name, std::string_view value);
    // Ends the element opened last.
    void close();
    // An element with no attributes and no children.
    void empty(std::string_view name) {
        open(name);
        close();
    }

    // The document; every element must be closed.
    const std::string& text() const { return out_; }

private:
    void endStartTag();
    void indent();

    std::string out_;
    std::vector<std::string_view> open_;  // names of the elements not yet closed
    bool startTagOpen_ = false;           // "<name attr=..." written, its ">" not yet
};

// `value` as it stands between the quotes of an attribute.
void appendEscapedAttribute(std::string& out, std::string_view value);

}  // namespace zv::charfile
