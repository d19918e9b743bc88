// Broken and hostile character files: each is refused with a message before
// anything of the current character is touched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "charfile/character_reader.hpp"
#include "charfile/file_format.hpp"
#include "charfile/open_character.hpp"
#include "tests/core/charfile_test_helpers.hpp"
#include "tests/support/core_fixture.hpp"

using namespace zv::test::charfile;
namespace fs = std::filesystem;
using zv::charfile::kMaxFileBytes;

// Adds nothing to CoreFixture; the cases below use its folder and session.
class CharfileHostile : public zv::test::CoreFixture {};

namespace {

// Drops the first line, the XML declaration that FileParts writes, so a DOCTYPE can sit between a
// new declaration and the root. With no line break, find gives npos and npos + 1 wraps to 0, so
// the whole text comes back.
std::string withoutDeclaration(const std::string& text) { return text.substr(text.find('\n') + 1); }

// Erases from the first from through the first to after it, both included; cut(text,
// "<creation_log", "/>") removes the whole self-closing element. Both strings must occur in the
// text.
std::string cut(std::string text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    const auto end = text.find(to, start);
    return text.erase(start, end + to.size() - start);
}

// The text with the content of the first element of that name taken out.
std::string emptied(std::string text, const std::string& name) {
    // open is the byte after the '>' of the opening tag, so both tags stay and only what lies
    // between them goes, leaving for example "<worlds></worlds>".
    const auto open = text.find('>', text.find("<" + name)) + 1;
    return text.erase(open, text.find("</" + name + ">", open) - open);
}

// Ten levels of ten references each: 10^10 characters once expanded.
std::string billionLaughs() {
    // l0 is 10 characters and each level is ten references to the one below, so l1 expands to 100
    // characters and l2 to 1,000. The name attribute refers to l10 four times.
    std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE character_file [\n<!ENTITY l0 \"laughlaugh\">\n";
    for (int level = 1; level <= 10; ++level) {
        doctype += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) doctype += "&l" + std::to_string(level - 1) + ";";
        doctype += "\">\n";
    }
    FileParts parts;
    parts.character = R"(name="&l10;&l10;&l10;&l10;")";
    // FileParts' own declaration line is dropped, so the DOCTYPE sits after the new declaration
    // and before the root.
    return doctype + "]>\n" + withoutDeclaration(parts.text());
}

// One entity of 10,000 characters referenced 4,000 times in one attribute: a
// file of 30 KB that asks for a 40 MB value.
std::string flatExpansion() {
    FileParts parts;
    parts.character = "name=\"";
    for (int i = 0; i < 4000; ++i) parts.character += "&e;";
    parts.character += "\"";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE character_file [\n<!ENTITY e \"" + std::string(10000, 'x') +
           "\">\n]>\n" + withoutDeclaration(parts.text());
}

// One hostile input: make builds it in the given folder, and message is text that the reader's
// error must contain.
struct Hostile {
    const char* label;
    std::function<fs::path(const fs::path& folder)> make;  // creates the file, returns its path
    const char* message;                                   // a part of the expected message
};

// Turns a byte generator into a maker that writes hostile.vcr3. The bytes are built only when the
// case runs, so the large inputs are made one at a time.
std::function<fs::path(const fs::path&)> file(std::function<std::string()> bytes) {
    return [bytes](const fs::path& folder) {
        const fs::path path = folder / "hostile.vcr3";
        writeBytes(path, bytes());
        return path;
    };
}

// Renders a default FileParts after applying one change to it.
std::string parts(std::function<void(FileParts&)> change) {
    FileParts p;
    change(p);
    return p.text();
}

}  // namespace

// Each input is first read on its own and then opened through DoOpen. Both must fail with the same
// message within five seconds, without calling the reset callback and without changing the loaded
// sample character.
TEST_F(CharfileHostile, EachIsRefusedWithAMessageAndNothingChanges) {
    const Hostile cases[] = {
        {"truncated", file([] {
             // The golden file cut in half.
             const std::string t = readBytes(goldenPath());
             return t.substr(0, t.size() / 2);
         }),
         "not a well-formed XML document"},
        {"not XML", file([] { return std::string("Name: Ada Quill\nStr 7\n"); }), "not a well-formed XML document"},
        {"empty", file([] { return std::string(); }), "empty"},
        {"compressed bytes", file([] { return std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10); }),
         "not a well-formed XML document"},
        {"wrong schema", file([] { return parts([](FileParts& p) { p.fileInfo = R"(schema="2")"; }); }),
         "Expected document type: 1, got type: 2"},
        {"no schema", file([] { return parts([](FileParts& p) { p.fileInfo = ""; }); }),
         "Expected document type: 1, got type: "},
        {"empty root", file([] { return std::string("<?xml version=\"1.0\"?><character_file/>"); }),
         "no file information"},
        {"character without its log", file([] { return cut(FileParts().text(), "<creation_log", "/>"); }),
         "lacks some of"},
        {"no home world", file([] { return emptied(FileParts().text(), "worlds"); }), "home world"},
        {"no service", file([] { return emptied(FileParts().text(), "career"); }), "no service"},
        {"no assignments element", file([] { return emptied(FileParts().text(), "service"); }),
         "no special assignments element"},
        {"too many skills", file([] {
             return parts([](FileParts& p) {
                 // <= yields kMaxListEntries + 1 skills, one over the bound.
                 for (std::size_t i = 0; i <= zv::charfile::kMaxListEntries; ++i)
                     p.skills += "<skill name=\"S" + std::to_string(i) + "\" level=\"1\"/>";
             });
         }),
         "more than 1000 skills"},
        {"a log line over the bound", file([] {
             return parts([](FileParts& p) {
                 // &#10; is a line feed inside the attribute, so the log holds a short line and
                 // then one line a byte over kMaxLogLineBytes.
                 p.log = "text=\"Age=18&#10;" + std::string(zv::charfile::kMaxLogLineBytes + 1, 'x') + "&#10;\"";
             });
         }),
         "its creation log has a line longer than 4096 bytes"},
        {"a last log line over the bound, without its line break", file([] {
             return parts(
                 [](FileParts& p) { p.log = "text=\"" + std::string(zv::charfile::kMaxLogLineBytes + 1, 'x') + "\""; });
         }),
         "a line longer than 4096 bytes"},
        {"a 2 MiB log of one line",
         file([] { return parts([](FileParts& p) { p.log = "text=\"" + std::string(2u << 20, 'x') + "\""; }); }),
         "a line longer than 4096 bytes"},
        {"a log one line over the bound", file([] {
             return parts([](FileParts& p) {
                 p.log = "text=\"";
                 // kMaxLogLines + 1 lines of "x", one over the bound.
                 for (std::size_t i = 0; i <= zv::charfile::kMaxLogLines; ++i) p.log += "x&#10;";
                 p.log += "\"";
             });
         }),
         "its creation log has more than 100000 lines"},
        {"a log of a million empty lines", file([] {
             return parts([](FileParts& p) {
                 p.log = "text=\"";
                 // At five bytes per line the file stays near 5 MB, under the file bound, so only
                 // the line count can refuse it.
                 for (int i = 0; i < 1'000'000; ++i) p.log += "&#10;";
                 p.log += "\"";
             });
         }),
         "more than 100000 lines"},
        {"nested entity expansion", file(billionLaughs), "document type declaration"},
        {"flat entity expansion", file(flatExpansion), "document type declaration"},
        {"external entity", file([] {
             return "<?xml version=\"1.0\"?>\n<!DOCTYPE character_file [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n" +
                    withoutDeclaration(parts([](FileParts& p) { p.log = R"(text="&x;")"; }));
         }),
         "document type declaration"},
        {"external document type", file([] {
             return "<?xml version=\"1.0\"?>\n<!DOCTYPE character_file SYSTEM \"http://127.0.0.1:9/c.dtd\">\n" +
                    withoutDeclaration(FileParts().text());
         }),
         "document type declaration"},
        {"bare document type",
         file([] { return "<!DOCTYPE character_file>\n" + withoutDeclaration(FileParts().text()); }),
         "document type declaration"},
        {"undeclared entity", file([] { return parts([](FileParts& p) { p.character = R"(name="&x;")"; }); }),
         "not a well-formed XML document"},
        {"control character reference",
         file([] { return parts([](FileParts& p) { p.character = R"(name="&#1;")"; }); }),
         "not a well-formed XML document"},
        {"invalid UTF-8", file([] { return parts([](FileParts& p) { p.character = "name=\"\xFF\""; }); }),
         "not a well-formed XML document"},
        {"undeclared prefix", file([] { return parts([](FileParts& p) { p.root = "z:character_file"; }); }),
         "not a well-formed XML document"},
        {"content after the root", file([] { return FileParts().text() + "<character_file/>"; }),
         "not a well-formed XML document"},
        {"one byte over the bound", file([] { return std::string(kMaxFileBytes + 1, ' '); }), "larger than 8 MiB"},
        {"50 MiB", file([] { return FileParts().text() + std::string(50u << 20, ' '); }), "larger than 8 MiB"},
        {"a folder",
         [](const fs::path& folder) {
             // A folder named like a character file.
             fs::create_directory(folder / "folder.vcr3");
             return folder / "folder.vcr3";
         },
         "it is a folder"},
        {"no such file", [](const fs::path& folder) { return folder / "missing.vcr3"; }, "No such file"},
        {"a pipe",
         [](const fs::path& folder) {
             // mkfifo makes a named pipe, a path that exists but is not a regular file.
             mkfifo((folder / "pipe.vcr3").c_str(), 0600);
             return folder / "pipe.vcr3";
         },
         "not a regular file"},
    };

    makeSampleCharacter(session);
    FileModule::Dates(session).creation = "5/5/25";
    const Snapshot before = snapshot(session);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path path = c.make(folder);
        // Each read is timed so that an input refused only after long work still fails the case.
        const auto start = std::chrono::steady_clock::now();
        const auto read = zv::charfile::readCharacterFile(path.string());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error();
        // Messages about the document type are compared whole and carry no path; every other
        // message must name the file.
        if (read.error().rfind("Expected document type", 0) == 0) {
            EXPECT_EQ(read.error(), c.message);
        } else {
            EXPECT_NE(read.error().find(path.string()), std::string::npos) << read.error();
        }

        bool reset = false;
        // reset stays false unless DoOpen reaches its reset step; the error must match the one
        // from the plain read.
        const auto opened = FileModule::DoOpen(session, path.string(), [&] { reset = true; });
        EXPECT_FALSE(opened.ok());
        EXPECT_EQ(opened.error(), read.error());
        EXPECT_FALSE(reset);
        EXPECT_EQ(snapshot(session), before);
        // Clears the name for the next case that reuses it; fs::remove deletes an empty folder
        // too, and returns false without throwing for a missing path.
        fs::remove(path);
    }
    EXPECT_TRUE(failures().empty());
}

// Trailing line breaks after the root pad the file to exactly kMaxFileBytes, and it must still
// read, giving FileParts' default name.
TEST_F(CharfileHostile, AFileOfExactlyTheBoundStillOpens) {
    std::string text = FileParts().text();
    text += std::string(kMaxFileBytes - text.size(), '\n');
    const auto path = folder / "full.vcr3";
    writeBytes(path, text);
    const auto read = zv::charfile::readCharacterFile(path.string());
    EXPECT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().name, "Bo");
}

// Logs exactly at the line-length and line-count bounds must read back unchanged.
TEST_F(CharfileHostile, ALogAtItsBoundsStillOpensWhole) {
    using zv::charfile::kMaxLogLineBytes;
    using zv::charfile::kMaxLogLines;
    const std::string longLine(kMaxLogLineBytes, 'x');
    struct Case {
        const char* label;
        std::string log;
    };
    std::string manyLines;
    for (std::size_t i = 0; i < kMaxLogLines; ++i) manyLines += "Age=18\n";
    const Case cases[] = {
        {"the longest line", "Age=18\n" + longLine + "\n"},
        {"the longest line last, without its line break", "Age=18\n" + longLine},
        {"the most lines", manyLines},
        {"the most lines, the last without its line break", manyLines.substr(0, manyLines.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string escaped;
        // Each line feed goes in as &#10; because XML turns a literal line feed in an attribute
        // value into a space.
        for (char ch : c.log) escaped += ch == '\n' ? std::string("&#10;") : std::string(1, ch);
        FileParts p;
        p.log = "text=\"" + escaped + "\"";
        // parseCharacterFile takes the text directly, with a file name, so no file is written
        // here.
        const auto read = zv::charfile::parseCharacterFile(p.text(), "bounds.vcr3");
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(read.value().logText, c.log);
    }
}

// fuzzReadBytes returns 0 for any bytes, including an empty buffer, a null pointer with size 0,
// bare NULs and the nested expansion.
TEST_F(CharfileHostile, FuzzEntryTakesAnyBytes) {
    const std::string inputs[] = {"", "<", "<a/>", FileParts().text(), billionLaughs(), std::string(3, '\0')};
    for (const auto& bytes : inputs)
        EXPECT_EQ(zv::charfile::fuzzReadBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    EXPECT_EQ(zv::charfile::fuzzReadBytes(nullptr, 0), 0);
}
