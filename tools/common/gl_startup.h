#pragma once
// The program's start-up for code that draws with the program's own functions outside its event
// loop: the tools and the GL test suites.

#include "app/startup.h"
#include "driverinfo/driver_info.h"

#include <iostream>
#include <sstream>

// Keeps what is written to std::cout while it lives from reaching standard output.
class QuietCout {
  public:
    QuietCout() : previous_(std::cout.rdbuf(kept_.rdbuf())) {}
    ~QuietCout() { std::cout.rdbuf(previous_); }
    QuietCout(const QuietCout&) = delete;
    QuietCout& operator=(const QuietCout&) = delete;

  private:
    std::ostringstream kept_;
    std::streambuf* previous_;
};

// Where a start-up window opens.
enum class WindowPlace {
    Program,   // at (100, 100), where the program's window opens
    TopRight,  // in the screen's top-right corner, clear of the program's window
};

// freeglut initialised with `title` as the whole command line, and a width x height window of the
// program's kind (double-buffered RGBA with depth and stencil) titled `title`, its context
// current. Its display callback does nothing, since the caller draws when it chooses; its reshape
// callback is onReshape.
void openStartUpWindow(const char* title, int width, int height, WindowPlace place);

// Driver information for the current context and the program's entry points, as loadExtensions
// loads them, with the support lines kept back.
DriverInfo loadDriverEntryPoints();

// The program's start-up after its window (startUpInContext, app/startup.h) in the current
// context, after what the program's own start-up has before it: shared state reset, and an
// identity model-view, which setupLighting places light 0 under. What it prints is kept back.
// Returns the driver information.
DriverInfo startUpInCurrentContext(
    RenderTargets targets = RenderTargets::Built,
    MultisampleTextures multisample = MultisampleTextures::AsTheDriverHas);

// A tool's start-up short of the render targets and the event loop: openStartUpWindow at the
// program's place, then startUpInCurrentContext without render targets.
DriverInfo startUpWithoutLoop(const char* title, int width, int height);

// A tool's start-up with the render targets. False, with "<title>: the driver has no framebuffer
// objects" on standard error, where the driver has none.
bool startUpWithRenderTargets(const char* title, int width, int height);
