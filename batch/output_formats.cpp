// Reading --format and writing each character's files through the program's
// own writers.
#include "batch/output_formats.hpp"

#include "charfile/character_writer.hpp"
#include "share/json_export.hpp"
#include "share/text_block.hpp"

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

std::string writeFormats(const std::string& stem, const OutputFormats& formats, const std::string& date,
                         const FileWriter& write) {
    if (formats.vcr3) {
        const std::string file = stem + ".vcr3";
        const charfile::FileText text = charfile::characterFileText(date);
        if (!text.ok) return "Could not save \"" + file + "\": " + text.message + ".";
        if (std::string failed = write(file, text.text); !failed.empty()) return failed;
    }
    if (formats.json)
        if (std::string failed = write(stem + ".json", share::characterJson(date)); !failed.empty()) return failed;
    if (formats.txt)
        if (std::string failed = write(stem + ".txt", share::characterTextBlock()); !failed.empty()) return failed;
    return {};
}

}  // namespace zv::batch
