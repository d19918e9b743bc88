// Reading --format and writing each character's files through the program's
// own writers.
#include "batch/output_formats.hpp"

#include "charfile/save_character.hpp"
#include "share/export_files.hpp"

namespace zv::batch {

std::optional<OutputFormats> parseFormats(const std::string& text, std::string& error) {
    OutputFormats formats{false, false, false};
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool* chosen = name == "vcr3" ? &formats.vcr3 : name == "json" ? &formats.json : name == "txt" ? &formats.txt
                                                                                                        : nullptr;
        if (!chosen) {
            error = "--format takes vcr3, json and txt separated by commas, not \"" + text + "\"";
            return std::nullopt;
        }
        if (*chosen) {
            error = "--format names " + name + " twice";
            return std::nullopt;
        }
        *chosen = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return formats;
}

std::string writeFormats(const std::string& stem, const OutputFormats& formats, const std::string& date) {
    if (formats.vcr3) {
        const charfile::Result saved = charfile::saveCharacter(stem + ".vcr3", date);
        if (!saved.ok) return saved.message;
    }
    if (formats.json) {
        const charfile::Result saved = share::exportJsonFile(stem + ".json", date);
        if (!saved.ok) return saved.message;
    }
    if (formats.txt) {
        const charfile::Result saved = share::exportTextFile(stem + ".txt");
        if (!saved.ok) return saved.message;
    }
    return {};
}

}  // namespace zv::batch
