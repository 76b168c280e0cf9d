# The Debian package, made by CPack from the install rules:
#   cpack --config <build>/CPackConfig.cmake -G DEB
# Libraries the programs link are declared by dpkg-shlibdeps; what they load
# at run time (QML modules, Qt plugins, the speech model) is named here.

set(CPACK_PACKAGE_NAME "velmora")
set(CPACK_PACKAGE_VENDOR "${VELMORA_DEVELOPER_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Meeting notetaker with live transcription and local summaries")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMORA_HOMEPAGE}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "velmora")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(VELMORA_PACKAGE_MAINTAINER "${VELMORA_DEVELOPER_NAME} <packages@velmora.ai>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n"
  " ${VELMORA_DISPLAY_NAME} records the microphone and what the computer plays\n"
  " during a meeting, transcribes both sides live on the machine, and writes a\n"
  " transcript and a structured summary made by a local language model. Notes\n"
  " are kept in a local database and edited as markdown.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

# Loaded at run time, so dpkg-shlibdeps cannot see them: the QML modules the
# views import, the monospace font, the pocketsphinx en-us model the speech
# recogniser reads and the hunspell dictionary the editor's spelling marks are
# checked against.
# (The Qt plugins used come with libraries the programs link: xcb with Qt
# GUI, the SVG image and icon plugins with Qt SVG, TLS with Qt Network.)
set(VELMORA_RUNTIME_PACKAGES
  qml6-module-qtqml
  qml6-module-qtqml-models
  qml6-module-qtqml-workerscript
  qml6-module-qtquick
  qml6-module-qtquick-controls
  qml6-module-qtquick-templates
  qml6-module-qtquick-layouts
  qml6-module-qtquick-dialogs
  # The file dialog's own implementation, where the desktop has no native one.
  qml6-module-qt-labs-folderlistmodel
  qml6-module-qtquick-window
  qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects
  qml6-module-qt-labs-lottieqt
  # The monospace token's face, looked up by family name at run time.
  fonts-dejavu-core
  pocketsphinx-en-us
  "hunspell-en-us | hunspell-dictionary")
list(JOIN VELMORA_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# A sound server for capture and a Secret Service for the stored tokens.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, gnome-keyring | kwalletmanager")

include(CPack)
