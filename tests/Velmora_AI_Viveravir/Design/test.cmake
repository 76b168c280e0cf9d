# A floating view in a real window on a private X server, and the test's own
# X client that reads the window's shape and stands in for a compositor.
pkg_check_modules(VELMORA_TEST_SHAPE_X11 REQUIRED IMPORTED_TARGET x11 xext)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::VELMORA_TEST_SHAPE_X11)
add_executable(floating_shape_probe "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/probe/FloatingShapeProbe.cpp")
target_link_libraries(floating_shape_probe PRIVATE velmora_design Qt6::Quick Qt6::QuickControls2)
add_dependencies(${TEST_TARGET} floating_shape_probe)
target_compile_definitions(${TEST_TARGET} PRIVATE
  FLOATING_SHAPE_PROBE="$<TARGET_FILE:floating_shape_probe>")
