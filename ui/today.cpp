// Today's date in the platform's short form.
#include "ui/today.hpp"

#include <QDate>
#include <QLocale>

namespace zv::qt {

QString todayShortDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

}  // namespace zv::qt
