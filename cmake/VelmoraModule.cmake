# Each module library collects the C++ and QML files of its folders by glob,
# so a subsystem adds files without touching the build. A folder may keep a
# `folder.cmake` for what a glob cannot say (extra resources, libraries); it
# is included with TARGET set to the module's library, before the QML module
# is declared.
#
# Headers are included by their path from the module's source root
# ("Foundation/AppLog.h", "Parsing/BlockScanner.h"). Where several modules
# share one source root (Velmora_AI_Viveravir/), each module publishes an
# include root of its own under the build folder that holds only its folders,
# so a library sees the folders of the modules it links and no others: an
# include of a higher layer does not build.

# Every module's folders, for the test table: VELMORA_FOLDER_MODULE_<path>.
function(_velmora_register_folder path target)
  string(MAKE_C_IDENTIFIER "${path}" _key)
  set_property(GLOBAL PROPERTY "VELMORA_FOLDER_MODULE_${_key}" "${target}")
endfunction()

# The module that owns a source folder (a path from the repository root, e.g.
# Velmora_AI_Viveravir/Platform/Audio), taken from its longest registered prefix.
function(velmora_module_of_folder path out)
  set(_p "${path}")
  while(_p)
    string(MAKE_C_IDENTIFIER "${_p}" _key)
    get_property(_t GLOBAL PROPERTY "VELMORA_FOLDER_MODULE_${_key}")
    if(_t)
      set(${out} "${_t}" PARENT_SCOPE)
      return()
    endif()
    get_filename_component(_p "${_p}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# velmora_module(<target> [URI <uri>] [CLASS_NAME <plugin class>]
#                [FOLDERS <folder>...] [QML_BASE <folder>]
#                [QML_DEPENDS <uri>...] [INCLUDE_ROOT <name>])
#
# A static library over FOLDERS (relative to the calling directory; all of it
# when none are given), with one QML module when the folders hold QML files or
# QML-registered C++ types. QML files get resource paths relative to QML_BASE
# under the URI's path, so a module over Design/ with URI Velmora.Design
# serves qrc:/Velmora/Design/PillButton.qml. QML_DEPENDS names the modules
# its QML and its types use, so the lint and the compiler find their types.
# INCLUDE_ROOT names an include root that several modules of one layer
# share (each adds its folders to it). Files under a folder's
# Resources/ go to qrc:/Velmora/Resources/... whichever module holds them.
function(velmora_module target)
  cmake_parse_arguments(VM "" "URI;CLASS_NAME;QML_BASE;INCLUDE_ROOT" "FOLDERS;QML_DEPENDS" ${ARGN})
  set(_src "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH _src_rel "${CMAKE_SOURCE_DIR}" "${_src}")
  if(VM_FOLDERS)
    set(_roots "")
    foreach(_f IN LISTS VM_FOLDERS)
      list(APPEND _roots "${_src}/${_f}")
    endforeach()
  else()
    set(_roots "${_src}")
  endif()

  set(_cpp "")
  set(_qml "")
  set(_res "")
  foreach(_root IN LISTS _roots)
    file(GLOB_RECURSE _c CONFIGURE_DEPENDS "${_root}/*.cpp" "${_root}/*.h")
    list(FILTER _c EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB_RECURSE _q CONFIGURE_DEPENDS "${_root}/*.qml" "${_root}/*.js")
    file(GLOB_RECURSE _r CONFIGURE_DEPENDS "${_root}/Resources/*")
    list(FILTER _r EXCLUDE REGEX "\\.(qml|js|cpp|h|cmake)$")
    list(APPEND _cpp ${_c})
    list(APPEND _qml ${_q})
    list(APPEND _res ${_r})
  endforeach()

  add_library(${target} STATIC ${_cpp})

  if(VM_FOLDERS)
    # The module's own include root: links to its folders, nothing else.
    if(VM_INCLUDE_ROOT)
      set(_inc "${CMAKE_BINARY_DIR}/include/${VM_INCLUDE_ROOT}")
    else()
      set(_inc "${CMAKE_BINARY_DIR}/include/${target}")
    endif()
    file(MAKE_DIRECTORY "${_inc}")
    if(NOT VM_INCLUDE_ROOT)
      file(GLOB _existing RELATIVE "${_inc}" LIST_DIRECTORIES true "${_inc}/*")
      foreach(_e IN LISTS _existing)
        if(NOT _e IN_LIST VM_FOLDERS)
          file(REMOVE "${_inc}/${_e}")
        endif()
      endforeach()
    endif()
    foreach(_f IN LISTS VM_FOLDERS)
      if(_f MATCHES "/")
        message(FATAL_ERROR "velmora_module(${target}): FOLDERS are top-level folders, not ${_f}")
      endif()
      if(NOT IS_SYMLINK "${_inc}/${_f}")
        file(CREATE_LINK "${_src}/${_f}" "${_inc}/${_f}" SYMBOLIC)
      endif()
      _velmora_register_folder("${_src_rel}/${_f}" ${target})
    endforeach()
    target_include_directories(${target} PUBLIC "${_inc}")
  else()
    target_include_directories(${target} PUBLIC "${_src}")
    _velmora_register_folder("${_src_rel}" ${target})
  endif()

  # QML type registration includes the headers of QML_ELEMENT types by bare
  # file name, so the library itself sees each of its header folders.
  set(_header_dirs "")
  set(_registers_types FALSE)
  foreach(_f IN LISTS _cpp)
    if(_f MATCHES "\\.h$")
      get_filename_component(_d "${_f}" DIRECTORY)
      list(APPEND _header_dirs "${_d}")
      if(NOT _registers_types)
        file(STRINGS "${_f}" _qml_macro REGEX "^[ \t]*QML_(ELEMENT|NAMED_ELEMENT|SINGLETON|UNCREATABLE|ANONYMOUS)")
        if(_qml_macro)
          set(_registers_types TRUE)
        endif()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _header_dirs)
  target_include_directories(${target} PRIVATE ${_header_dirs})

  set(TARGET ${target})
  foreach(_root IN LISTS _roots)
    file(GLOB_RECURSE _folder_cmake CONFIGURE_DEPENDS "${_root}/folder.cmake" "${_root}/*/folder.cmake")
    list(REMOVE_DUPLICATES _folder_cmake)
    foreach(_fc IN LISTS _folder_cmake)
      get_filename_component(FOLDER "${_fc}" DIRECTORY)
      include("${_fc}")
    endforeach()
  endforeach()

  if(_res)
    # Resources keep one place in the resource tree, whichever module has them.
    foreach(_root IN LISTS _roots)
      file(GLOB_RECURSE _r CONFIGURE_DEPENDS RELATIVE "${_root}/Resources" "${_root}/Resources/*")
      list(FILTER _r EXCLUDE REGEX "\\.(qml|js|cpp|h|cmake)$")
      if(_r)
        string(MAKE_C_IDENTIFIER "${target}_${_root}" _rname)
        set(_rfiles "")
        foreach(_x IN LISTS _r)
          list(APPEND _rfiles "${_root}/Resources/${_x}")
        endforeach()
        qt_add_resources(${target} "${_rname}_resources"
          PREFIX "/Velmora/Resources"
          BASE "${_root}/Resources"
          FILES ${_rfiles})
      endif()
    endforeach()
  endif()

  if(_qml OR _registers_types)
    if(NOT VM_URI)
      message(FATAL_ERROR "velmora_module(${target}): QML files or types need a URI")
    endif()
    set(_base "${_src}")
    if(VM_QML_BASE)
      set(_base "${_src}/${VM_QML_BASE}")
    endif()
    set(_qml_rel "")
    foreach(_q IN LISTS _qml)
      file(RELATIVE_PATH _r "${_base}" "${_q}")
      file(RELATIVE_PATH _from_src "${_src}" "${_q}")
      if(NOT _r STREQUAL _from_src)
        set_source_files_properties("${_q}" PROPERTIES QT_RESOURCE_ALIAS "${_r}")
      endif()
      list(APPEND _qml_rel "${_from_src}")
    endforeach()
    string(REPLACE "." "/" _uri_path "${VM_URI}")
    set(_class_args "")
    if(VM_CLASS_NAME)
      set(_class_args CLASS_NAME ${VM_CLASS_NAME})
    endif()
    if(VM_QML_DEPENDS)
      list(APPEND _class_args DEPENDENCIES ${VM_QML_DEPENDS})
    endif()
    # The sanitizer builds run the QML from its source text: compiling every
    # file to C++ under the sanitizers cost a fifth of the test build, and
    # the release build still compiles it.
    if(VELMORA_SANITIZE OR VELMORA_TSAN)
      list(APPEND _class_args NO_CACHEGEN)
    endif()
    qt_add_qml_module(${target}
      URI ${VM_URI}
      VERSION 1.0
      RESOURCE_PREFIX /
      OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/${_uri_path}"
      ${_class_args}
      QML_FILES ${_qml_rel})
  endif()
endfunction()
