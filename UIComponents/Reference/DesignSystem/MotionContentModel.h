#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The motion section of the design-system page: the kit's four shared
// motion tokens in two groups, each stated as text from the kit's own
// parameters.
class MotionContentModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{caption, rows: [{name, spec, description}]}]: easings, then springs.
    Q_PROPERTY(QVariantList groups READ groups CONSTANT)

public:
    using QObject::QObject;

    struct Row
    {
        QString name;
        QString spec;
        QString description;
    };
    struct Group
    {
        QString caption;
        QList<Row> rows;
    };

    static QList<Group> groupList();
    QVariantList groups() const;
};
