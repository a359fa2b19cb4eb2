#pragma once

#include <limits>
#include <type_traits>

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

// Creates a control under the name the window knows it by, for a parent that lays it out. An edit holds a text of
// any length that the program puts in (a stored text is never cut at Qt's default of 32767 characters); a window
// that limits what is typed sets its own limit. A label shows its text as written, never as markup: labels show
// names, descriptions and texts of files and language files. A label that is a link says so itself.
template<typename Control>
Control *namedControl(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QLineEdit, Control>)
        control->setMaxLength(std::numeric_limits<int>::max());
    if constexpr (std::is_base_of_v<QLabel, Control>)
        control->setTextFormat(Qt::PlainText);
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
