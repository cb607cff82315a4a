#pragma once
// For the tools that run the program's own drawing outside its event loop.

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

// The program's start-up short of the render targets and the event loop: shared state, a
// width x height window titled `title` whose display callback does nothing (the tool calls
// onDisplay itself), GL state, renderTexture, driver information and entry points, with the
// support lines kept back. Returns the driver information.
DriverInfo startUpWithoutLoop(const char* title, int width, int height);
