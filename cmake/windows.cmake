# OpenGL and freeglut on Windows: opengl32 and glu32 come with the system, freeglut is the static
# library built for this build folder.
find_package(OpenGL REQUIRED)
find_package(GLUT REQUIRED)
# The static freeglut wants FREEGLUT_STATIC in its users (no dllimport) and the system libraries
# it calls.
set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FREEGLUT_STATIC)
set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_LINK_LIBRARIES winmm gdi32)
set(AACUBE_GL_LIBRARIES GLUT::GLUT OpenGL::GLU OpenGL::GL)


# The executables' icon and version information are resource scripts, compiled by windres.
enable_language(RC)
