#include "NoteScreen/AskBarModel.h"

#include "NoteScreen/NotePhase.h"

#include "Foundation/AppLog.h"

#include <algorithm>

// ---- Presets ---------------------------------------------------------------

namespace AskShortcuts {

const QList<AskShortcut> &readyPresets()
{
    static const QList<AskShortcut> presets{
        {QStringLiteral("Compose email"), QStringLiteral("envelope"),
         QStringLiteral("Draft a follow-up email summarizing this meeting's key points and next steps, ready to send to the participants.")},
        {QStringLiteral("Summary for Slack"), QStringLiteral("bubble.left.and.bubble.right"),
         QStringLiteral("Write a concise Slack message recapping this meeting for the team, using bullet points for decisions and action items.")},
        {QStringLiteral("TL;DR"), QStringLiteral("text.line.first.and.arrowtriangle.forward"),
         QStringLiteral("Give me a TLDR of this meeting in 3-5 bullet points — just the essentials.")},
        {QStringLiteral("My todos"), QStringLiteral("checklist"),
         QStringLiteral("List out every action item assigned to me from this meeting, as a checklist.")},
        {QStringLiteral("Action items"), QStringLiteral("list.bullet.clipboard"),
         QStringLiteral("Extract all action items from this meeting as a checklist, noting who each one is assigned to and any due dates mentioned.")},
    };
    return presets;
}

const QList<AskShortcut> &livePresets()
{
    static const QList<AskShortcut> presets{
        {QStringLiteral("Summary so far"), QStringLiteral("text.alignleft"),
         QStringLiteral("Summarize what's been discussed in this meeting so far.")},
        {QStringLiteral("Todos"), QStringLiteral("checklist"),
         QStringLiteral("List the action items and to-dos raised so far, noting who's responsible for each.")},
        {QStringLiteral("Follow-up questions"), QStringLiteral("questionmark.circle"),
         QStringLiteral("Suggest useful follow-up questions to ask next, based on what's been discussed so far.")},
    };
    return presets;
}

} // namespace AskShortcuts

AskShortcutsModel::AskShortcutsModel(QList<AskShortcut> presets, QObject *parent)
    : QAbstractListModel(parent)
    , m_presets(std::move(presets))
{
}

int AskShortcutsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_presets.size()); }

QVariant AskShortcutsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &p = m_presets.at(index.row());
    switch (role) {
    case LabelRole: return p.label;
    case IconRole: return p.icon;
    case InstructionRole: return p.instruction;
    default: return {};
    }
}

QHash<int, QByteArray> AskShortcutsModel::roleNames() const
{
    return {{LabelRole, "label"}, {IconRole, "icon"}, {InstructionRole, "instruction"}};
}

// ---- Layout -----------------------------------------------------------------

double AskBarLayout::fieldWidth(double availableWidth, double providerWidth, bool multiline)
{
    double w = std::max(0.0, availableWidth - expandedInsets) - (providerWidth + inlineButtonGap);
    if (!multiline)
        w -= sendButtonSize + inlineButtonGap;
    return std::max(0.0, w);
}

bool AskBarLayout::isMultiline(bool hasText, double oneLineHeight, double textHeight)
{
    return hasText && oneLineHeight > 0 && textHeight > oneLineHeight + 2;
}

double AskBarLayout::barWidth(bool active, double availableWidth, double idleWidth)
{
    return active && availableWidth > 0 ? availableWidth : idleWidth;
}

// ---- The bar ----------------------------------------------------------------

AskBarModel::AskBarModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_readyPresets(new AskShortcutsModel(AskShortcuts::readyPresets(), this))
    , m_livePresets(new AskShortcutsModel(AskShortcuts::livePresets(), this))
{
}

void AskBarModel::setContext(std::optional<Context> context, bool liveWithout)
{
    const bool wasShown = shown();
    const bool live = context ? context->isLive : liveWithout;
    m_context = std::move(context);
    if (wasShown != shown())
        emit shownChanged();
    if (live != m_isLive) {
        m_isLive = live;
        emit isLiveChanged();
    }
}

QString AskBarModel::placeholder() const
{
    return m_isLive ? tr("Ask about this meeting so far") : tr("Ask about this note");
}

void AskBarModel::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

QString AskBarModel::pendingFallbackId() const
{
    return m_pendingFallback ? m_pendingFallback->id.toString(QUuid::WithoutBraces) : QString();
}

QString AskBarModel::pendingFallbackProvider() const
{
    return m_pendingFallback ? AIProviders::rawValue(m_pendingFallback->provider) : QString();
}

QString AskBarModel::noteState() const { return m_isLive ? QStringLiteral("live") : QStringLiteral("ready"); }

