#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace DazidozeRizova {

// Pasted HTML to the engine's markdown: a small tolerant reader that builds a
// node tree, and a converter that walks it.
class HTMLToMarkdownConverter {
public:
    struct Node {
        explicit Node(QString name) : name(std::move(name)) {}
        ~Node(); // frees the subtree without recursion
        Node(const Node &) = delete;
        Node &operator=(const Node &) = delete;

        bool isText() const { return name.isEmpty(); }

        const QString name; // lower case; "" for text; "#root" for the root
        QHash<QString, QString> attrs;
        std::vector<std::unique_ptr<Node>> children;
        QString text;
    };

    // Elements nest at most this deep: deeper start tags of elements that
    // take content are skipped (their content stays), so pasted HTML of any
    // depth gives a bounded tree and bounded recursion while converting.
    static constexpr qsizetype maximumDepth = 256;

    // Markdown for the HTML, or nothing when it holds no tag or converts to
    // nothing (the caller then pastes the plain text).
    static std::optional<QString> convert(const QString &html);

    // The reader.
    static std::unique_ptr<Node> parse(QStringView html, bool &sawTag);
    static QString decodeEntities(QStringView text);
    static QString tagName(QStringView content);
    static QHash<QString, QString> parseAttributes(QStringView content, const QString &tagName);
    static const QSet<QString> &voidElements();

    // Converter pieces that carry rules of their own.
    static QString collapseWhitespace(QStringView text);
    static QString escapeMarkdown(QStringView text);
    static QString linkDestination(QStringView href);
    static QString textContent(const Node &node);

    HTMLToMarkdownConverter() = delete;
};

} // namespace DazidozeRizova
