# The hold key and the paste keystroke go through the X server: raw key
# events of the input extension, and the test extension's synthetic keys.
pkg_check_modules(VELMORA_X11_INPUT REQUIRED IMPORTED_TARGET x11 xi xtst)
target_link_libraries(${TARGET} PRIVATE PkgConfig::VELMORA_X11_INPUT)
