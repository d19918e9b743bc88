// Reading --format and writing each character's files through the program's
// own writers.
#include "batch/output_formats.hpp"

#include "charfile/character_writer.hpp"
#include "charfile/file_format.hpp"
#include "share/json_export.hpp"
#include "share/text_block.hpp"

namespace zv::batch {

// Every flag starts false, so only named formats end up set, and a repeated name finds its flag
// already true. For "json,txt" the comma at 4 gives "json", then the search from 5 finds none and
// "txt" runs to the end. An empty text or a stray comma gives an empty name, which is refused.
Result<OutputFormats> parseFormats(const std::string& text) {
    OutputFormats formats{false, false, false};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool* chosen = name == "vcr3"   ? &formats.vcr3
                       : name == "json" ? &formats.json
                       : name == "txt"  ? &formats.txt
                                        : nullptr;
        if (!chosen) {
            return fail("--format takes vcr3, json and txt separated by commas, not \"" + text + "\"");
        }
        if (*chosen) {
            return fail("--format names " + name + " twice");
        }
        *chosen = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return formats;
}

// Files go out in the order vcr3, json, txt, and a failure returns at once, so the later ones are
// never attempted.
Status writeFormats(store::Session& session, const std::string& stem, const OutputFormats& formats,
                    const std::string& date, const FileWriter& write) {
    if (formats.vcr3) {
        const std::string file = stem + charfile::kExtension;
        const Result<std::string> text = charfile::characterFileText(session, date);
        // Building the character file's text can fail here; its error gets the file name added,
        // while a failed write passes on its own message.
        if (!text) return fail("Could not save \"" + file + "\": " + text.error() + ".");
        if (Status written = write(file, text.value()); !written) return written;
    }
    if (formats.json)
        if (Status written = write(stem + ".json", share::characterJson(session, date)); !written) return written;
    if (formats.txt)
        if (Status written = write(stem + ".txt", share::characterTextBlock(session)); !written) return written;
    return success();
}

}  // namespace zv::batch
