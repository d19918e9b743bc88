// The skill selection dialog: a sheet over the main window that asks which
// specific skill to take for a generic one, with each skill's description.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QTextEdit;
class QPushButton;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::dialogs {

class SelectSkillDialog : public QDialog {
    Q_OBJECT
public:
    // Describes the skills from the rules of `session`.
    explicit SelectSkillDialog(store::Session& session, QWidget* parent = nullptr);

    // Opens a fresh dialog for the generic skill, waits until Select is
    // pressed and returns the skill selected then.
    static std::string choose(store::Session& session, QWidget* parent, const std::string& generic,
                              const std::vector<std::string>& skills);

    // Heading, the skills in the popup, the first one selected.
    void fill(const std::string& generic, const std::vector<std::string>& skills);
    std::string selection() const;

public slots:
    // Only Select closes the dialog; Escape and the window's close do nothing.
    void reject() override {}

private:
    void showDescription();

    store::Session& session_;
    QLabel* heading_;
    QComboBox* skills_;
    QTextEdit* description_;
    QPushButton* select_;
};

}  // namespace zv::dialogs
