// The About box's controls at their fixed places; the version line is a
// borderless field in the box's own colour so it reads as a label yet can be
// copied.
#include "app/about_box.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "ui/emblem.hpp"
#include "ui/placement.hpp"
#include "ui/ui_fonts.hpp"
#include "ui/window_keys.hpp"

namespace zv::app {

namespace {

// Eight lines: what it is, our rights, the game's owner.
const char* const kNotice =
    "A character generator for the Vantrel game.\n"
    "\n"
    "Zelvars, copyright © 2026 the Zelvars developers.\n"
    "Free to use; provided as is, without warranty.\n"
    "\n"
    "Vantrel and the Zelvars are the property of\n"
    "the game's rights holder, who owns the game in\n"
    "all its forms. This program is unofficial.";

}  // namespace

QString VersionText() { return QStringLiteral("Version %1.%2").arg(ZELVARS_VERSION_MAJOR).arg(ZELVARS_VERSION_MINOR); }

AboutBox::AboutBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("AboutBox");
    setAttribute(Qt::WA_DeleteOnClose);
    // Like the skill browser, it does not keep the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("About Zelvars");
    setFixedSize(428, 201);
    ui::addCloseKeys(this);
    // On a light desktop the box keeps the Mac's window grey it was drawn in,
    // its text colour set with it. On a dark one it takes the desktop's own
    // colours, as every other window of the program does: a light box among
    // dark windows glares.
    const QPalette desktop = palette();
    const bool darkDesktop =
        desktop.color(QPalette::Window).lightness() < desktop.color(QPalette::WindowText).lightness();
    if (!darkDesktop) {
        const QColor windowGrey(0xED, 0xED, 0xED);
        const QColor ink(0x1A, 0x1A, 0x1A);
        QPalette boxPalette = desktop;
        boxPalette.setColor(QPalette::Window, windowGrey);
        boxPalette.setColor(QPalette::WindowText, ink);
        boxPalette.setColor(QPalette::Text, ink);
        setPalette(boxPalette);
        setAutoFillBackground(true);
    }

    AboutLogo = new QLabel(this);
    AboutLogo->setObjectName("AboutLogo");
    AboutLogo->setGeometry(20, 14, 64, 64);
    AboutLogo->setPixmap(ui::emblemPicture());
    AboutLogo->setScaledContents(true);

    AboutTitle = new QLabel("Zelvars", this);
    AboutTitle->setObjectName("AboutTitle");
    // Tall enough for the 18-point line it holds, centred where a 23-pixel
    // line at 14 would be.
    AboutTitle->setGeometry(96, 10, 112, 32);
    QFont titleFont = AboutTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(18);
    AboutTitle->setFont(titleFont);
    ui::shrinkToFit(AboutTitle);

    AboutVersion = new QLineEdit(this);
    AboutVersion->setObjectName("AboutVersion");
    AboutVersion->setGeometry(213, 19, 179, 22);
    AboutVersion->setFrame(false);
    AboutVersion->setReadOnly(true);
    // The field's ground is the box's, so the line reads as a label.
    QPalette fieldPalette = AboutVersion->palette();
    fieldPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    AboutVersion->setPalette(fieldPalette);

    AboutInfo = new QLabel(QString::fromUtf8(kNotice), this);
    AboutInfo->setObjectName("AboutInfo");
    AboutInfo->setGeometry(96, 49, 312, 132);
    AboutInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AboutInfo->setTextFormat(Qt::PlainText);
    // The small font keeps all eight lines whole in the fixed box, also on
    // desktops whose default font is larger than the one it was laid out for.
    AboutInfo->setFont(ui::smallFont());

    AboutInfo_Open();
}

void AboutBox::AboutInfo_Open() { AboutVersion->setText(VersionText()); }

}  // namespace zv::app
