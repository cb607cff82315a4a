# OpenGL and freeglut on Windows: opengl32 and glu32 come with the system, freeglut is the static
# library built for this build folder.
find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)
# The static freeglut wants FREEGLUT_STATIC in its users (no dllimport) and the system libraries
# it calls.
set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FREEGLUT_STATIC)
set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_LINK_LIBRARIES winmm gdi32)
set(AACUBE_GL_LIBRARIES GLUT::GLUT OpenGL::GLU OpenGL::GL)

# Built here for Windows, the tests run under Wine, in a Wine prefix of this build folder.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(AACUBE_WINE wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    ${AACUBE_WINE})
endif()
