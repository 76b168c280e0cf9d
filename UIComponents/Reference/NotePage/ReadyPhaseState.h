#pragma once

#include "Foundation/DelayScheduler.h"
#include "States/ReferenceSummaries.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// What the ready body of the reference note page keeps while it is shown:
// the title being edited, the picked template and the summary it was
// re-made with, and the reveal flag. A body shown afresh makes a new one, so
// a picked template lasts as long as the body; its timer goes with it.
class ReadyPhaseState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEditingTitle READ isEditingTitle NOTIFY isEditingTitleChanged)
    Q_PROPERTY(QString titleDraft READ titleDraft WRITE setTitleDraft NOTIFY titleDraftChanged)
    Q_PROPERTY(int selectedTemplate READ selectedTemplate NOTIFY selectedTemplateChanged)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY regeneratingChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY revealedChanged)
    Q_PROPERTY(bool hasOverride READ hasOverride NOTIFY overrideChanged)
    // { title, bullets } maps, as the page hands its own summary.
    Q_PROPERTY(QVariantList overrideSections READ overrideSections NOTIFY overrideChanged)
public:
    static constexpr std::chrono::milliseconds templateDelay{1600};

    explicit ReadyPhaseState(QObject *parent = nullptr);
    ~ReadyPhaseState() override;
    // Tests drive the template's delay and the sections' clock.
    void setScheduler(DelayScheduler *scheduler) { m_scheduler = scheduler; }
    void setSections(std::function<QVariantList(ReferenceSummaries::SummaryTemplate)> sections);

    bool isEditingTitle() const { return m_editing; }
    QString titleDraft() const { return m_draft; }
    void setTitleDraft(const QString &draft);
    int selectedTemplate() const { return int(m_template); }
    bool regenerating() const { return m_regenerating; }
    bool revealed() const { return m_revealed; }
    bool hasOverride() const { return m_hasOverride; }
    QVariantList overrideSections() const { return m_override; }

    Q_INVOKABLE void beginEditingTitle(const QString &current);
    // Ends editing; a trimmed draft that is new and not empty is committed.
    // A second call (focus leaving after Return) does nothing.
    Q_INVOKABLE void commitTitle(const QString &current);
    // The picker's choice: another template re-makes the summary after the
    // delay; the one already picked changes nothing.
    Q_INVOKABLE void chooseTemplate(int summaryTemplate);
    Q_INVOKABLE void reveal();

signals:
    void isEditingTitleChanged();
    void titleDraftChanged();
    void selectedTemplateChanged();
    void regeneratingChanged();
    void revealedChanged();
    void overrideChanged();
    void titleCommitted(const QString &title);
    void summaryTabRequested();

private:
    void setRegenerating(bool on);
    void setRevealed(bool on);

    DelayScheduler *m_scheduler = nullptr;
    std::function<QVariantList(ReferenceSummaries::SummaryTemplate)> m_sections;
    bool m_editing = false;
    QString m_draft;
    ReferenceSummaries::SummaryTemplate m_template = ReferenceSummaries::SummaryTemplate::general;
    bool m_regenerating = false;
    bool m_revealed = false;
    bool m_hasOverride = false;
    QVariantList m_override;
    std::unique_ptr<ScheduledCall> m_pending;
};
