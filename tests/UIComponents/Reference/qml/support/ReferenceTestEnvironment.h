#pragma once

#include "States/DesignMockEnvironment.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The mock environment that every reference test file shares, as the
// test program hands it to each engine (the engine's "referenceEnvironment"
// property).
class ReferenceTestEnvironment : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ReferenceTest)
    QML_SINGLETON
    Q_PROPERTY(DesignMockEnvironment *environment READ environment CONSTANT)

public:
    explicit ReferenceTestEnvironment(DesignMockEnvironment *environment, QObject *parent = nullptr)
        : QObject(parent), m_environment(environment)
    {
    }
    static ReferenceTestEnvironment *create(QQmlEngine *engine, QJSEngine *);

    DesignMockEnvironment *environment() const { return m_environment; }

private:
    QPointer<DesignMockEnvironment> m_environment;
};
