#pragma once

#include <QtGlobal>

namespace translations {
class Translation;
}

namespace startup {

// While one lives, a window system that cannot start (no display, or one
// that cannot be reached) ends the program with one line on stderr and exit
// status 1 instead of Qt's abort, in the user's language. Qt's messages
// meanwhile are held back and passed on when the window system has started.
// Create it just before the application object and destroy it just after.
class DisplayCheck
{
public:
    explicit DisplayCheck(const translations::Translation &chosen);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

private:
    QtMessageHandler m_previous;
};

} // namespace startup
