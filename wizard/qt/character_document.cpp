// The character document: the wizard's hooks turned into signals, once, so
// that any number of views can follow the character.
#include "wizard/qt/character_document.hpp"

namespace zv::wizard::qt {

CharacterDocument::CharacterDocument(store::Session& session, QObject* parent) : QObject(parent), wizard_(session) {
    wizard_.onChange = [this] { emit changed(); };
    wizard_.beforeReset = [this] { emit aboutToReset(); };
    wizard_.resetUndone = [this] { emit resetUndone(); };
    wizard_.beforeCommit = [this] { emit aboutToCommit(); };
}

CharacterDocument::~CharacterDocument() {
    wizard_.onChange = nullptr;
    wizard_.beforeReset = nullptr;
    wizard_.resetUndone = nullptr;
    wizard_.beforeCommit = nullptr;
}

void CharacterDocument::setFilePath(const QString& path) { filePath_ = path; }

void CharacterDocument::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    emit titleChanged(title_);
}

void CharacterDocument::setModified(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

}  // namespace zv::wizard::qt
