// Writing and reading the resume record. Every value is named, so a record
// written by this version reads back exactly, and anything else is refused.
#include "wizard/resume_record.hpp"

#include <charconv>
#include <map>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "charfile/file_format.hpp"

namespace zv::wizard {

namespace {

constexpr const char* kFormat = "1";

// The optional line of a character whose dice are rolled at the table.
constexpr const char* kDiceKey = "dice";
constexpr const char* kDiceAtTable = "table";

const char* const kHeaderKeys[12] = {"header.Name", "header.Nobility", "header.Str",  "header.Dex",
                                     "header.End",  "header.Int",      "header.Edu",  "header.Soc",
                                     "header.Age",  "header.Office",   "header.Rank", "header.Term"};

// Calls `f(key, value)` for every value of the record, the same way for
// writing and reading.
template <typename Record, typename F>
void visit(Record& r, F&& f) {
    auto& s = r.state;
    f("page", s.page);
    f("collegePlacardVisible", s.collegePlacardVisible);
    f("finalPlacardVisible", s.finalPlacardVisible);
    f("college", s.college);
    f("collegeContinueEnabled", s.collegeContinueEnabled);
    f("officeHonors", s.officeHonors);
    f("officeHonorsContinueEnabled", s.officeHonorsContinueEnabled);
    f("dutyDMChecked", s.dutyDMChecked);
    f("transferChecked", s.transferChecked);
    f("officeReassignChecked", s.officeReassignChecked);
    f("officeConfirmChecked", s.officeConfirmChecked);
    f("officeConfirmCaption", s.officeConfirmCaption);
    f("skill", s.skill);
    f("skillContinueEnabled", s.skillContinueEnabled);
    f("skillHeading", s.skillHeading);
    f("officeSkillColumn", s.officeSkillColumn);
    f("officeSkillCondition", s.officeSkillCondition);
    f("reenlist", s.reenlist);
    f("reenlistContinueEnabled", s.reenlistContinueEnabled);
    f("muster", s.muster);
    f("musterContinueEnabled", s.musterContinueEnabled);
    f("totalRolls", s.totalRolls);
    f("cashRolls", s.cashRolls);
    f("musterTotalText", s.musterTotalText);
    f("musterCashText", s.musterCashText);
    f("term.dutyAssignment", s.term.dutyAssignment);
    f("term.skillSelection", s.term.skillSelection);
    f("term.newOffice", s.term.newOffice);
    f("term.transfer", s.term.transfer);
    f("term.promoted", s.term.promoted);
    f("term.promotionSkill", s.term.promotionSkill);
    f("term.firstTerm", s.term.firstTerm);
    f("files.creation", s.files.creation);
    f("files.modification", s.files.modification);
    for (size_t i = 0; i < r.header.size(); ++i) f(std::string_view(kHeaderKeys[i]), r.header[i]);
    f("sex", r.sex);
    f("homeTechLevel", r.homeTechLevel);
    f("log", r.log);
    f("rosterStamp", r.rosterStamp);
    f("rosterFile", r.rosterFile);
}

// Appends `text` to `out` with backslashes, line feeds and carriage returns
// escaped; runs without any are copied whole.
void appendEscaped(std::string& out, std::string_view text) {
    // The log, the longest value and written with every change, has line
    // feeds and seldom anything else to escape: its lines are found with a
    // search for the next line feed rather than a look at every character.
    if (text.find('\\') == std::string_view::npos && text.find('\r') == std::string_view::npos) {
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
            out.append(text, start, end - start);
            out.append("\\n", 2);
            start = end + 1;
        }
        out.append(text, start, text.size() - start);
        return;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' && c != '\n' && c != '\r') continue;
        out.append(text, start, i - start);
        out += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : "\\r";
        start = i + 1;
    }
    out.append(text, start, text.size() - start);
}

std::optional<std::string> unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 'n')
            out += '\n';
        else if (text[i] == 'r')
            out += '\r';
        else
            return std::nullopt;
    }
    return out;
}

