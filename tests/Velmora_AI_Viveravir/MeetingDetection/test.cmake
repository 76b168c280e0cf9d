# The fakes of the desktop signals, and the recording rig for the real probe.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support velmora_qml_modules)
