# What keeps a cold build cheap: precompiled headers of the Qt, standard and
# GoogleTest headers nearly every file includes, and unity builds (several
# sources of one target compiled as one). Applied once, after every target is
# declared, so the modules and test folders need say nothing about it.
#
#   VELMORA_PCH    precompiled headers (ON)
#   VELMORA_UNITY  unity builds (ON)
#
# A source that does not build beside the others of its target (macros of a
# system header, file-local names that clash) is listed in
# VELMORA_UNITY_EXCLUDE below and compiled on its own.
option(VELMORA_PCH "Precompile the common Qt, standard and GoogleTest headers" ON)
option(VELMORA_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(VELMORA_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
# The sanitizer builds exist to run the tests. The program's code is built at
# -O1 there (see the top-level list), and the test programs' own code, whose
# run time is small beside the program's, without optimisation: half the
# compile time of -O2 for the files that are nearly half the build.
set(_velmora_test_optimization -O0)

# Headers by what a target links: every target has Qt Core; Gui, Qml, Quick
# and the test frameworks join when the target links them.
set(_velmora_pch_std
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <functional> <map>
  <memory> <mutex> <optional> <span> <string> <utility> <variant> <vector>)
set(_velmora_pch_core
  <QObject> <QString> <QStringList> <QList> <QHash> <QSet> <QVariant> <QVariantMap> <QVariantList>
  <QByteArray> <QDateTime> <QTimeZone> <QUrl> <QUuid> <QDir> <QFile> <QFileInfo> <QSaveFile>
  <QRegularExpression> <QTimer> <QPointer> <QCoreApplication> <QJsonObject> <QJsonArray>
  <QJsonDocument> <QLocale> <QFuture> <QThread> <QDebug>)
# Not QGuiApplication nor QTest (which includes it): its native interface
# declares X11's Display in the global namespace.
set(_velmora_pch_gui <QColor> <QImage> <QPainter> <QRectF>)
set(_velmora_pch_qml <QtQml/qqmlregistration.h> <QQmlEngine>)
set(_velmora_pch_quick <QQuickItem> <QQuickWindow>)
set(_velmora_pch_test <gtest/gtest.h> <gmock/gmock.h> <QSignalSpy> <QTemporaryDir>)

# All targets declared under a folder, recursively.
function(_velmora_targets_under dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _velmora_targets_under("${_sub}" _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Whether a target links `wanted` (a Qt or GoogleTest target), directly or
# through the project's own libraries.
function(_velmora_links target wanted out)
  set(_seen "")
  set(_queue ${target})
  while(_queue)
    list(POP_FRONT _queue _t)
    if(_t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${_t})
      continue()
    endif()
    get_target_property(_imported ${_t} IMPORTED)
    if(_imported)
      continue()
    endif()
    get_target_property(_type ${_t} TYPE)
    set(_links "")
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_iface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_iface)
      list(APPEND _links ${_iface})
    endif()
    foreach(_l IN LISTS _links)
      # $<LINK_ONLY:x> and other wrappers name the target inside.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      if(_l MATCHES "^\\$<" OR _l MATCHES "^-")
        continue()
      endif()
      list(APPEND _queue ${_l})
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# The kind of a target, by what it links (core, core_gui, ..., and _test for
# the test programs), and the targets that kind links.
function(_velmora_kind target out_kind out_links)
  set(_kind core)
  set(_kind_links Qt6::Core)
  _velmora_links(${target} Qt6::Gui _gui)
  _velmora_links(${target} Qt6::Qml _qml)
  _velmora_links(${target} Qt6::Quick _quick)
  _velmora_links(${target} GTest::gtest _gtest)
  _velmora_links(${target} GTest::gmock _gmock)
  _velmora_links(${target} Qt6::Test _qttest)
  if(_gui)
    string(APPEND _kind _gui)
    list(APPEND _kind_links Qt6::Gui)
  endif()
  if(_qml)
    string(APPEND _kind _qml)
    list(APPEND _kind_links Qt6::Qml)
  endif()
  if(_quick AND _gui)
    string(APPEND _kind _quick)
    list(APPEND _kind_links Qt6::Quick)
  endif()
  if(_gtest AND _gmock AND _qttest AND _gui)
    string(APPEND _kind _test)
    list(APPEND _kind_links GTest::gtest GTest::gmock Qt6::Test)
  endif()
  set(${out_kind} ${_kind} PARENT_SCOPE)
  set(${out_links} ${_kind_links} PARENT_SCOPE)
endfunction()

# The host target of one kind's precompiled header, declared in the calling
# folder. Qt Test defines the folder of the target into every file that uses
# it, so the tests' host is declared in the tests' folder (tests/).
function(velmora_pch_host kind)
  set(_headers ${_velmora_pch_std} ${_velmora_pch_core})
  if(kind MATCHES "_gui")
    list(APPEND _headers ${_velmora_pch_gui})
  endif()
  if(kind MATCHES "_qml")
    list(APPEND _headers ${_velmora_pch_qml})
  endif()
  if(kind MATCHES "_quick")
    list(APPEND _headers ${_velmora_pch_quick})
  endif()
  if(kind MATCHES "_test")
    list(APPEND _headers ${_velmora_pch_test})
  endif()
  set(_host velmora_pch_${kind})
  set(_stub "${CMAKE_BINARY_DIR}/pch/${_host}.cpp")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/pch")
  file(WRITE "${_stub}.in" "// The host of the ${kind} precompiled header.\n")
  configure_file("${_stub}.in" "${_stub}" COPYONLY)
  add_library(${_host} STATIC EXCLUDE_FROM_ALL "${_stub}")
  target_link_libraries(${_host} PRIVATE ${ARGN})
  set_target_properties(${_host} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  if((VELMORA_SANITIZE OR VELMORA_TSAN) AND kind MATCHES "_test$")
    target_compile_options(${_host} PRIVATE ${_velmora_test_optimization})
  endif()
  target_precompile_headers(${_host} PRIVATE ${_headers})
endfunction()

function(velmora_speed_up_build)
  _velmora_targets_under("${CMAKE_SOURCE_DIR}" _all)
  foreach(_t IN LISTS _all)
    get_target_property(_type ${_t} TYPE)
    # Each QML module's generated plugin and its import unit are one small
    # source each, but one that includes Qt's plugin headers: with the
    # module's precompiled header they cost a tenth.
    if(_t MATCHES "plugin(_init)?$" AND VELMORA_PCH
       AND (_type STREQUAL "STATIC_LIBRARY" OR _type STREQUAL "OBJECT_LIBRARY"))
      _velmora_kind(${_t} _kind _kind_links)
      if(NOT TARGET velmora_pch_${_kind})
        velmora_pch_host(${_kind} ${_kind_links})
      endif()
      target_precompile_headers(${_t} REUSE_FROM velmora_pch_${_kind})
      continue()
    endif()
    if(NOT (_type STREQUAL "STATIC_LIBRARY" OR _type STREQUAL "EXECUTABLE"))
      continue()
    endif()
    # Qt's generated resource and registration targets are its own.
    if(_t MATCHES "(plugin|_resources_[0-9]+|_qmlcache|_tooling|_init)$" OR _t MATCHES "^velmora_pch_")
      continue()
    endif()
    get_target_property(_sources ${_t} SOURCES)
    set(_cxx FALSE)
    foreach(_s IN LISTS _sources)
      if(_s MATCHES "\\.cpp$")
        set(_cxx TRUE)
        break()
      endif()
    endforeach()
    if(NOT _cxx)
      continue()
    endif()
    _velmora_links(${_t} Qt6::Core _core)
    if(NOT _core)
      continue()
    endif()
    _velmora_kind(${_t} _kind _kind_links)
    if((VELMORA_SANITIZE OR VELMORA_TSAN) AND _kind MATCHES "_test$")
      target_compile_options(${_t} PRIVATE ${_velmora_test_optimization})
    endif()
    if(VELMORA_PCH)
      # One precompiled header per kind of target (what it links), built
      # once by a small host target of that kind and reused by every target
      # of the kind: each took as long to precompile as a dozen sources.
      set(_host velmora_pch_${_kind})
      if(NOT TARGET ${_host})
        velmora_pch_host(${_kind} ${_kind_links})
      endif()
      target_precompile_headers(${_t} REUSE_FROM ${_host})
      # A source with flags of its own (the kernels' instruction sets) cannot
      # use a header precompiled without them.
      foreach(_s IN LISTS _sources)
        get_source_file_property(_opts "${_s}" TARGET_DIRECTORY ${_t} COMPILE_OPTIONS)
        get_source_file_property(_flags "${_s}" TARGET_DIRECTORY ${_t} COMPILE_FLAGS)
        if(_opts OR _flags)
          set_source_files_properties("${_s}" TARGET_DIRECTORY ${_t} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
      endforeach()
    endif()
    if(VELMORA_UNITY)
      set_target_properties(${_t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH})
      # A fixture in an anonymous namespace is fine in a test file; in a
      # batch the file is an included one, which GCC warns about.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${_t} PRIVATE -Wno-subobject-linkage)
      endif()
      foreach(_s IN LISTS _sources)
        foreach(_re IN LISTS VELMORA_UNITY_EXCLUDE)
          if(_s MATCHES "${_re}")
            set_source_files_properties("${_s}" TARGET_DIRECTORY ${_t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
          endif()
        endforeach()
      endforeach()
    endif()
  endforeach()
endfunction()

# Sources compiled on their own, outside the unity batches (regular
# expressions over their paths), each with the reason.
set(VELMORA_UNITY_EXCLUDE
  # Xlib's macros (None, Bool, Status) would reach the files after them.
  "/X11TextInserter\\.cpp$"
  "/X11KeyEventSource\\.cpp$"
  "/CompositorWatch\\.cpp$"
  # File-local helpers, fixtures or aliases that share a name with another
  # file's of the same target (matched by file name, wherever it lives).
  "/AppNotifier\\.cpp$"
  "/BlockScanner\\.cpp$"
  "/BpeTokenizer\\.cpp$"
  "/EchoPathTest\\.cpp$"
  "/ExplorationHubTest\\.cpp$"
  "/FreedesktopNotificationCenter\\.cpp$"
  "/LiveTranscriptionTest\\.cpp$"
  "/MarkdownEditorConfiguration\\.cpp$"
  "/MarkdownHTMLRenderer\\.cpp$"
  "/MarkdownTable\\.cpp$"
  "/MarkdownToken\\.cpp$"
  "/MeetingReminderGalleryTest\\.cpp$"
  "/MicrophoneClients\\.cpp$"
  "/ModelDeletionTest\\.cpp$"
  "/NeuralSpeechDownloadTest\\.cpp$"
  "/NoteFileMirror\\.cpp$"
  "/NotePageController\\.cpp$"
  "/NoteViewText\\.cpp$"
  "/NotesStore\\.cpp$"
  "/OnboardingPagesTest\\.cpp$"
  "/ParticipantsStore\\.cpp$"
  "/PermissionsManagerTest\\.cpp$"
  "/PocketSphinxStreamingTest\\.cpp$"
  "/ReferenceDownloadTest\\.cpp$"
  "/ReferenceFeedbackTest\\.cpp$"
  "/ReferenceFloatingWindowsTest\\.cpp$"
  "/ReferenceMainViewTest\\.cpp$"
  "/ReferenceParticipantsTest\\.cpp$"
  "/ReferenceRecordingTest\\.cpp$"
  "/ReferenceSearchPaletteTest\\.cpp$"
  "/ResumableFileDownloader\\.cpp$"
  "/SafetensorsFile\\.cpp$"
  "/ServiceMarks\\.cpp$"
  "/SessionRecoveryTest\\.cpp$"
  "/ShareModelTest\\.cpp$"
  "/SidebarTest\\.cpp$"
  "/SpellingTest\\.cpp$"
  "/StylingTest\\.cpp$"
  "/TdtModelConfig\\.cpp$"
  "/ToolbarFormattingTest\\.cpp$"
  "/TranscriptionEngineTest\\.cpp$"
  "/TransformerModel\\.cpp$"
  "/TypingHelpersTest\\.cpp$"
  "/PathologicalStylingTest\\.cpp$"
  "/UpdateGalleryTest\\.cpp$"
  "/VelmoraViveravirAppTest\\.cpp$"
  "/WhatsNewCardTest\\.cpp$")
