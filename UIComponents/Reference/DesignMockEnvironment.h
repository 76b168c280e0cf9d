#pragma once

#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"
#include "NoteData/UserNameStore.h"
#include "Mocks/MockMeetingDetections.h"
#include "Reference/ComponentsRootModel.h"
#include "Reference/ReferenceBannerController.h"
#include "Reference/ReferenceHotKeyManager.h"
#include "Reference/ReferenceNotesStore.h"
#include "Reference/ReferenceOnboardingState.h"
#include "Reference/ReferenceParticipantsStore.h"
#include "Reference/ReferenceRecordingState.h"
#include "Design/ToastState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Everything the reference build's screens run over, made once by the
// program and handed to its root window: its own preferences file, the mock
// stores and the root's model.
class DesignMockEnvironment : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reference program makes it")
    Q_PROPERTY(ComponentsRootModel *root READ root CONSTANT)
    Q_PROPERTY(ReferenceOnboardingState *onboarding READ onboarding CONSTANT)
    Q_PROPERTY(MockMeetingDetections *meetingDetection READ meetingDetection CONSTANT)
    Q_PROPERTY(ReferenceBannerController *banner READ banner CONSTANT)
    Q_PROPERTY(ReferenceHotKeyManager *hotKey READ hotKey CONSTANT)
    Q_PROPERTY(ToastState *toasts READ toasts CONSTANT)
    Q_PROPERTY(ReferenceNotesStore *notesStore READ notesStore CONSTANT)
    Q_PROPERTY(ReferenceRecordingState *recording READ recording CONSTANT)
    Q_PROPERTY(UserNameStore *userNameStore READ userNameStore CONSTANT)
    Q_PROPERTY(ReferenceParticipantsStore *participantsStore READ participantsStore CONSTANT)
    // The kit's colour tokens by name, for the gallery's swatches.
    Q_PROPERTY(QStringList colorTokens READ colorTokens CONSTANT)
public:
    // The reference build's preferences file and data folder, never the
    // application's: the participants index lives in `dataFolder`.
    DesignMockEnvironment(const QString &defaultsFile, const QString &dataFolder, QObject *parent = nullptr);

    UserDefaults &defaults() { return m_defaults; }
    ComponentsRootModel *root() { return &m_root; }
    ReferenceOnboardingState *onboarding() { return &m_onboarding; }
    MockMeetingDetections *meetingDetection() { return &m_detections; }
    ReferenceBannerController *banner() { return &m_banner; }
    ReferenceHotKeyManager *hotKey() { return &m_hotKey; }
    ToastState *toasts() { return &m_toasts; }
    ReferenceNotesStore *notesStore() { return &m_notes; }
    ReferenceRecordingState *recording() { return &m_recording; }
    UserNameStore *userNameStore() { return &m_userName; }
    const ParticipantsIndex &participantsIndex() const { return m_index; }
    ReferenceParticipantsStore *participantsStore() { return &m_participants; }
    QStringList colorTokens() const;

private:
    UserDefaults m_defaults;
    ReferenceOnboardingState m_onboarding;
    MockMeetingDetections m_detections;
    ReferenceBannerController m_banner;
    ReferenceHotKeyManager m_hotKey;
    ToastState m_toasts;
    ReferenceNotesStore m_notes;
    ReferenceRecordingState m_recording;
    UserNameStore m_userName;
    ParticipantsIndex m_index;
    ReferenceParticipantsStore m_participants;
    ComponentsRootModel m_root;
};
