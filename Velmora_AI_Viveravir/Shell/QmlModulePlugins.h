#pragma once

// The static plugins of the application's QML modules. A program that loads
// the application's QML includes this in exactly one of its source files and
// links velmora_qml_modules.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraDesignPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraNoteDataPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraModelCatalogPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraSummariesPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraParticipantsPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraNotificationsPlugin)
Q_IMPORT_QML_PLUGIN(DazidozeRizovaEditorPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraOnboardingPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraSettingsPlugin)
Q_IMPORT_QML_PLUGIN(VelmoraFeedbackPlugin)
