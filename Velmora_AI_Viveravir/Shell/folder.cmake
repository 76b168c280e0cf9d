# QML type registration includes the headers of QML_ELEMENT types by file name.
target_include_directories(${TARGET} PRIVATE "${FOLDER}")
# The application object is the widget application the tray item needs;
# kept private like the tray's.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(${TARGET} PRIVATE Qt6::Widgets)
