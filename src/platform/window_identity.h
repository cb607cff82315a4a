#pragma once
// What the desktop knows the program's window by.

// Gives the current GL context's window what a dock, a task switcher or a window manager ties to
// the program's menu entry: on X11 its class (WM_CLASS, instance "aacube" and the class the
// desktop entry names as StartupWMClass), the process id (_NET_WM_PID) and the program's icon
// at a few sizes (_NET_WM_ICON). The title stays as it is. Windows takes the icon from the
// executable's resources, so there this does nothing.
void identifyWindow();
