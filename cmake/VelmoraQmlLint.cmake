# The QML lint. qt_add_qml_module gives each QML module a <target>_qmllint
# target: qmllint over the module's files, with the build's QML folder and
# Qt's as import paths, failing on any warning. velmora_qmllint(<target>...)
# makes one target that runs those of the modules given, and a test that
# builds it, so a new warning in one of them fails the suite.

# Debian's Qt5Compat.GraphicalEffects.private names a type file that the
# package does not ship, so the lint warns at every import of the effects.
# The lint looks in the build's QML folder before Qt's: a copy of that
# module's qmldir there, with its files and an empty type file, stands in.
function(_velmora_qmllint_effects_stand_in)
  set(_fx "${Qt6_DIR}/../../qt6/qml/Qt5Compat/GraphicalEffects/private")
  if(NOT EXISTS "${_fx}/qmldir" OR EXISTS "${_fx}/plugins.qmltypes")
    return()
  endif()
  set(_stand_in "${CMAKE_BINARY_DIR}/qml/Qt5Compat/GraphicalEffects/private")
  file(MAKE_DIRECTORY "${_stand_in}")
  configure_file("${_fx}/qmldir" "${_stand_in}/qmldir" COPYONLY)
  file(GLOB _fx_qml "${_fx}/*.qml")
  file(COPY ${_fx_qml} DESTINATION "${_stand_in}")
  file(WRITE "${_stand_in}/plugins.qmltypes" "import QtQuick.tooling 1.2\nModule {}\n")
endfunction()

function(velmora_qmllint)
  _velmora_qmllint_effects_stand_in()
  add_custom_target(velmora_qmllint)
  foreach(_t IN LISTS ARGN)
    if(NOT TARGET ${_t}_qmllint)
      message(FATAL_ERROR "velmora_qmllint: ${_t} has no QML to lint")
    endif()
    add_dependencies(velmora_qmllint ${_t}_qmllint)
  endforeach()
  add_test(NAME qmllint COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target velmora_qmllint)
  # Builds in the shared build tree: one at a time.
  set_tests_properties(qmllint PROPERTIES RESOURCE_LOCK build_tree TIMEOUT 600)
endfunction()
