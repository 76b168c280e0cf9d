# The fakes of the sound server and recogniser, flite's voice, and an X
# client of the test's own for the window the real dictation types into.
pkg_check_modules(VELMORA_TEST_X11 REQUIRED IMPORTED_TARGET x11 xi xtst)
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support velmora_test_speech PkgConfig::VELMORA_TEST_X11 velmora_qml_modules)
target_compile_definitions(${TEST_TARGET} PRIVATE
  VELMORA_POCKETSPHINX_MODEL_DIR_FOR_TEST="${VELMORA_POCKETSPHINX_MODEL_DIR}")

# The application's notes field on a real X server, for the insertion into
# this process's own focused field.
add_executable(dictation_notes_field_probe "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/probe/NotesFieldProbe.cpp")
target_link_libraries(dictation_notes_field_probe PRIVATE velmora_platform dazidozerizova_editor dazidozerizova_editorplugin Qt6::Quick)
add_dependencies(${TEST_TARGET} dictation_notes_field_probe)
target_compile_definitions(${TEST_TARGET} PRIVATE
  NOTES_FIELD_PROBE="$<TARGET_FILE:dictation_notes_field_probe>")
