/*
 * Starts the program under test with its output sent to temporary files, then drives its window
 * through Xlib and XTest and reads back titles, pictures and text. start comes first because it
 * settles the title that waitForWindow looks for, and waitForWindow stores the window that the
 * title, picture, geometry and input calls then use. The waits poll until a deadline. The free
 * functions at the end bring recorded text into a form tests can compare and count pixels in
 * screenshots.
 */
#include "support/program_session.h"

#include "support/child_process.h"
#include "support/files.h"
#include "support/private_x_server.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Seconds on the steady clock, so a change of the system time cannot stretch or cut short a
// deadline.
double now() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The path with "." and ".." resolved, as Wine shows it in the title.
std::string canonicalPath(const std::string& path) {
    // realpath allocates the result, which has to be freed here; when it cannot resolve the path,
    // the path is returned as given.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string result = resolved;
    std::free(resolved);
    return result;
}

}  // namespace

const std::string& programPath() {
    // Resolved on the first call and kept, so changing $AACUBE_PROGRAM later in the process has no
    // effect.
    static const std::string path = canonicalPath(environmentOr("AACUBE_PROGRAM", AACUBE_BINARY));
    return path;
}

std::string programDirectory() {
    const std::string& path = programPath();
    return path.substr(0, path.rfind('/'));
}

bool isWindowsProgram() {
    return endsWith(programPath(), ".exe");
}

// usePrivateXServer must run before XOpenDisplay, which reads the $DISPLAY it sets. If either
// fails, display_ stays null and start refuses to run.
ProgramSession::ProgramSession()
    : display_(usePrivateXServer() ? XOpenDisplay(nullptr) : nullptr) {}

ProgramSession::~ProgramSession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitForChild(pid_);
    }
    // start sets both output paths together, so testing one covers both.
    if (!outPath_.empty()) {
        unlink(outPath_.c_str());
        unlink(errPath_.c_str());
    }
    if (!link_.empty()) {
        unlink(link_.c_str());
    }
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool ProgramSession::start(const std::string& binary, const std::string& invocationName,
                           const std::vector<std::string>& environment) {
    if (display_ == nullptr) {
        return false;
    }
    name_ = invocationName.empty() ? "aacube" : invocationName;
    std::vector<std::string> words;
    if (endsWith(binary, ".exe")) {
        link_ = name_ + ".exe";
        // symlink fails when the name already exists, so a leftover link is removed first.
        unlink(link_.c_str());
        if (symlink(binary.c_str(), link_.c_str()) != 0) {
            return false;
        }
        // From here name_ is the title to look for: "/b/t-41-1" gives the link "/b/t-41-1.exe" and
        // the title "Z:\b\t-41-1.exe". winePath only puts the drive in front, so the invocation
        // name has to be an absolute path.
        name_ = winePath(link_);
        words = {environmentOr("AACUBE_PROGRAM_LAUNCHER", "wine"), link_};
    } else if (!invocationName.empty()) {
        words = {name_};
    }
    ChildProcess child;
    // Two words mean launcher and link; otherwise the binary itself runs. This must be decided
    // before the arguments are appended, or a native program with arguments would be taken for a
    // launched one.
    child.executable = words.size() > 1 ? words[0] : binary;
    // With an empty argument vector the arguments are left out, since the first of them would
    // become argv[0].
    if (!words.empty()) {
        words.insert(words.end(), arguments_.begin(), arguments_.end());
    }
    child.argv = words;
    child.environment = environmentWith(environment, removed_);
    child.outputPath = outPath_ = makeTempFile("aacube-out");
    child.errorPath = errPath_ = makeTempFile("aacube-err");
    child.closed = closedAtStart_;
    pid_ = startChild(child);
    return pid_ > 0;
}

bool ProgramSession::waitForWindow(double seconds) {
    const double deadline = now() + seconds;
    while (now() < deadline) {
        // Searched afresh on each poll, because the window may not exist yet, or may exist before
        // it is viewable.
        window_ = findWindowByTitle(display_, name_);
        if (isViewable(display_, window_)) {
            return true;
        }
        pause(0.05);
    }
    return false;
}

