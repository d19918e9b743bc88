// Runs the JSON Schema checker (scripts/check-json-schema.py, python3-jsonschema)
// over files the tests wrote, against docs/character.schema.json.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zv::test {

struct SchemaCheck {
    int status = -1;     // 0 when every file is valid
    std::string output;  // the checker's complaints
};

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline SchemaCheck checkAgainstSchema(const std::vector<std::filesystem::path>& files) {
    std::string command = "python3 " + shellQuoted(ZELVARS_SCHEMA_CHECK) + " " + shellQuoted(ZELVARS_CHARACTER_SCHEMA);
    for (const auto& file : files) command += " " + shellQuoted(file.string());
    command += " 2>&1";
    SchemaCheck check;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return check;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) check.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    check.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return check;
}

}  // namespace zv::test
