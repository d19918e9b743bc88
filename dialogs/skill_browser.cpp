// The skill browser refills its list each time it becomes the active window,
// so it always shows the rules database as it is now.
#include "dialogs/skill_browser.hpp"

#include <QCloseEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTextEdit>

#include <algorithm>
#include <utility>

#include "rules/rules_tables.hpp"
#include "core/same_text.hpp"
#include "ui/window_keys.hpp"

namespace zv::dialogs {

std::vector<std::string> SortedSkillNames(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    names.erase(std::unique(names.begin(), names.end(), sameText), names.end());
    return names;
}

SkillBrowser::SkillBrowser(store::Session& session, std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      session_(session),
      closed_(std::move(closed)) {
    setObjectName("SkillBrowser");
    setAttribute(Qt::WA_DeleteOnClose);
    // A reference beside the main window: closing the main window still ends
    // the program while the browser is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("Skills");
    setFixedSize(401, 224);
    ui::addCloseKeys(this);

    SkillsListbox = new QListWidget(this);
    SkillsListbox->setObjectName("SkillsListbox");
    SkillsListbox->setGeometry(20, 14, 175, 190);
    SkillsListbox->setSelectionMode(QAbstractItemView::SingleSelection);
    SkillsListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SkillsListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(SkillsListbox, &QListWidget::itemSelectionChanged, this, &SkillBrowser::SkillsListbox_Change);

    SkillsTextArea1 = new QTextEdit(this);
    SkillsTextArea1->setObjectName("SkillsTextArea1");
    SkillsTextArea1->setGeometry(214, 14, 167, 190);
    SkillsTextArea1->setReadOnly(true);
    SkillsTextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SkillsTextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool SkillBrowser::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Event_Activate();
    return QWidget::event(event);
}

void SkillBrowser::Event_Activate() {
    // Clicking back into the window should not cost the reader the skill
    // they were looking at, so the selected name is kept across the refill.
    const QList<QListWidgetItem*> selected = SkillsListbox->selectedItems();
    const QString keep = selected.isEmpty() ? QString() : selected.first()->text();
    {
        const QSignalBlocker quiet(SkillsListbox);
        SkillsListbox->clear();
        for (const std::string& name : SortedSkillNames(Module1::GetAllSkills(session_)))
            SkillsListbox->addItem(QString::fromStdString(name));
        if (!keep.isEmpty()) {
            const QList<QListWidgetItem*> found = SkillsListbox->findItems(keep, Qt::MatchFixedString);
            if (!found.isEmpty()) SkillsListbox->setCurrentItem(found.first());
        }
    }
    SkillsListbox_Change();
}

void SkillBrowser::SkillsListbox_Change() {
    const QList<QListWidgetItem*> selected = SkillsListbox->selectedItems();
    if (selected.isEmpty()) {
        SkillsTextArea1->clear();
        return;
    }
    SkillsTextArea1->setPlainText(
        QString::fromStdString(Module1::GetSkillDescription(session_, selected.first()->text().toStdString())));
}

void SkillBrowser::closeEvent(QCloseEvent* event) {
    if (closed_) closed_();
    QWidget::closeEvent(event);
}

}  // namespace zv::dialogs
