// The main window "Zelvars": the character header above, the wizard's page
// panel below. It is the header the rules write to, and it answers the
// choices they ask for in dialogs over itself. It shows the character
// document it is built with, which outlives it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <string>

#include "core/ports.hpp"
#include "wizard/qt/character_document.hpp"
#include "wizard/qt/log_window.hpp"
#include "wizard/qt/qt_choices.hpp"
#include "wizard/wizard.hpp"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zv::wizard::qt {

class PagePanel;

class MainWindow : public QMainWindow, public HeaderPort {
    Q_OBJECT
public:
    // Installs itself, its choices and its log as the core's ports.
    explicit MainWindow(CharacterDocument& document, QWidget* parent = nullptr);
    ~MainWindow() override;

    CharacterDocument& document() { return document_; }
    Wizard& wizard() { return document_.wizard(); }
    // The log the core writes to, and its window once there is one.
    LogWindowHolder& log() { return log_; }
    QtChoices& choices() { return *choices_; }
    PagePanel& pagePanel() { return *panel_; }
    // The Roll button.
    QPushButton* rollButton() const { return rollButton_; }

    // HeaderPort
    void setText(HeaderField field, const std::string& text) override;
    std::string text(HeaderField field) const override;
    Sex sex() const override;
    int homeTechLevel() const override;
    void setHomeTechLevel(int level) override;
    // The sex buttons, for putting back a character in progress.
    void setSex(Sex sex);
    // Types `name` over the name field's text, as the user would: Undo in
    // the field brings the old name back.
    void typeName(const QString& name);

    // Puts the window where it stood when it last closed, and from now on
    // keeps its place and the log's for the next run. Before the first show.
    void rememberPlace();

signals:
    // The header changed outside the wizard's steps: a name typed, or a sex
    // or home tech level chosen (also when a character is put back).
    void headerEdited();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildHeader(QWidget* content);
    QLineEdit* field(HeaderField which) const;
    // A characteristic digit's description: its name and the value it shows.
    void describeDigit(HeaderField which);
    // "Name[*] - Zelvars", the marker showing while the character is modified.
    void showTitle(const QString& title);

    CharacterDocument& document_;
    LogWindowHolder log_;
    std::unique_ptr<QtChoices> choices_;
    Ports previousPorts_;
    PagePanel* panel_ = nullptr;
    std::array<QLineEdit*, 12> fields_{};
    // Each field's text as last read and its UTF-8 form: the character's
    // record reads every field at every click, and most have not changed.
    struct ReadText {
        QString shown;
        std::string utf8;
    };
    mutable std::array<ReadText, 12> readTexts_{};
    QComboBox* homeTL_ = nullptr;
    std::array<QRadioButton*, 2> sexButtons_{};
    QPushButton* rollButton_ = nullptr;
    bool remembersPlace_ = false;
};

}  // namespace zv::wizard::qt
