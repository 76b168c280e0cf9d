# The live reminder's real window loads the reference build's QML.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_reference)
target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
