#include "WhatsNew/WhatsNewSamples.h"

#include <QFile>
#include <QImageReader>
#include <QUuid>
#include <QVariantMap>

namespace {

bool isStar(const QString &icon) { return icon == QLatin1String("sparkle"); }

QVariantMap row(const QString &icon, const QString &title)
{
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("sparkle"), isStar(icon)}, {QStringLiteral("title"), title}};
}

} // namespace

const QList<WhatsNewFeature> &WhatsNewSamples::sampleFeatures()
{
    static const QList<WhatsNewFeature> samples{
        {QUuid::createUuid(), QStringLiteral("sparkle"), QStringLiteral("Ask AI"),
         QStringLiteral("Summarize or ask anything about your meeting with ChatGPT, Claude, or Perplexity.")},
        {QUuid::createUuid(), QStringLiteral("captions.bubble"), QStringLiteral("Live transcript"),
         QStringLiteral("Watch every word appear on screen in real time as you meet.")},
        {QUuid::createUuid(), QStringLiteral("calendar"), QStringLiteral("Google Calendar sync"),
         QStringLiteral("Connect your calendar so every meeting is ready to record on time.")},
        {QUuid::createUuid(), QStringLiteral("paintbrush.pointed"), QStringLiteral("UI/UX improvements"),
         QStringLiteral("A cleaner look and smoother interactions across the app.")},
    };
    return samples;
}

const QList<WhatsNewSamples::ShortFeature> &WhatsNewSamples::shortFeatures()
{
    static const QList<ShortFeature> features{
        {QStringLiteral("sparkle"), QStringLiteral("Ask AI"), QStringLiteral("Summarize with ChatGPT, Claude, or Perplexity.")},
        {QStringLiteral("captions.bubble"), QStringLiteral("Live transcript"), QStringLiteral("Every word on screen in real time.")},
        {QStringLiteral("calendar"), QStringLiteral("Calendar sync"), QStringLiteral("Every meeting ready to record on time.")},
        {QStringLiteral("paintbrush.pointed"), QStringLiteral("UI/UX polish"), QStringLiteral("Cleaner look, smoother interactions.")},
    };
    return features;
}

QList<WhatsNewFeature> WhatsNewSamples::layoutFeatures(const QList<WhatsNewFeature> &features)
{
    return features.mid(0, 3);
}

QString WhatsNewSamples::lowercasedFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    // One character may be two UTF-16 units.
    const int length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(length).toLower() + text.mid(length);
}

QString WhatsNewSamples::darkPromoSecondLine(const QString &title)
{
    if (title == QLatin1String("Ask AI"))
        return QStringLiteral("Summarize with ChatGPT, Claude, or Perplexity.");
    if (title == QLatin1String("Live transcript"))
        return QStringLiteral("Every word on screen in real time.");
    return QStringLiteral("Meetings ready to record on time.");
}

int WhatsNewSamples::chromeWidth(AppUpdateState::WhatsNewStyle style)
{
    using Style = AppUpdateState::WhatsNewStyle;
    switch (style) {
    case Style::carousel:
    case Style::heroList: return 380;
    case Style::cornerPopover: return 326;
    case Style::centeredList: return 440;
    default: return 0;
    }
}

QUrl WhatsNewSamples::bannerImageAt(const QString &path)
{
    QImageReader reader(path);
    return reader.canRead() ? QUrl(QStringLiteral("qrc") + path) : QUrl();
}

QUrl WhatsNewSamples::bannerImage()
{
    static const QUrl image = bannerImageAt(QStringLiteral(":/Velmora/Resources/dummy_banner.png"));
    return image;
}

QVariantList WhatsNewSamples::toVariant(const QList<WhatsNewFeature> &features)
{
    QVariantList out;
    for (const WhatsNewFeature &f : features) {
        QVariantMap m = row(f.icon, f.title);
        m.insert(QStringLiteral("id"), f.id.toString(QUuid::WithoutBraces));
        m.insert(QStringLiteral("subtitle"), f.subtitle);
        out << m;
    }
    return out;
}

QVariantList WhatsNewSamples::shortList()
{
    QVariantList out;
    for (const ShortFeature &f : shortFeatures()) {
        QVariantMap m = row(f.icon, f.title);
        m.insert(QStringLiteral("blurb"), f.blurb);
        out << m;
    }
    return out;
}

QVariantList WhatsNewSamples::compactRows()
{
    QVariantList out;
    for (const ShortFeature &f : shortFeatures()) {
        QVariantMap m = row(f.icon, f.title);
        m.insert(QStringLiteral("blurb"), lowercasedFirst(f.blurb));
        out << m;
    }
    return out;
}

QVariantList WhatsNewSamples::loomRows()
{
    QVariantList out;
    const QList<WhatsNewFeature> features = layoutFeatures(sampleFeatures());
    const QList<ShortFeature> &blurbs = shortFeatures();
    for (qsizetype i = 0; i < features.size(); ++i) {
        QVariantMap m = row(features[i].icon, features[i].title);
        m.insert(QStringLiteral("blurb"), i < blurbs.size() ? blurbs[i].blurb : QString());
        out << m;
    }
    return out;
}

QVariantList WhatsNewSamples::darkPromoRows()
{
    QVariantList out;
    for (const WhatsNewFeature &f : layoutFeatures(sampleFeatures())) {
        QVariantMap m = row(f.icon, f.title);
        m.insert(QStringLiteral("line"), darkPromoSecondLine(f.title));
        out << m;
    }
    return out;
}

QVariantList WhatsNewSamples::screenshotRows()
{
    QVariantList out;
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("sparkle"), QStringLiteral("Ask AI about any meeting")},
        {QStringLiteral("captions.bubble"), QStringLiteral("Live transcript as you talk")},
        {QStringLiteral("calendar"), QStringLiteral("Google Calendar sync")},
        {QStringLiteral("paintbrush.pointed"), QStringLiteral("A cleaner, smoother UI")},
    };
    for (const auto &[icon, label] : rows)
        out << row(icon, label);
    return out;
}

QVariantList WhatsNewSamples::styles()
{
    QVariantList out;
    for (AppUpdateState::WhatsNewStyle style : AppUpdateState::allWhatsNewStyles())
        out << QVariantMap{{QStringLiteral("style"), int(style)},
                           {QStringLiteral("title"), AppUpdateState::title(style)},
                           {QStringLiteral("chromeWidth"), chromeWidth(style)},
                           {QStringLiteral("layoutCard"), AppUpdateState::isLayoutCard(style)}};
    return out;
}
