/*
 * Answers the command line in text: it decides whether a run is for help, for the version or for
 * the program itself, and composes what the first two print. One table of freeglut's options
 * serves both the scan, which must know the ones followed by a value, and the help, which lists
 * those that suit the window system. Every table row of the help goes through one column writer,
 * which wraps it. Nothing here needs a display, changes argv or keeps state between calls.
 */
#include "app/command_line.h"

#include "app/version.h"
#include "shared/controls.h"

#include <cstring>
#include <sstream>

namespace {

// A two-column list: a term and what it means.
struct Entry {
    const char* term;
    const char* meaning;
};

// Feeds the help alone: commandLineRequest compares its own literals, so a new option needs a row
// here and a test there.
const Entry OWN_OPTIONS[] = {
    {"--help, -h", "print this help and exit"},
    {"--version", "print the version and exit"},
};

// Whether an entry means something on X11 only, on both window systems, or wherever Mesa is the
// GL: always on Linux, on Windows only under Wine or with Mesa's own opengl32.dll.
enum class Applies { Everywhere, X11Only, MesaOnly };

// MesaOnly passes on both systems, since Mesa can be the GL on either; meaningOn adds the proviso
// for Windows.
bool appliesOn(Applies applies, WindowSystem system) {
    return applies != Applies::X11Only || system == WindowSystem::X11;
}

// On Windows a vendor's driver ignores Mesa's variables: their meaning says so first.
std::string meaningOn(Applies applies, WindowSystem system, const char* meaning) {
    if (applies == Applies::MesaOnly && system == WindowSystem::Windows) {
        return std::string("only with Mesa's OpenGL (as under Wine), not a vendor's driver: ") +
               meaning;
    }
    return meaning;
}

// What glutInit takes from the command line, as freeglut parses it on every platform; on Windows
// it takes the X11-only ones too, and ignores them.
struct FreeglutOption {
    const char* name;
    const char* value;  // the word that follows it, or nullptr
    const char* meaning;
    Applies applies;
};

// A row with a value also makes commandLineRequest skip the word after that option; with nullptr
// in its place, that word could be taken for a request.
const FreeglutOption FREEGLUT_OPTIONS[] = {
    {"-display", "DISPLAY", "the X display to open instead of $DISPLAY", Applies::X11Only},
    {"-geometry", "WxH+X+Y",
     "taken, but without effect: the window is always 800 x 800 at (100, 100)",
     Applies::Everywhere},
    {"-direct", nullptr, "insist on a direct rendering context, or fail", Applies::X11Only},
    {"-indirect", nullptr, "insist on an indirect rendering context", Applies::X11Only},
    {"-iconic", nullptr, "open the window iconified", Applies::Everywhere},
    {"-gldebug", nullptr, "report GL errors on standard error after every pass of the event loop",
     Applies::Everywhere},
    {"-sync", nullptr, "make every X call synchronous", Applies::X11Only},
};

struct Variable {
    const char* name;
    const char* meaning;
    Applies applies;
};

const Variable ENVIRONMENT[] = {
    {"DISPLAY", "the X display the window opens on", Applies::X11Only},
    {"LIBGL_ALWAYS_SOFTWARE=1", "make Mesa draw with its software rasteriser", Applies::MesaOnly},
    {"MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_multisample",
     "make Mesa hide an extension, here the multisample textures, so that the multisample "
     "target is built from renderbuffers; -GL_ARB_framebuffer_object hides framebuffer objects",
     Applies::MesaOnly},
};

constexpr std::size_t LINE_WIDTH = 79;
// With the two leading spaces, meanings start after 22 characters and have 57 left of the 79.
constexpr std::size_t TERM_WIDTH = 20;

// Two spaces, the term, and its meaning wrapped at LINE_WIDTH from column TERM_WIDTH + 2; a
// term too long for its column has the meaning start on the next line.
void writeEntry(std::ostream& out, const std::string& term, const std::string& meaning) {
    const std::string indent(TERM_WIDTH + 2, ' ');
    std::string line = "  " + term;
    // The + 1 keeps at least one space between term and meaning: "-geometry WxH+X+Y" makes 19
    // characters with its indent and stays, LIBGL_ALWAYS_SOFTWARE=1 makes 25 and gets a line to
    // itself.
    if (line.size() + 1 > indent.size()) {
        out << line << "\n";
        line.clear();
    }
    // Pads a short term to the column, or turns the cleared line into 22 spaces, so that both
    // cases go on alike.
    line.resize(indent.size(), ' ');
    std::istringstream words(meaning);
    std::string word;
    bool first = true;
    while (words >> word) {
        // The 1 is the space before the word. The first word of a line is exempt, so one longer
        // than 57 characters overruns the width instead of leaving an empty line before it.
        if (!first && line.size() + 1 + word.size() > LINE_WIDTH) {
            out << line << "\n";
            line = indent;
            first = true;
        }
        line += (first ? "" : " ") + word;
        first = false;
    }
    out << line << "\n";
}

// N is deduced from the array, so a row added to a table needs no count changed.
template <std::size_t N>
void writeEntries(std::ostream& out, const Entry (&entries)[N]) {
    for (const Entry& entry : entries) {
        writeEntry(out, entry.term, entry.meaning);
    }
}

}  // namespace

