#include "ReferenceTestEnvironment.h"

#include <QQmlEngine>

ReferenceTestEnvironment *ReferenceTestEnvironment::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine owns the singleton; the environment stays the program's.
    return new ReferenceTestEnvironment(
        qvariant_cast<DesignMockEnvironment *>(engine->property("referenceEnvironment")));
}
