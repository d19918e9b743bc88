// The save: the file's text from the writer, put in place by the safe writer.
#include "charfile/save_character.hpp"

#include <algorithm>

#include "charfile/character_writer.hpp"
#include "charfile/file_format.hpp"
#include "charfile/safe_write.hpp"
#include "store/session.hpp"
#include "store/character_store.hpp"
#include "store/characteristic_list.hpp"
#include "store/hex_digits.hpp"
#include "core/ports.hpp"
#include "store/store_keys.hpp"

namespace zv::charfile {

std::string defaultFileName(store::Session& session) {
    std::string name = session.ports().header->text(HeaderField::Name);
    if (name.empty()) {
        // Used only when the header holds no name; the stored bureaucracy flag, which opening a
        // file sets from its officer value, picks the prefix, and the loop appends one piece per
        // characteristic in kCharacteristics order.
        name = Module1::GetBool(session, store::key::kBureaucracy) ? "Zelvar Bureaucracy Character "
                                                                   : "Zelvar Field Character ";
        for (const store::Characteristic& c : store::kCharacteristics)
            name += Module1::Hx(Module1::GetInt(session, c.key));
    }
    // Runs on the fallback name too, where it changes nothing.
    std::replace(name.begin(), name.end(), '/', '-');
    return name + kExtension;
}

Status saveCharacter(store::Session& session, const std::string& path, const std::string& date) {
    const Result<std::string> text = characterFileText(session, date);
    // The writer's bare reason gets the same "Could not save" wording that replaceFileSafely gives
    // its own failures, so both read alike.
    if (!text) return fail("Could not save \"" + path + "\": " + text.error() + ".");
    return replaceFileSafely(path, text.value());
}

}  // namespace zv::charfile
