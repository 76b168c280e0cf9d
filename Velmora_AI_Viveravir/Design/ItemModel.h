#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

// Any item model, as a QML property type: a view that takes a list model
// names this type, so a store's model, a test's ListModel and a mock's model
// all fit.
struct ItemModelForeign
{
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_NAMED_ELEMENT(ItemModel)
    QML_UNCREATABLE("Item models come from C++ or ListModel")
};
