#pragma once

#include <QString>
#include <QWidget>

// Creates a control under the name the window knows it by, for a parent that lays it out.
template<typename Control>
Control *namedControl(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Creates a control of a window at its place (left, top in the client area) under the name the window knows it by.
template<typename Control>
Control *placeControl(QWidget *window, const char *name, int left, int top)
{
    auto *control = namedControl<Control>(window, name);
    control->move(left, top);
    return control;
}
