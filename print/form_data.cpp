// Gathering the record form's texts from the header, the store and FileModule.
#include "print/form_data.hpp"

#include "charfile/file_dates.hpp"
#include "print/form_values.hpp"
#include "store/character_store.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv::print {

FormData collectFormData(const std::string& today) {
    const HeaderPort& header = *ports().header;
    FormData data;
    data.date = FileModule::Dates().creation.empty() ? today : FileModule::Dates().creation;
    data.name = header.text(HeaderField::Name);
    data.nobleTitle = header.text(HeaderField::Nobility);
    for (HeaderField digit :
         {HeaderField::Str, HeaderField::Dex, HeaderField::End, HeaderField::Int, HeaderField::Edu, HeaderField::Soc})
        data.upp += header.text(digit);
    data.age = header.text(HeaderField::Age);
    data.homeTL = homeTLText(header.homeTechLevel());
    data.rank = header.text(HeaderField::Rank);
    data.college = Module1::GetBool(key::kCollege) ? "Yes" : "No";
    data.honors = Module1::GetBool(key::kHonors) ? "Yes" : "No";
    data.office = shortOfficeName(header.text(HeaderField::Office));
    data.terms = header.text(HeaderField::Term);
    data.cash = cashText(Module1::GetInt(key::kCash));
    data.assignments = sortedForForm(Module1::GetSAs());
    data.skills = sortedForForm(Module1::GetSkills());
    data.benefits = sortedForForm(Module1::GetBenefits());
    return data;
}

}  // namespace zv::print
