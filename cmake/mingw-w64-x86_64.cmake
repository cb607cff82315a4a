# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix-threads variant).
# Everything is linked statically, so the executables need only the DLLs that come with Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(AACUBE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${AACUBE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AACUBE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${AACUBE_MINGW_TRIPLET}-windres)

# Headers and libraries from the MinGW tree and from the prefixes given in CMAKE_PREFIX_PATH (the
# Windows builds of freeglut and GoogleTest), never from the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${AACUBE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config would otherwise describe the build machine's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "")

# Hardened like a Debian build: a stack protector (GCC then links its libssp, statically here) and
# an image that Windows may load at a random address anywhere in the 64-bit space with its data
# not executable. binutils 2.40 marks images so by default, but Debian's MinGW binutils has turned
# those defaults off before, so they are asked for. Freeglut and GoogleTest, built with this file
# too, get the same.
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--dynamicbase,--nxcompat,--high-entropy-va")

# Where the Windows builds of the dependencies are installed; searched like the MinGW tree.
set(AACUBE_WINDOWS_PREFIX "" CACHE PATH "Prefix holding the Windows builds of the dependencies")
if(AACUBE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${AACUBE_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AACUBE_WINDOWS_PREFIX)
