# The tray's tests drive it through the wired application.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_shell velmora_qml_modules)
