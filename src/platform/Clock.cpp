#include "platform/Clock.h"

namespace {
QDate g_fixedDate;
}

QDate currentDate()
{
    return g_fixedDate.isValid() ? g_fixedDate : QDate::currentDate();
}

void setCurrentDate(QDate date)
{
    g_fixedDate = date;
}
