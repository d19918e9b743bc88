// Today's date in the platform's short form.
#include "ui/today.hpp"

#include <QDate>
#include <QLocale>

namespace zv::ui {

QString todayShortDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

}  // namespace zv::ui
