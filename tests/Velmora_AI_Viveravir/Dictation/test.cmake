# The fakes of the sound server and recogniser, flite's voice, and an X
# client of the test's own for the window the real dictation types into.
pkg_check_modules(VELMORA_TEST_X11 REQUIRED IMPORTED_TARGET x11 xi xtst)
target_link_libraries(${TEST_TARGET} PRIVATE velmora_test_support velmora_test_speech PkgConfig::VELMORA_TEST_X11 velmora_qml_modules)
target_compile_definitions(${TEST_TARGET} PRIVATE
  VELMORA_POCKETSPHINX_MODEL_DIR_FOR_TEST="${VELMORA_POCKETSPHINX_MODEL_DIR}")
