# The view tests load the editor's QML module.
target_link_libraries(${TEST_TARGET} PRIVATE dazidozerizova_editorplugin)
