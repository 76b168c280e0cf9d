# The real start loads the application's QML module and runs its binary.
target_link_libraries(${TEST_TARGET} PRIVATE viveravir_coreplugin)
target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_APP_BINARY="$<TARGET_FILE:velmora>")
add_dependencies(${TEST_TARGET} velmora)
