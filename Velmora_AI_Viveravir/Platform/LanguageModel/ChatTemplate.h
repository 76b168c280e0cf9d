#pragma once

#include "LanguageModelErrors.h"

#include <QDate>
#include <QList>
#include <QString>

// The chat templates of the supported families, recognised from the Jinja
// source that tokenizer_config.json (or chat_template.jinja) carries and
// rendered by our own code. A template that is not recognised is an error:
// guessing a prompt format would give plausible-looking garbage.
class ChatTemplate
{
public:
    enum class Family {
        ChatML,      // <|im_start|>role\n...<|im_end|>
        Llama3,      // <|start_header_id|>role<|end_header_id|>\n\n...<|eot_id|>
        Llama31,     // Llama 3 with the dated system header of 3.1 and later
    };

    static LanguageModelResult<ChatTemplate> recognise(const QString &source, const QString &bosToken);

    Family family() const { return m_family; }
    // The prompt for messages with the assistant's generation prompt after
    // them; thinking is switched off for models that have it. today is used
    // by templates that date their system header.
    QString render(const QList<ChatMessage> &messages, const QDate &today) const;

private:
    Family m_family = Family::ChatML;
    QString m_bosToken;
    QString m_defaultSystem;   // ChatML: system text used when the messages have none
    bool m_thinkingSwitch = false;
    QString m_fixedDate;       // Llama 3.1: the template's fixed date, empty when it uses today's
};
