#pragma once
// The program's command line: its own --help and --version, answered before anything opens a
// display, and a word for each argument that freeglut leaves over.

#include <ostream>
#include <string>

enum class CommandLineRequest { Run, Help, Version };

// --help (or -h) or --version, whichever comes first, anywhere but as the value of a freeglut
// option that takes one (-display NAME, -geometry WxH+X+Y); Run when there is neither.
CommandLineRequest commandLineRequest(int argc, char** argv);

// The window systems the program is built for; freeglut takes the same options on both, but some
// of them, and DISPLAY, mean something only on X11.
enum class WindowSystem { X11, Windows };

// The window system of this build.
#ifdef _WIN32
constexpr WindowSystem BUILT_WINDOW_SYSTEM = WindowSystem::Windows;
#else
constexpr WindowSystem BUILT_WINDOW_SYSTEM = WindowSystem::X11;
#endif

// Usage, options (the program's and those of freeglut's that do something on `system`), keys and
// mouse, environment, exit status.
std::string helpText(WindowSystem system = BUILT_WINDOW_SYSTEM);
// "aacube VERSION", one line.
std::string versionText();

// For the words glutInit has left in argv after argv[0], which neither it nor the program takes:
// one line on `out` each, naming the word and pointing at --help.
void reportUnknownArguments(int argc, char** argv, std::ostream& out);