std::optional<int> toInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Writing: each kind of value as text, into one string.
struct Writer {
    std::string out;
    void put(std::string_view key, std::string_view value) {
        out += key;
        out += '=';
        appendEscaped(out, value);
        out += '\n';
    }
    void operator()(std::string_view key, const std::string& v) { put(key, v); }
    void operator()(std::string_view key, bool v) { put(key, v ? "1" : "0"); }
    void operator()(std::string_view key, int v) { put(key, std::to_string(v)); }
    void operator()(std::string_view key, Page v) { put(key, std::to_string(pageIndex(v))); }
    void operator()(std::string_view key, Sex v) { put(key, std::to_string(static_cast<int>(v))); }
    void operator()(std::string_view key, const ChoiceSet& v) {
        std::string value = std::to_string(v.selected) + " ";
        for (bool e : v.enabled) value += e ? '1' : '0';
        put(key, value);
    }
};

// Reading: each value must be present once and of its kind.
struct Reader {
    std::map<std::string, std::string, std::less<>> values;
    bool ok = true;

    const std::string* take(std::string_view key) {
        auto it = values.find(key);
        if (it == values.end()) {
            ok = false;
            return nullptr;
        }
        return &it->second;
    }
    void operator()(std::string_view key, std::string& v) {
        if (const auto* text = take(key)) v = *text;
    }
    void operator()(std::string_view key, bool& v) {
        const auto* text = take(key);
        if (!text) return;
        if (*text == "1")
            v = true;
        else if (*text == "0")
            v = false;
        else
            ok = false;
    }
    void operator()(std::string_view key, int& v) {
        const auto* text = take(key);
        if (!text) return;
        if (auto value = toInt(*text))
            v = *value;
        else
            ok = false;
    }
    void operator()(std::string_view key, Page& v) {
        int index = -1;
        (*this)(key, index);
        if (index < 0 || index >= kPageCount)
            ok = false;
        else
            v = static_cast<Page>(index);
    }
    void operator()(std::string_view key, Sex& v) {
        int index = -1;
        (*this)(key, index);
        if (index < 0 || index > 2)
            ok = false;
        else
            v = static_cast<Sex>(index);
    }
    // A set keeps its number of buttons: the record must have the same.
    void operator()(std::string_view key, ChoiceSet& v) {
        const auto* text = take(key);
        if (!text) return;
        const size_t space = text->find(' ');
        const auto selected = space == std::string::npos ? std::nullopt : toInt(text->substr(0, space));
        const std::string enabled = space == std::string::npos ? std::string() : text->substr(space + 1);
        if (!selected || enabled.size() != v.enabled.size() || *selected < -1 ||
            *selected >= static_cast<int>(v.enabled.size())) {
            ok = false;
            return;
        }
        for (size_t i = 0; i < enabled.size(); ++i) {
            if (enabled[i] != '0' && enabled[i] != '1') ok = false;
            v.enabled[i] = enabled[i] == '1';
        }
        v.selected = *selected;
    }
};

// The most benefit rolls a career can earn (a term's worth each, and a few
// for rank), with room to spare; the counters of a record beyond it are not
// a career's.
constexpr int kMaxBenefitRolls = 100;
constexpr int kMaxCashRolls = 3;

// A record held to what a character file may hold: a log of at most
// kMaxLogLines lines of at most kMaxLogLineBytes bytes, and no other text
// longer than one such line. Checked on the text before it is parsed, so a
// hostile record costs no more than reading it.
bool withinBounds(const std::string& text) {
    using charfile::kMaxLogLineBytes;
    using charfile::kMaxLogLines;
    // Every value's own line, escaped (at most two bytes a character), and
    // the log's lines counted on top.
    const std::size_t most = (kMaxLogLines + 200) * (2 * kMaxLogLineBytes + 64);
    return text.size() <= most;
}

