// The settings an earlier version left in a file of no organisation's name
// are taken over once, without overwriting what the program's own file holds.
#include <gtest/gtest.h>

#include <QFile>

#include "ui/app_settings.hpp"

namespace {

TEST(AppSettings, StraySettingsAreTakenOverOnceAndTheStrayFileGoes) {
    QSettings stray(QSettings::UserScope, "Unknown Organization", "Zelvars");
    stray.setValue("dice/rollMyOwn", true);
    stray.setValue("windows/mainGeometry", QByteArray("old place"));
    stray.sync();
    const QString strayFile = stray.fileName();
    ASSERT_TRUE(QFile::exists(strayFile));
    zv::appSettings().setValue("windows/mainGeometry", QByteArray("newer place"));

    zv::adoptStraySettings();
    EXPECT_FALSE(QFile::exists(strayFile));
    QSettings settings = zv::appSettings();
    EXPECT_TRUE(settings.value("dice/rollMyOwn").toBool()) << "taken over";
    EXPECT_EQ(settings.value("windows/mainGeometry").toByteArray(), "newer place") << "not overwritten";

    settings.remove("dice/rollMyOwn");
    zv::adoptStraySettings();  // nothing left to take over: nothing comes back
    EXPECT_FALSE(zv::appSettings().contains("dice/rollMyOwn"));
    zv::appSettings().remove("windows/mainGeometry");
}

}  // namespace
