#pragma once
// Runs the real aacube program and drives it as a person would: finds its window, looks at it,
// types, drags the mouse, resizes and closes it. The program runs on an X server of the test
// process's own (support/private_x_server.h), so that program tests run side by side.

#include "x11_window.h"

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// The program under test: this build's aacube, or the one that $AACUBE_PROGRAM names. A Windows
// program (.exe) is started through $AACUBE_PROGRAM_LAUNCHER, wine by default.
const std::string& programPath();
// The folder of the program under test, where unique invocation names go.
std::string programDirectory();
// True when the program under test is a Windows program.
bool isWindowsProgram();

class ProgramSession {
  public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Starts `binary` with argv[0] = `invocationName` and `environment` entries ("NAME=value")
    // added to this process's own, in place of any of the same name. An empty name starts it with
    // an empty argument vector, and the window is then looked for under the program's fallback
    // title. A Windows program gets its own path as argv[0], so it is started through a link named
    // `invocationName`.exe, and its window is titled with that link's Windows path.
    bool start(const std::string& binary, const std::string& invocationName,
               const std::vector<std::string>& environment = {});
    // Descriptors among 0, 1 and 2 that the next start leaves closed in the program, as a shell
    // does with `>&-`. What the program writes there is then not recorded.
    void closeAtStart(const std::vector<int>& descriptors) { closedAtStart_ = descriptors; }
    // Words that the next start passes after argv[0].
    void passArguments(const std::vector<std::string>& arguments) { arguments_ = arguments; }
    // Variables that the next start leaves out of the program's environment.
    void removeFromEnvironment(const std::vector<std::string>& names) { removed_ = names; }
    // Waits for a top-level window titled with the invocation name.
    bool waitForWindow(double seconds);
    // Waits until standard output holds `text`.
    bool waitForOutput(const std::string& text, double seconds);
    // Waits until the program has drawn a frame that is not all black.
    bool waitForPicture(double seconds);
    // Waits until a screenshot of the window satisfies `test`.
    bool waitForScreen(const std::function<bool(const Screenshot&)>& test, double seconds);

    unsigned long window() const { return window_; }
    // The started process; for a Windows program, its launcher.
    pid_t pid() const { return pid_; }
    std::string title() const;
    // Position relative to the root window and size.
    void geometry(int& x, int& y, int& width, int& height) const;
    Screenshot screenshot() const;

    // Presses and releases the key, with shift held when asked.
    void typeKey(unsigned long keysym, bool shift = false);
    // Button down at (fromX, fromY), motion in steps, button up at (toX, toY); window pixels.
    void drag(unsigned int button, int fromX, int fromY, int toX, int toY, int steps = 8);
    // Moves the pointer to (x, y), window pixels, with no button held.
    void movePointer(int x, int y);
    void resize(int width, int height);
    // Asks the window to close, as a window manager's close button does.
    void closeWindow();

    // Exit status, or -1 when the program is still running after `seconds` or was ended by a
    // signal. A program still running when the session ends is killed.
    int waitForExit(double seconds);

    // What the program wrote, with a Windows program's CR LF line ends read as line breaks.
    std::string standardOutput() const;
    // What the program wrote to standard error, less freeglut's own start-up warnings.
    std::string standardError() const;

  private:
    void sync() const;

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    pid_t pid_ = -1;
    std::string name_;
    std::string link_;
    std::string outPath_;
    std::string errPath_;
    std::vector<int> closedAtStart_;
    std::vector<std::string> arguments_;
    std::vector<std::string> removed_;
};

// An invocation name no other window on the server has: the program's directory, `stem`, this
// process's id and a count. Titled with it, the program's window is found for certain.
std::string uniqueInvocationName(const std::string& directory, const std::string& stem);

// The text as written by a Windows program's text-mode stream: CR LF becomes a line break; a
// line break without its CR is shown as "<LF>\n", so that it cannot pass for one.
std::string fromWindowsText(const std::string& text);
// The text without freeglut's own warnings: on Windows it cannot open the X display name it is
// given as a device context, and says so, which is no fault of the program's.
std::string withoutFreeglutWarnings(const std::string& text);
// The path as a Windows program under Wine sees it (the root folder is drive Z:).
std::string winePath(const std::string& path);

// The text with the driver's two limits in the attachment report ("Attachment Points: ",
// "Samples for MSAA: ") written as N; the rest of the start-up report is fixed.
std::string withLimitsMasked(std::string text);
// The swap-control support line where the program under test prints one: Wine names
// WGL_EXT_swap_control in its GL extension string, GLX on the test's server names no swap control.
std::string swapControlLine();
// The whole start-up report on llvmpipe with multisample textures, limits masked.
std::string startUpReportWithMultisampleTextures();

// Counts the pixels of the teapot's lit gold in the picture: red and green well above blue.
int goldPixels(const Screenshot& shot);

// Counts how many pixels of the rectangle are close to the colour.
int countColour(const Screenshot& shot, int x0, int y0, int x1, int y1, int r, int g, int b,
                int tolerance);
