#pragma once

#include "NoteScreen/TranscriptPanelEntries.h"
#include "Summaries/AIHandoff.h"

#include <QAbstractListModel>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// One preset question of the ask bar.
struct AskShortcut
{
    QString label;
    QString icon;
    QString instruction;
};

namespace AskShortcuts {
const QList<AskShortcut> &readyPresets();
const QList<AskShortcut> &livePresets();
} // namespace AskShortcuts

// The ask bar's presets for a view.
class AskShortcutsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presets belong to a note page")
public:
    enum Role { LabelRole = Qt::UserRole + 1, IconRole, InstructionRole };
    explicit AskShortcutsModel(QList<AskShortcut> presets, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<AskShortcut> &presets() const { return m_presets; }

private:
    QList<AskShortcut> m_presets;
};

// The open ask bar's measures: how wide its field is beside the assistant
// picker (and the send button, while the text fits one line), and when the
// typed text needs a second row. The text is measured at the one-line width,
// so the decision does not flip back once the button moves under it.
class AskBarLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double sendButtonSize = 36;
    static constexpr double inlineButtonGap = 10;
    // 10 + 10 around the card, 16 before and 8 after the input row.
    static constexpr double expandedInsets = 44;

    using QObject::QObject;
    Q_INVOKABLE static double fieldWidth(double availableWidth, double providerWidth, bool multiline);
    Q_INVOKABLE static bool isMultiline(bool hasText, double oneLineHeight, double textHeight);
    Q_INVOKABLE static double barWidth(bool active, double availableWidth, double idleWidth);
};

// The note page's Ask-AI bar: whether it shows (only over transcript rows),
// its placeholder and presets for a live or a finished note, whether it is
// open, and what a submission does: the assistant's link opens, or the
// prompt goes to the clipboard and the copied-prompt card waits for an answer.
class AskBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask bar belongs to a note page")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY isLiveChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY isLiveChanged)
    Q_PROPERTY(AskShortcutsModel *shortcuts READ shortcuts NOTIFY isLiveChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool hasPendingFallback READ hasPendingFallback NOTIFY pendingFallbackChanged)
    Q_PROPERTY(QString pendingFallbackId READ pendingFallbackId NOTIFY pendingFallbackChanged)
    Q_PROPERTY(QString pendingFallbackProvider READ pendingFallbackProvider NOTIFY pendingFallbackChanged)

public:
    // What a question is asked about.
    struct Context
    {
        QString title;
        QList<TranscriptPanel::Entry> rows;
        bool isLive = false;
    };
    struct PendingFallback
    {
        QUuid id;
        QUrl url;
        AIProvider provider = AIProvider::claude;
    };
    struct Services
    {
        std::function<void(const QString &)> copyText;
        // True when the desktop opened it.
        std::function<bool(const QUrl &)> openUrl;
        std::function<void(const QString &, const QVariantMap &)> track;
        // icon, title, subtitle
        std::function<void(const QString &, const QString &, const std::optional<QString> &)> toast;
    };

    explicit AskBarModel(Services services, QObject *parent = nullptr);

    void setServices(Services services) { m_services = std::move(services); }
    // None: the page has no transcript rows, and no bar. `liveWithout`
    // says which presets a page without a context keeps.
    void setContext(std::optional<Context> context, bool liveWithout);
    const std::optional<Context> &context() const { return m_context; }
    const std::optional<PendingFallback> &pendingFallback() const { return m_pendingFallback; }

    bool shown() const { return m_context.has_value(); }
    bool isLive() const { return m_isLive; }
    QString placeholder() const;
    AskShortcutsModel *shortcuts() const { return m_isLive ? m_livePresets : m_readyPresets; }
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool hasPendingFallback() const { return m_pendingFallback.has_value(); }
    QString pendingFallbackId() const;
    QString pendingFallbackProvider() const;

    // shortcutIndex: the preset of the current list, or -1 for typed text.
    // False when nothing took the question (no browser opened the
    // assistant): the bar then keeps it typed.
    Q_INVOKABLE bool submit(const QString &instruction, const QString &providerRaw, int shortcutIndex);
    Q_INVOKABLE void trackOpened();
    Q_INVOKABLE void trackProviderChanged(const QString &providerRaw);
    Q_INVOKABLE void confirmFallback();
    Q_INVOKABLE void dismissFallback();

signals:
    void shownChanged();
    void isLiveChanged();
    void expandedChanged();
    void pendingFallbackChanged();

private:
    void track(const QString &event, const QVariantMap &properties);
    void toast(const QString &icon, const QString &title, const std::optional<QString> &subtitle = std::nullopt);
    QString noteState() const;

    Services m_services;
    std::optional<Context> m_context;
    bool m_isLive = false;
    bool m_expanded = false;
    std::optional<PendingFallback> m_pendingFallback;
    AskShortcutsModel *m_readyPresets = nullptr;
    AskShortcutsModel *m_livePresets = nullptr;
};
