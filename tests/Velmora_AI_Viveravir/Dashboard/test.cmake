target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::SQLITE3 velmora_qml_modules)
