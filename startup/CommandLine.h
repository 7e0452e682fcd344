#pragma once

// Quorvel takes no arguments of its own: --help and --version answer and end
// the program, and anything else the window system does not take is refused.
namespace startup {

// Before the window system starts, so that both answers need no display.
// Ends the program when the command line asks for help or the version.
void answerInformationRequests(int argc, char *argv[]);

// After the application object has taken the window system's own options
// (-platform, -style and the like). Ends the program on anything left over.
void refuseUnknownArguments();

} // namespace startup
