#pragma once

#include <QCoreApplication>
#include <QString>

// What the Help menu says: the mouse gestures and keys of the view, and what the program is.
class THelpTexts {
    Q_DECLARE_TR_FUNCTIONS(THelpTexts)

public:
    static QString GesturesTitle();
    static QString Gestures();
    static QString AboutTitle();
    static QString About();
};
