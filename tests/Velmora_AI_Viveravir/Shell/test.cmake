# The update notice's views and the real start load the application's QML
# modules; the real start also runs its binary.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_qml_modules)
target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_APP_BINARY="$<TARGET_FILE:velmora>")
add_dependencies(${TEST_TARGET} velmora)