bool ProgramSession::waitForOutput(const std::string& text, double seconds) {
    const double deadline = now() + seconds;
    while (now() < deadline) {
        // The whole file is read again each time, so text that arrives in several writes is still
        // found. For a Windows program the match is against the converted text, with plain line
        // breaks.
        if (standardOutput().find(text) != std::string::npos) {
            return true;
        }
        pause(0.05);
    }
    return false;
}

bool ProgramSession::waitForPicture(double seconds) {
    return waitForScreen(
        [](const Screenshot& shot) {
            // Alpha is ignored: one non-zero red, green or blue byte is enough.
            for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
                if (shot.rgba[i] != 0 || shot.rgba[i + 1] != 0 || shot.rgba[i + 2] != 0) {
                    return true;
                }
            }
            return false;
        },
        seconds);
}

bool ProgramSession::waitForScreen(const std::function<bool(const Screenshot&)>& test,
                                   double seconds) {
    const double deadline = now() + seconds;
    while (now() < deadline) {
        if (test(screenshot())) {
            return true;
        }
        pause(0.1);
    }
    return false;
}

std::string ProgramSession::title() const {
    char* name = nullptr;
    std::string result;
    if (window_ != 0 && XFetchName(display_, window_, &name) != 0 && name != nullptr) {
        result = name;
        XFree(name);
    }
    return result;
}

void ProgramSession::geometry(int& x, int& y, int& width, int& height) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    Window child = 0;
    // The attributes give a position relative to the parent window, which need not be the root, so
    // the window's origin is translated to root coordinates instead.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    width = attributes.width;
    height = attributes.height;
}

Screenshot ProgramSession::screenshot() const {
    return captureWindow(display_, window_);
}

// XSync returns once the server has handled the requests sent so far; the pause then gives the
// program a moment to react to the resulting events.
void ProgramSession::sync() const {
    XSync(display_, False);
    pause(0.05);
}

// The leading :: picks the free function; a plain call would find this member instead.
void ProgramSession::typeKey(unsigned long keysym, bool shift) {
    ::typeKey(display_, window_, keysym, shift);
    pause(0.05);
}

void ProgramSession::drag(unsigned int button, int fromX, int fromY, int toX, int toY, int steps) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    geometry(x, y, width, height);
    const int screen = DefaultScreen(display_);
    // XTest takes screen coordinates, hence the window's offset. The pointer is at the start
    // before the button goes down, so that the press lands there.
    XTestFakeMotionEvent(display_, screen, x + fromX, y + fromY, 0);
    sync();
    XTestFakeButtonEvent(display_, button, True, 0);
    sync();
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: 0 to 10 in 8
        // steps gives 1, 2, 3, 5, 6, 7, 8, 10.
        const int px = fromX + (toX - fromX) * i / steps;
        const int py = fromY + (toY - fromY) * i / steps;
        XTestFakeMotionEvent(display_, screen, x + px, y + py, 0);
        sync();
    }
    XTestFakeButtonEvent(display_, button, False, 0);
    sync();
}

void ProgramSession::movePointer(int x, int y) {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    geometry(left, top, width, height);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), left + x, top + y, 0);
    sync();
}

void ProgramSession::resize(int width, int height) {
    XResizeWindow(display_, window_, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    sync();
}

void ProgramSession::closeWindow() {
    requestClose(display_, window_);
    pause(0.05);
}

int ProgramSession::waitForExit(double seconds) {
    return waitForChild(pid_, seconds);
}

std::string ProgramSession::standardOutput() const {
    const std::string text = readFile(outPath_);
    // A non-empty link_ marks a session that started a Windows program.
    return link_.empty() ? text : fromWindowsText(text);
}

std::string ProgramSession::standardError() const {
    // The warnings are removed before the line ends are converted, so the filter has to cope with
    // CR LF.
    const std::string text = withoutFreeglutWarnings(readFile(errPath_));
    return link_.empty() ? text : fromWindowsText(text);
}

std::string fromWindowsText(const std::string& text) {
    std::string result;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        // Looks back in the input, not the result, so a CR skipped just before still counts as
        // part of the line end.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            result += "<LF>";
        }
        result += text[i];
    }
    return result;
}

