// A drawn window read line by line: its picture told to screen readers as a list whose rows Up and Down walk.
#pragma once

#include <QStringList>
#include <functional>

class QWidget;

// The widget (a picture area of a side window) becomes a list of the lines `lines` gives when asked; it
// takes the keyboard focus, and Up, Down, Home and End move to a row, which is told as the focus.
void MakeReadableLines(QWidget* widget, const QString& name, std::function<QStringList()> lines);
