#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Finds a bundled animation by base name. Only animation documents
// ("<name>.json") can be played here; the name must be a plain file name.
class AnimationFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static QString folder() { return QStringLiteral(":/Velmora/Resources/Animations"); }
    // The file's path, or empty when there is none.
    static QString locate(const QString &name, const QString &folder = AnimationFiles::folder());
    Q_INVOKABLE QUrl url(const QString &name) const;
};
