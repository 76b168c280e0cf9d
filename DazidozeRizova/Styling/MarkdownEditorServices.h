#pragma once

#include "AttributeRun.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace DazidozeRizova {

struct MarkdownEditorTheme;

struct WikiLinkResolution {
    QString id;
    bool exists = false;
    friend bool operator==(const WikiLinkResolution &, const WikiLinkResolution &) = default;
};

struct EmbeddedImageRequest {
    QString name;
    std::optional<QString> id;
    std::optional<qreal> requestedWidth;
    friend bool operator==(const EmbeddedImageRequest &, const EmbeddedImageRequest &) = default;
};

struct LatexRenderResult {
    QImage image;
    QSizeF size; // points
    qreal baselineOffset = 0;
};

// What the editor asks of its host. Every answer may be absent; the editor
// then shows the source unchanged. Fingerprints change whenever answers would.
class WikiLinkResolver {
public:
    virtual ~WikiLinkResolver() = default;
    virtual std::optional<WikiLinkResolution> resolve(const QString &target, TextRange nameRange) const = 0;
    virtual std::optional<QString> displayName(const QString &id) const = 0;
    virtual QVariant fingerprint() const = 0;
};

class EmbeddedImageProvider {
public:
    virtual ~EmbeddedImageProvider() = default;
    virtual std::optional<QImage> image(const EmbeddedImageRequest &request) const = 0;
    virtual QVariant fingerprint() const = 0;
};

// One foreground colour over a stretch of highlighted code.
struct CodeColorRun {
    TextRange range;
    QColor color;
};

class SyntaxHighlighter {
public:
    virtual ~SyntaxHighlighter() = default;
    virtual FontSpec codeFont(qreal size) const = 0;
    virtual QColor codeBackgroundColor() const = 0;
    virtual std::optional<QList<CodeColorRun>> highlight(const QString &code, const std::optional<QString> &language) const = 0;
};

class LatexRenderer {
public:
    virtual ~LatexRenderer() = default;
    virtual std::optional<LatexRenderResult> render(const QString &latex, const MarkdownEditorTheme &theme,
                                                    qreal fontSize) const = 0;
};

class NoOpWikiLinkResolver final : public WikiLinkResolver {
public:
    std::optional<WikiLinkResolution> resolve(const QString &, TextRange) const override { return std::nullopt; }
    std::optional<QString> displayName(const QString &) const override { return std::nullopt; }
    QVariant fingerprint() const override { return 0; }
};

class NoOpEmbeddedImageProvider final : public EmbeddedImageProvider {
public:
    std::optional<QImage> image(const EmbeddedImageRequest &) const override { return std::nullopt; }
    QVariant fingerprint() const override { return 0; }
};

class PlainTextSyntaxHighlighter final : public SyntaxHighlighter {
public:
    FontSpec codeFont(qreal size) const override;
    QColor codeBackgroundColor() const override { return QColor(255, 255, 255, 0); }
    std::optional<QList<CodeColorRun>> highlight(const QString &, const std::optional<QString> &) const override
    {
        return std::nullopt;
    }
};

class NoOpLatexRenderer final : public LatexRenderer {
public:
    std::optional<LatexRenderResult> render(const QString &, const MarkdownEditorTheme &, qreal) const override
    {
        return std::nullopt;
    }
};

// The names of the requests a host sends one editor and the notices that
// editor sends back. A process may hold several editors: every message
// carries the scope of the editor it is meant for, and an editor acts only
// on requests of its own scope.
struct MarkdownEditorBus {
    enum class Name {
        applyBoldRequest, applyItalicRequest, applyHeadingRequest, applyHighlightRequest,
        applyStrikethroughRequest, applyInlineCodeRequest, applyBlockquoteRequest, applyUnorderedListRequest,
        applyOrderedListRequest, applyLinkRequest, applyCodeBlockRequest, applyHorizontalRuleRequest,
        applyImageRequest, selectionBoldDidChange, selectionItalicDidChange, selectionHighlightDidChange,
        findScrollToRange, findClearHighlights, findQuery, findResults, replaceCurrent, replaceAll,
    };
    static constexpr int nameCount = 22;

    QString scope; // the editor's own; empty: the editor takes no requests
    std::optional<QString> names[nameCount];

    std::optional<QString> &operator[](Name n) { return names[int(n)]; }
    const std::optional<QString> &operator[](Name n) const { return names[int(n)]; }

    static bool isRequest(Name n);
    // The request a posted message stands for, when it is one of this bus's
    // request names and carries this bus's scope.
    std::optional<Name> requestFor(const QString &name, const QString &scope) const;
    friend bool operator==(const MarkdownEditorBus &a, const MarkdownEditorBus &b);
};

// A message on the bus: its name, the scope of the editor it concerns, and
// its user info.
struct MarkdownEditorBusMessage {
    QString name;
    QString scope;
    QVariantMap userInfo;
};

struct MarkdownEditorServices {
    std::shared_ptr<const WikiLinkResolver> wikiLinks = std::make_shared<NoOpWikiLinkResolver>();
    std::shared_ptr<const EmbeddedImageProvider> images = std::make_shared<NoOpEmbeddedImageProvider>();
    std::shared_ptr<const SyntaxHighlighter> syntaxHighlighter = std::make_shared<PlainTextSyntaxHighlighter>();
    std::shared_ptr<const LatexRenderer> latex = std::make_shared<NoOpLatexRenderer>();
    MarkdownEditorBus bus;

    static MarkdownEditorServices defaults();
};

} // namespace DazidozeRizova