std::string withoutFreeglutWarnings(const std::string& text) {
    // freeglut's warning about the display name, as its Windows start-up writes it.
    static const char* const lines[] = {
        "fgPlatformInitialize: CreateDC failed, Screen size info may be incorrect",
        "This is quite likely caused by a bad '-display' parameter",
    };
    std::string result;
    std::string::size_type start = 0;
    bool inWarning = false;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        // One past the line break, so each line keeps its own ending; a last line without one runs
        // to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        std::string bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) {
            bare.pop_back();
        }
        const bool opens =
            bare.rfind("freeglut (", 0) == 0 && endsWith(bare, std::string("): ") + lines[0]);
        // Uses inWarning as the previous line left it, so it must be read before the next
        // statement overwrites it. The second line is dropped only directly after the first.
        const bool continues = inWarning && bare == lines[1];
        inWarning = opens;
        if (!opens && !continues) {
            result += line;
        }
        start = end;
    }
    return result;
}

std::string winePath(const std::string& path) {
    std::string result = "Z:" + path;
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

std::string withLimitsMasked(std::string text) {
    for (const char* label : {"Attachment Points: ", "Samples for MSAA: "}) {
        const std::string::size_type at = text.find(label);
        if (at != std::string::npos) {
            const std::string::size_type digits = at + std::string(label).size();
            const std::string::size_type end = text.find_first_not_of("0123456789", digits);
            // "Samples for MSAA: 4" becomes "Samples for MSAA: N". When the digits end the text,
            // end is npos and replace stops at the end of the string.
            text.replace(digits, end - digits, "N");
        }
    }
    return text;
}

std::string swapControlLine() {
    return isWindowsProgram() ? "Video card supports WGL_EXT_swap_control.\n" : "";
}

// The limits are already N here, so compare it with output that went through withLimitsMasked.
std::string startUpReportWithMultisampleTextures() {
    return std::string(
               "Video card supports GL_ARB_framebuffer_object.\n"
               "Video card supports GL_ARB_texture_multisample.\n") +
           swapControlLine() +
           "\n===== FBO STATUS =====\n"
           "Max Number of Color Buffer Attachment Points: N\n"
           "Max Number of Samples for MSAA: N\n"
           "Color Attachment 0: GL_TEXTURE, 256x256, GL_RGB8, MSAA(4)\n"
           "Depth Attachment: GL_TEXTURE, 256x256, GL_DEPTH_COMPONENT, MSAA(4)\n"
           "\n"
           "Framebuffer complete.\n";
}

std::string uniqueInvocationName(const std::string& directory, const std::string& stem) {
    // The process id keeps parallel test processes apart and the count keeps names within one
    // apart: "/b/t-41-1", then "/b/t-41-2".
    static int counter = 0;
    return directory + "/" + stem + "-" + std::to_string(getpid()) + "-" +
           std::to_string(++counter);
}

int goldPixels(const Screenshot& shot) {
    int gold = 0;
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
        const int r = shot.rgba[i], g = shot.rgba[i + 1], b = shot.rgba[i + 2];
        // (200, 150, 50) counts, with differences of 150 and 100 from blue; a grey such as (120,
        // 120, 120) does not, however bright.
        gold += r > 90 && g > 70 && r - b > 60 && g - b > 45 ? 1 : 0;
    }
    return gold;
}

int countColour(const Screenshot& shot, int x0, int y0, int x1, int y1, int r, int g, int b,
                int tolerance) {
    int count = 0;
    // x1 and y1 are exclusive, and the rectangle is clipped to the picture: x0 = -5 and x1 = 3
    // scan columns 0 to 2.
    for (int y = std::max(0, y0); y < std::min(y1, shot.height); ++y) {
        for (int x = std::max(0, x0); x < std::min(x1, shot.width); ++x) {
            const unsigned char* p = shot.at(x, y);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}
