add_executable(applog_probe "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/probe/AppLogProbe.cpp")
target_link_libraries(applog_probe PRIVATE velmora_foundation)
add_dependencies(${TEST_TARGET} applog_probe)
target_compile_definitions(${TEST_TARGET} PRIVATE APPLOG_PROBE="$<TARGET_FILE:applog_probe>")
