#pragma once

#include "States/AppUpdateState.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>


// What the update-banner and what's-new-modal gallery pages show and write:
// the live panels' chips and buttons, which of them reads as chosen, and the
// update banner's status line.
class UpdateGallery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{style, title}] for every banner style, in the style order.
    Q_PROPERTY(QVariantList styleChips READ styleChips CONSTANT)
    // [{sample, title}]: "Optional", "Required", "Clear".
    Q_PROPERTY(QVariantList stateChips READ stateChips CONSTANT)
    // [{style, label}] for the four modal what's-new styles.
    Q_PROPERTY(QVariantList showButtons READ showButtons CONSTANT)
public:
    using QObject::QObject;

    static QVariantList styleChips();
    static QVariantList stateChips();
    static QVariantList showButtons();

    static QString stateChipTitle(AppUpdateState::Sample sample);
    // The one state chip that matches the update on offer.
    Q_INVOKABLE static bool stateChipActive(AppUpdateState::Sample sample, bool hasUpdate, bool required);
    // "Currently showing: Optional · Gentle card." or the up-to-date line;
    // whether the notice was put away does not enter.
    Q_INVOKABLE static QString currentlyText(bool hasUpdate, bool required, AppUpdateState::BannerStyle style);
    // "Show " and the style's title in lower case.
    Q_INVOKABLE static QString showButtonLabel(AppUpdateState::WhatsNewStyle style);
};
