// SkillBrowser: the "Skills" reference window listing every skill of a
// session's rules database with the description of the one selected.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QTextEdit;

namespace zv::store {
class Session;
}  // namespace zv::store

namespace zv::dialogs {

// Names sorted ignoring letter case, each name once (the first spelling wins).
std::vector<std::string> SortedSkillNames(std::vector<std::string> names);

class SkillBrowser : public QWidget {
    Q_OBJECT
public:
    // Deletes itself when its close box is used, after calling `closed` (the
    // application sets its menu item back to "Show Skills"); hiding keeps it.
    // The session outlives the browser.
    explicit SkillBrowser(store::Session& session, std::function<void()> closed = {}, QWidget* parent = nullptr);

    void Event_Activate();
    void SkillsListbox_Change();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    store::Session& session_;
    QListWidget* SkillsListbox;
    QTextEdit* SkillsTextArea1;
    std::function<void()> closed_;
};

}  // namespace zv::dialogs
