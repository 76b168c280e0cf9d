# A client of the test's own on a private X server: the stand-in compositor.
pkg_check_modules(VELMORA_TEST_DESKTOP_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::VELMORA_TEST_DESKTOP_X11)
