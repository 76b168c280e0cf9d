# The update notice's views load the application's QML modules.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_qml_modules)
