# QML type registration includes the headers of QML_ELEMENT types by file name.
target_include_directories(${TARGET} PRIVATE "${FOLDER}")
