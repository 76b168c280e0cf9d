#pragma once

#include "States/AppUpdateState.h"
#include "Shell/WhatsNewState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The what's-new cards' built-in content: the shared sample features (made
// once, so their ids last the process), the short list with one-line
// blurbs, the first three samples that most layouts show, and the small text
// rules of the layout cards. QML reads every list as {icon, sparkle, title,
// subtitle or blurb or line}; `sparkle` is true for the drawn star only.
class WhatsNewSamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList features READ featureList CONSTANT)
    Q_PROPERTY(QVariantList shortFeatures READ shortList CONSTANT)
    Q_PROPERTY(QVariantList layoutFeatures READ layoutList CONSTANT)
    Q_PROPERTY(QVariantList compactRows READ compactRows CONSTANT)
    Q_PROPERTY(QVariantList loomRows READ loomRows CONSTANT)
    Q_PROPERTY(QVariantList darkPromoRows READ darkPromoRows CONSTANT)
    Q_PROPERTY(QVariantList screenshotRows READ screenshotRows CONSTANT)
    // The picture of the media slot; empty when the build has none.
    Q_PROPERTY(QUrl bannerImage READ bannerImage CONSTANT)
    Q_PROPERTY(QVariantList styles READ styles CONSTANT)
public:
    struct ShortFeature
    {
        QString icon;
        QString title;
        QString blurb;
    };

    using QObject::QObject;

    static const QList<WhatsNewFeature> &sampleFeatures();
    static const QList<ShortFeature> &shortFeatures();
    // The first three, or all of a shorter list.
    static QList<WhatsNewFeature> layoutFeatures(const QList<WhatsNewFeature> &features);
    // The first character in lower case, the rest unchanged.
    static QString lowercasedFirst(const QString &text);
    static QString darkPromoSecondLine(const QString &title);
    // The width of the modal styles' card, 0 for a layout card (it brings its own).
    static int chromeWidth(AppUpdateState::WhatsNewStyle style);
    // The media slot's picture, looked up once per process: a missing file
    // is remembered too.
    static QUrl bannerImage();
    static QUrl bannerImageAt(const QString &path);

    static QVariantList toVariant(const QList<WhatsNewFeature> &features);
    static QVariantList featureList() { return toVariant(sampleFeatures()); }
    static QVariantList shortList();
    static QVariantList layoutList() { return toVariant(layoutFeatures(sampleFeatures())); }
    static QVariantList compactRows();
    // The layout features' titles over the short list's blurbs, by position.
    static QVariantList loomRows();
    static QVariantList darkPromoRows();
    static QVariantList screenshotRows();
    // {style, title, chromeWidth, group} of every style, in declaration order.
    static QVariantList styles();

    Q_INVOKABLE static QString styleTitle(AppUpdateState::WhatsNewStyle style) { return AppUpdateState::title(style); }
    Q_INVOKABLE static int styleChromeWidth(AppUpdateState::WhatsNewStyle style) { return chromeWidth(style); }
};
