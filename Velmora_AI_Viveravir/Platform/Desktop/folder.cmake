# The desktop signals meeting detection reads: the accessibility bus for
# browser addresses and the X server for the active window; and the X
# server's fixes extension, which tells when a compositor comes or goes, and
# its shape extension, which lets clicks through a window's clear parts.
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2 gobject-2.0)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
pkg_check_modules(VELMORA_X11_FIXES REQUIRED IMPORTED_TARGET x11 xfixes xext)
target_link_libraries(${TARGET} PRIVATE PkgConfig::ATSPI PkgConfig::XCB PkgConfig::VELMORA_X11_FIXES)
