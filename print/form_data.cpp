// The record form's texts, from the character as it stands and its file's date.
#include "print/form_data.hpp"

#include "charfile/file_dates.hpp"
#include "print/form_values.hpp"
#include "store/character_value.hpp"

namespace zv::print {

// Every text comes from one reading of the character into v.
FormData collectFormData(store::Session& session, const std::string& today) {
    const store::CharacterValue v = store::readCharacter(session);
    FormData data;
    const std::string& created = FileModule::Dates(session).creation;
    // With no creation date kept, the text is empty and the caller's `today` is used.
    data.date = created.empty() ? today : created;
    data.name = v.text(HeaderField::Name);
    data.nobleTitle = v.text(HeaderField::Nobility);
    // The six texts are joined in this order with no separator: "7", "8", "9", "6", "5" and "4"
    // give "789654".
    for (HeaderField digit :
         {HeaderField::Str, HeaderField::Dex, HeaderField::End, HeaderField::Int, HeaderField::Edu, HeaderField::Soc})
        data.upp += v.text(digit);
    data.age = v.text(HeaderField::Age);
    data.homeTL = homeTLText(v.homeTechLevel);
    data.rank = v.text(HeaderField::Rank);
    // Both flags print as "Yes" or "No", never empty.
    data.college = v.college ? "Yes" : "No";
    data.honors = v.honors ? "Yes" : "No";
    data.office = shortOfficeName(v.text(HeaderField::Office));
    data.terms = v.text(HeaderField::Term);
    data.cash = cashText(v.cash);
    data.assignments = sortedForForm(store::entryTexts(v.assignments, std::string::npos));
    data.skills = sortedForForm(store::entryTexts(v.skills, store::kListedSkillName));
    data.benefits = sortedForForm(store::entryTexts(v.possessions, std::string::npos));
    return data;
}

}  // namespace zv::print
