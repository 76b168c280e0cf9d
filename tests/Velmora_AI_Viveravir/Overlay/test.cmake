# The stop test taps the real pill, which loads the application's QML modules.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_qml_modules)