CommandLineRequest commandLineRequest(int argc, char** argv) {
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
            return CommandLineRequest::Help;
        }
        if (std::strcmp(word, "--version") == 0) {
            return CommandLineRequest::Version;
        }
        for (const FreeglutOption& option : FREEGLUT_OPTIONS) {
            // In "-display --help" the second word is the display's name: i steps over it and the
            // answer is Run. When the option is the last word, i passes argc and the outer loop
            // ends; the break leaves only the loop over the table.
            if (option.value != nullptr && std::strcmp(word, option.name) == 0) {
                ++i;
                break;
            }
        }
    }
    return CommandLineRequest::Run;
}

std::string helpText(WindowSystem system) {
    std::ostringstream out;
    out << "Usage: aacube [FREEGLUT OPTION]...\n"
           "       aacube --help | --version\n"
           "\n"
           "Shows framebuffer objects and multisample anti-aliasing at work: every frame a\n"
           "lit, spinning teapot is rendered into a 256 x 256 offscreen framebuffer with 4\n"
           "samples a pixel, resolved by a blit into a mipmapped texture and shown on a\n"
           "cube that you orbit with the mouse. At start-up it prints which extensions it\n"
           "found and the multisample framebuffer's attachments and completeness.\n"
           "\n"
           "Options:\n";
    writeEntries(out, OWN_OPTIONS);
    out << "\nOptions that freeglut takes:\n";
    for (const FreeglutOption& option : FREEGLUT_OPTIONS) {
        if (appliesOn(option.applies, system)) {
            // The value is nullptr for most options, and a std::string must not be built from
            // that, so the space and the word are each added only when there is one.
            writeEntry(out,
                       std::string(option.name) + (option.value ? " " : "") +
                           (option.value ? option.value : ""),
                       option.meaning);
        }
    }
    out << "\n" << CONTROLS_HEADING << ":\n";
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
        writeEntry(out, CONTROLS[i].term, CONTROLS[i].meaning);
    }
    out << "\nEnvironment:\n";
    // On Windows DISPLAY drops out here, while the two Mesa variables stay, with the proviso in
    // front of their meanings.
    for (const Variable& variable : ENVIRONMENT) {
        if (appliesOn(variable.applies, system)) {
            writeEntry(out, variable.name, meaningOn(variable.applies, system, variable.meaning));
        }
    }
    out << "\n"
           "Exit status: 0 when ESC or closing the window ends it, and after --help or\n"
           "--version; 1 when freeglut cannot "
        << (system == WindowSystem::X11 ? "open the display or a window.\n" : "open a window.\n");
    return out.str();
}

std::string versionText() {
    return std::string("aacube ") + AACUBE_VERSION + "\n";
}

// Expects argv as glutInit leaves it, or freeglut's own options would be reported too; with
// nothing after argv[0] it writes nothing.
void reportUnknownArguments(int argc, char** argv, std::ostream& out) {
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        out << "aacube: unknown argument \"" << argv[i] << "\"; see aacube --help\n";
    }
}
