// The main window "Zelvars": the character header above, the wizard's page
// panel below. It is the header the rules write to, and it answers the
// choices they ask for in dialogs over itself.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "core/ports.hpp"
#include "wizard/qt/qt_choices.hpp"
#include "wizard/wizard.hpp"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zv::qt {

class PagePanel;

class MainWindow : public QMainWindow, public HeaderPort {
    Q_OBJECT
public:
    // Installs itself, its choices and the log window as the core's ports.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one main window, or null.
    static MainWindow* instance();

    Wizard& wizard() { return wizard_; }
    QtChoices& choices() { return *choices_; }
    PagePanel& pagePanel() { return *panel_; }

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

    // Called after every change the wizard shows, once the panel has it.
    std::function<void()> afterChange;
    // Asked before the window closes; false keeps it open.
    std::function<bool()> confirmClose;
    // Asked before Roll replaces the character; false keeps it.
    std::function<bool()> confirmRoll;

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

    Wizard wizard_;
    std::unique_ptr<QtChoices> choices_;
    Ports previousPorts_;
    PagePanel* panel_ = nullptr;
    std::array<QLineEdit*, 12> fields_{};
    QComboBox* homeTL_ = nullptr;
    std::array<QRadioButton*, 2> sexButtons_{};
    QPushButton* rollButton_ = nullptr;
    bool remembersPlace_ = false;
};

}  // namespace zv::qt
