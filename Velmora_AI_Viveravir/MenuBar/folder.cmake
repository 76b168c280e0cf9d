# The tray item uses the widget-based system tray and its menu. Kept private,
# so that only this library is built as a widget user: programs and tests
# linking it get the library, not the widget definitions.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${TARGET} PRIVATE Qt6::Widgets)

# The global hot key is an X11 key grab on a connection of its own.
pkg_check_modules(VELMORA_XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(${TARGET} PRIVATE PkgConfig::VELMORA_XCB)
