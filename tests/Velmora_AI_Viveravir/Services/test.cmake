# The update notice's views are loaded from the application's QML module.
target_link_libraries(${TEST_TARGET} PRIVATE viveravir_coreplugin)
