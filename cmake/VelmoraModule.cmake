# Each module library collects the C++ and QML files of its folders by glob,
# so a subsystem adds files without touching the build. A folder may keep a
# `folder.cmake` for what a glob cannot say (singleton QML types, extra
# libraries); it is included with TARGET set to the module's library, before
# the QML module is declared.

function(velmora_collect_sources root out_cpp out_qml out_res)
  file(GLOB_RECURSE cpp CONFIGURE_DEPENDS
    "${root}/*.cpp" "${root}/*.h")
  list(FILTER cpp EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB_RECURSE qml CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.qml" "${root}/*.js")
  file(GLOB_RECURSE res CONFIGURE_DEPENDS RELATIVE "${root}"
    "${root}/Resources/*")
  list(FILTER res EXCLUDE REGEX "\\.(qml|js|cpp|h|cmake)$")
  set(${out_cpp} "${cpp}" PARENT_SCOPE)
  set(${out_qml} "${qml}" PARENT_SCOPE)
  set(${out_res} "${res}" PARENT_SCOPE)
endfunction()

# velmora_module(<target> URI <uri>): a static library over the folder that
# calls it, with one QML module when the folder has QML files.
macro(velmora_module target)
  cmake_parse_arguments(VM "" "URI" "" ${ARGN})
  velmora_collect_sources("${CMAKE_CURRENT_SOURCE_DIR}" _vm_cpp _vm_qml _vm_res)
  add_library(${target} STATIC ${_vm_cpp})
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  # QML type registration includes the headers of QML_ELEMENT types by bare
  # file name, so the library sees every folder that holds headers.
  set(_vm_header_dirs "")
  foreach(_f IN LISTS _vm_cpp)
    if(_f MATCHES "\\.h$")
      get_filename_component(_d "${_f}" DIRECTORY)
      list(APPEND _vm_header_dirs "${_d}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _vm_header_dirs)
  target_include_directories(${target} PRIVATE ${_vm_header_dirs})
  set(TARGET ${target})
  file(GLOB_RECURSE _vm_folder_cmake CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/folder.cmake")
  foreach(_f IN LISTS _vm_folder_cmake)
    get_filename_component(FOLDER "${_f}" DIRECTORY)
    include("${_f}")
  endforeach()
  if(_vm_qml OR _vm_res)
    qt_add_qml_module(${target}
      URI ${VM_URI}
      VERSION 1.0
      RESOURCE_PREFIX /
      QML_FILES ${_vm_qml}
      RESOURCES ${_vm_res}
)
  endif()
endmacro()
