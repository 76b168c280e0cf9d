# Icons: exactly the line icons the symbol table names, from the pinned icon
# set that scripts/setup unpacks into third_party/.
set(_design_icon_dir "${CMAKE_SOURCE_DIR}/third_party/lucide-static/icons")
file(STRINGS "${FOLDER}/icons.tsv" _design_icon_lines REGEX "^[^#]")
set(_design_icons "")
foreach(_line IN LISTS _design_icon_lines)
  string(REPLACE "\t" ";" _cols "${_line}")
  list(GET _cols 1 _icon)
  list(APPEND _design_icons "${_icon}.svg")
endforeach()
list(REMOVE_DUPLICATES _design_icons)
set(_design_missing "")
foreach(_icon IN LISTS _design_icons)
  if(NOT EXISTS "${_design_icon_dir}/${_icon}")
    list(APPEND _design_missing "${_icon}")
  endif()
endforeach()
if(_design_missing)
  message(FATAL_ERROR "Icon files missing from ${_design_icon_dir}: ${_design_missing}\n"
    "Run scripts/setup to fetch the pinned icon set.")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${FOLDER}/icons.tsv")
set(_design_icon_stage "${CMAKE_CURRENT_BINARY_DIR}/design-icons")
file(MAKE_DIRECTORY "${_design_icon_stage}")
set(_design_icon_files "")
foreach(_icon IN LISTS _design_icons)
  configure_file("${_design_icon_dir}/${_icon}" "${_design_icon_stage}/${_icon}" COPYONLY)
  list(APPEND _design_icon_files "${_design_icon_stage}/${_icon}")
endforeach()
configure_file("${FOLDER}/icons.tsv" "${_design_icon_stage}/icons.tsv" COPYONLY)
list(APPEND _design_icon_files "${_design_icon_stage}/icons.tsv")
qt_add_resources(${TARGET} "velmora_design_icons"
  PREFIX "/Velmora/Icons"
  BASE "${_design_icon_stage}"
  FILES ${_design_icon_files})

# Fonts: Inter from the distribution stands in for the brand family; copied
# at build time, never committed. Missing files only mean the system font.
set(_design_font_dir "/usr/share/fonts/opentype/inter")
set(_design_font_stage "${CMAKE_CURRENT_BINARY_DIR}/design-fonts")
file(MAKE_DIRECTORY "${_design_font_stage}")
set(_design_font_files "")
foreach(_face Thin Light Regular Medium SemiBold Bold ExtraBold Black)
  if(EXISTS "${_design_font_dir}/Inter-${_face}.otf")
    configure_file("${_design_font_dir}/Inter-${_face}.otf" "${_design_font_stage}/Inter-${_face}.otf" COPYONLY)
    list(APPEND _design_font_files "${_design_font_stage}/Inter-${_face}.otf")
  endif()
endforeach()
if(_design_font_files)
  qt_add_resources(${TARGET} "velmora_design_fonts"
    PREFIX "/Velmora/Fonts"
    BASE "${_design_font_stage}"
    FILES ${_design_font_files})
else()
  message(STATUS "Inter fonts not found in ${_design_font_dir}; text uses the system font")
endif()

# The QML type registrations include the headers by file name.
target_include_directories(${TARGET} PRIVATE "${FOLDER}")