bool logWithinBounds(const std::string& log) {
    std::size_t lines = 0, start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        if (end - start > charfile::kMaxLogLineBytes || ++lines > charfile::kMaxLogLines) return false;
        start = end + 1;
    }
    return true;
}

bool textsWithinBounds(const ResumeRecord& record) {
    bool ok = true;
    visit(record, [&ok](std::string_view key, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
            if (key != "log" && value.size() > charfile::kMaxLogLineBytes) ok = false;
    });
    return ok && logWithinBounds(record.log);
}

// "Term 2 Assignment 3": the lines the log shows in bold.
bool isTermLine(const std::string& line) {
    std::istringstream in(line);
    std::string term, assignment, rest;
    int t = 0, a = 0;
    return static_cast<bool>(in >> term >> t >> assignment >> a) && term == "Term" && assignment == "Assignment" &&
           !(in >> rest) && line == "Term " + std::to_string(t) + " Assignment " + std::to_string(a);
}

}  // namespace

ResumeRecord captureResume(const Wizard& wizard) {
    ResumeRecord record;
    record.state = wizard.state();
    const Ports& p = wizard.session().ports();
    for (size_t i = 0; i < record.header.size(); ++i) record.header[i] = p.header->text(static_cast<HeaderField>(i));
    record.sex = p.header->sex();
    record.homeTechLevel = p.header->homeTechLevel();
    record.log = p.log->text();
    return record;
}

std::string encodeResume(const ResumeRecord& record) {
    Writer writer;
    writer.out.reserve(record.log.size() + record.log.size() / 8 + 2048);
    writer.put("format", kFormat);
    visit(record, writer);
    // Only for a character rolled at the table, so the records of others
    // read as they always did; a record without it is one of another.
    if (record.state.dice.atTable) writer.put(kDiceKey, kDiceAtTable);
    return std::move(writer.out);
}

std::optional<ResumeRecord> decodeResume(const std::string& text) {
    if (!withinBounds(text)) return std::nullopt;
    Reader reader;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        auto value = unescape(line.substr(equals + 1));
        if (!value || !reader.values.emplace(line.substr(0, equals), *value).second) return std::nullopt;
    }
    const auto format = reader.values.find("format");
    if (format == reader.values.end() || format->second != kFormat) return std::nullopt;
    reader.values.erase(format);
    ResumeRecord record;
    if (const auto dice = reader.values.find(kDiceKey); dice != reader.values.end()) {
        if (dice->second != kDiceAtTable) return std::nullopt;
        record.state.dice.atTable = true;
        reader.values.erase(dice);
    }
    const size_t expected = reader.values.size();
    size_t seen = 0;
    visit(record, [&](std::string_view key, auto& value) {
        ++seen;
        reader(key, value);
    });
    if (!reader.ok || seen != expected) return std::nullopt;
    if (record.homeTechLevel != kNoHomeTechLevel && !isHomeTechLevel(record.homeTechLevel)) return std::nullopt;
    if (!textsWithinBounds(record)) return std::nullopt;
    const WizardState& s = record.state;
    if (s.totalRolls < 0 || s.totalRolls > kMaxBenefitRolls || s.cashRolls < 0 || s.cashRolls > kMaxCashRolls)
        return std::nullopt;
    return record;
}

void applyResume(const ResumeRecord& record, Wizard& wizard) {
    const Ports& p = wizard.session().ports();
    for (size_t i = 0; i < record.header.size(); ++i) p.header->setText(static_cast<HeaderField>(i), record.header[i]);
    p.header->setHomeTechLevel(record.homeTechLevel);
    // Line by line, so the term lines are bold again as they were written.
    p.log->clear();
    std::istringstream lines(record.log);
    std::string line;
    while (std::getline(lines, line)) {
        p.log->append(line);
        if (isTermLine(line)) p.log->boldLastLine();
    }
    wizard.restoreState(record.state);
}

}  // namespace zv::wizard
