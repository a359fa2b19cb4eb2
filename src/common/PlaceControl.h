#pragma once

#include <QString>
#include <QWidget>

// Creates a control of a window at its place (left, top in the client area) under the name the window knows it by.
template<typename Control>
Control *placeControl(QWidget *window, const char *name, int left, int top)
{
    auto *control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    control->move(left, top);
    return control;
}
