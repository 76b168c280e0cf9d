#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the QML tests keep their screenshots:
//   grabImage(item).save(TestPaths.screenshotDir + "/name.png")
class TestPaths : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)

public:
    using QObject::QObject;
    // Made when the first test asks for it.
    QString screenshotDir() const;
};
