# The key-down handler's tests load it from its QML module.
target_link_libraries(${TEST_TARGET} PRIVATE velmora_qml_modules)
