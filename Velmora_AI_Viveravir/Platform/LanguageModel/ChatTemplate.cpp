/*
 * Sorts a Jinja chat template into a known family by searching its source for marker strings, then
 * writes prompts in that family's format without running any Jinja. recognise stores the family
 * and the few details that vary between templates, and render works from that state alone. The
 * ChatML markers are tested first, so a source holding both sets counts as ChatML.
 */
#include "ChatTemplate.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString roleName(ChatMessage::Role role)
{
    switch (role) {
    case ChatMessage::Role::System:
        return QStringLiteral("system");
    case ChatMessage::Role::User:
        return QStringLiteral("user");
    case ChatMessage::Role::Assistant:
        return QStringLiteral("assistant");
    }
    // Reached only when role holds a value outside the enum.
    return QStringLiteral("user");
}

// Undoes the escapes of a Jinja string literal that we copy text out of.
QString unescapeLiteral(QString text)
{
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\\'"), QLatin1String("'"));
    text.replace(QLatin1String("\\\""), QLatin1String("\""));
    return text;
}

} // namespace

LanguageModelResult<ChatTemplate> ChatTemplate::recognise(const QString &source, const QString &bosToken)
{
    ChatTemplate t;
    t.m_bosToken = bosToken;
    if (source.contains(QLatin1String("<|im_start|>")) && source.contains(QLatin1String("<|im_end|>"))
        && source.contains(QLatin1String("add_generation_prompt"))) {
        t.m_family = Family::ChatML;
        // Some ChatML templates put in a system message of their own when the
        // conversation has none; it is a literal inside the template.
        static const QRegularExpression defaultSystem(
            QStringLiteral(R"(['"]<\|im_start\|>system\\n([^'"{}]*?)<\|im_end\|>\\n['"])"));
        // The pattern looks for a backslash followed by n, as the template source spells a
        // newline. The captured text may hold no quotes or braces, so a match cannot run across a
        // Jinja expression.
        const QRegularExpressionMatch match = defaultSystem.match(source);
        if (match.hasMatch())
            t.m_defaultSystem = unescapeLiteral(match.captured(1));
        t.m_thinkingSwitch = source.contains(QLatin1String("enable_thinking"));
        return t;
    }
    if (source.contains(QLatin1String("<|start_header_id|>")) && source.contains(QLatin1String("<|eot_id|>"))
        && source.contains(QLatin1String("add_generation_prompt"))) {
        if (source.contains(QLatin1String("Cutting Knowledge Date: December 2023"))) {
            t.m_family = Family::Llama31;
            // With strftime_now in the source m_fixedDate stays empty, which tells render to use
            // today's date.
            if (!source.contains(QLatin1String("strftime_now"))) {
                static const QRegularExpression fixedDate(QStringLiteral(R"(set date_string = ["']([^"']+)["'])"));
                const QRegularExpressionMatch match = fixedDate.match(source);
                t.m_fixedDate = match.hasMatch() ? match.captured(1) : QStringLiteral("26 Jul 2024");
            }
        } else {
            t.m_family = Family::Llama3;
        }
        return t;
    }
    return languageModelError(LanguageModelError::Kind::UnsupportedModel,
                              QStringLiteral("The model's chat template is not one this runtime knows."));
}

QString ChatTemplate::render(const QList<ChatMessage> &messages, const QDate &today) const
{
    QString out;
    switch (m_family) {
    case Family::ChatML: {
        // Only the first message is checked, so a system message further on does not hold back the
        // default one.
        const bool hasSystem = !messages.isEmpty() && messages.first().role == ChatMessage::Role::System;
        if (!hasSystem && !m_defaultSystem.isEmpty())
            out += QStringLiteral("<|im_start|>system\n") + m_defaultSystem + QStringLiteral("<|im_end|>\n");
        for (const ChatMessage &m : messages)
            out += QStringLiteral("<|im_start|>") + roleName(m.role) + QLatin1Char('\n') + m.content
                   + QStringLiteral("<|im_end|>\n");
        // The assistant turn is left open, without an end marker, so that the model's reply
        // continues it.
        out += QStringLiteral("<|im_start|>assistant\n");
        // An already closed, empty think block makes the reply start after the thinking.
        if (m_thinkingSwitch)
            out += QStringLiteral("<think>\n\n</think>\n\n");
        break;
    }
    case Family::Llama3:
    case Family::Llama31: {
        out += m_bosToken;
        qsizetype first = 0;
        if (m_family == Family::Llama31) {
            QString system;
            // A leading system message moves into the dated header, and first = 1 keeps the loop
            // below from writing it twice. Without one the header is still written, with empty
            // system text.
            if (!messages.isEmpty() && messages.first().role == ChatMessage::Role::System) {
                system = messages.first().content.trimmed();
                first = 1;
            }
            // The C locale keeps month names English whatever the user's settings: 5 March 2025
            // gives 05 Mar 2025.
            const QString date = m_fixedDate.isEmpty() ? QLocale::c().toString(today, QStringLiteral("dd MMM yyyy"))
                                                       : m_fixedDate;
            out += QStringLiteral("<|start_header_id|>system<|end_header_id|>\n\n")
                   + QStringLiteral("Cutting Knowledge Date: December 2023\nToday Date: ") + date
                   + QStringLiteral("\n\n") + system + QStringLiteral("<|eot_id|>");
        }
        // Contents are trimmed here, whereas ChatML passes them on unchanged.
        for (qsizetype i = first; i < messages.size(); ++i)
            out += QStringLiteral("<|start_header_id|>") + roleName(messages[i].role)
                   + QStringLiteral("<|end_header_id|>\n\n") + messages[i].content.trimmed() + QStringLiteral("<|eot_id|>");
        out += QStringLiteral("<|start_header_id|>assistant<|end_header_id|>\n\n");
        break;
    }
    }
    return out;
}
