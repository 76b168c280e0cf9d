# The desktop signals meeting detection reads: the accessibility bus for
# browser addresses and the X server for the active window.
pkg_check_modules(ATSPI REQUIRED IMPORTED_TARGET atspi-2 gobject-2.0)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(${TARGET} PRIVATE PkgConfig::ATSPI PkgConfig::XCB)
