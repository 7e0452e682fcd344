#pragma once

namespace translations {
class Translation;
}

// Quorvel takes no arguments of its own: --help and --version answer and end
// the program, and anything that neither it nor the window system takes is
// refused.
namespace startup {

// Before the window system starts, so that no answer needs a display, nor
// waits for one. Ends the program, in the user's language, when the command
// line asks for help or the version or holds anything it refuses; returns
// otherwise.
void judgeArguments(int argc, char *argv[], translations::Translation &translation);

} // namespace startup