void AskBarModel::track(const QString &event, const QVariantMap &properties)
{
    if (m_services.track)
        m_services.track(event, properties);
}

void AskBarModel::toast(const QString &icon, const QString &title, const std::optional<QString> &subtitle)
{
    if (m_services.toast)
        m_services.toast(icon, title, subtitle);
}

bool AskBarModel::submit(const QString &instruction, const QString &providerRaw, int shortcutIndex)
{
    if (!m_context)
        return false;
    const Context context = *m_context;
    const AIProvider provider = AIProviders::fromRawValue(providerRaw).value_or(AIProvider::claude);
    const auto &presets = shortcuts()->presets();
    const std::optional<AskShortcut> shortcut =
        shortcutIndex >= 0 && shortcutIndex < presets.size() ? std::optional(presets.at(shortcutIndex)) : std::nullopt;

    QList<AIHandoff::TranscriptLine> lines;
    lines.reserve(context.rows.size());
    for (const auto &r : context.rows)
        lines.append({r.time, r.isMe, r.text});
    const QString title = context.title.trimmed().isEmpty() ? NotePhase::untitled() : context.title;
    const QString prompt = AIHandoff::buildPrompt(title, instruction, lines, context.isLive);
    const auto link = AIHandoff::url(provider, prompt);

    track(QStringLiteral("Dranivo Ask AI Request Submitted"),
          {{QStringLiteral("provider"), AIProviders::rawValue(provider)},
           {QStringLiteral("length"), int(prompt.size())},
           {QStringLiteral("custom_instruction"), !instruction.trimmed().isEmpty()},
           {QStringLiteral("shortcut"), shortcut ? shortcut->label : QStringLiteral("none")},
           {QStringLiteral("note_state"), context.isLive ? QStringLiteral("live") : QStringLiteral("ready")},
           {QStringLiteral("transcript_entries"), int(context.rows.size())},
           {QStringLiteral("mode"), link ? QStringLiteral("deep_link") : QStringLiteral("clipboard_fallback")}});

    // The address carries the question and the transcript: only its provider and length are logged.
    const auto logHandoff = [&](const QString &outcome, AppLog::Level level) {
        AppLog::log(AppLog::Category::app,
                    QStringLiteral("[AskBar] hand-off to %1, %2 characters: %3").arg(AIProviders::rawValue(provider)).arg(prompt.size()).arg(outcome),
                    level);
    };
    if (!link) {
        if (m_services.copyText)
            m_services.copyText(prompt);
        logHandoff(QStringLiteral("copied"), AppLog::Level::Info);
        m_pendingFallback = PendingFallback{QUuid::createUuid(), AIHandoff::homeURL(provider), provider};
        emit pendingFallbackChanged();
        return true;
    }
    const QString name = AIProviders::displayName(provider);
    if (m_services.openUrl && m_services.openUrl(*link)) {
        logHandoff(QStringLiteral("opened"), AppLog::Level::Info);
        toast(QStringLiteral("arrow.up.right.square"), tr("Opening in %1").arg(name));
        return true;
    }
    logHandoff(QStringLiteral("no browser opened it"), AppLog::Level::Error);
    if (provider == AIProvider::claude) {
        // It has no desktop application for Linux: here it is the web page.
        toast(QStringLiteral("exclamationmark.triangle"), tr("Couldn't open %1").arg(name),
              tr("No web browser was found to open claude.ai."));
    } else {
        toast(QStringLiteral("exclamationmark.triangle"), tr("Couldn't open %1").arg(name),
              tr("Check your default browser is set, then try again."));
    }
    // The question stays typed for the next try.
    return false;
}

void AskBarModel::trackOpened()
{
    track(QStringLiteral("Dranivo Ask AI Opened"), {{QStringLiteral("note_state"), noteState()}});
}

void AskBarModel::trackProviderChanged(const QString &providerRaw)
{
    const AIProvider provider = AIProviders::fromRawValue(providerRaw).value_or(AIProvider::claude);
    track(QStringLiteral("Dranivo Ask AI Provider Changed"),
          {{QStringLiteral("provider"), AIProviders::rawValue(provider)}, {QStringLiteral("note_state"), noteState()}});
}

void AskBarModel::confirmFallback()
{
    if (!m_pendingFallback)
        return;
    if (m_services.openUrl)
        m_services.openUrl(m_pendingFallback->url);
    m_pendingFallback.reset();
    emit pendingFallbackChanged();
}

void AskBarModel::dismissFallback()
{
    if (!m_pendingFallback)
        return;
    m_pendingFallback.reset();
    emit pendingFallbackChanged();
}
