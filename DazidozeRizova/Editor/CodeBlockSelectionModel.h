#pragma once

#include "EditorTypes.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace DazidozeRizova {

// The fenced code blocks that do not hold the caret, one copy button each,
// laid over the editor in the visible area's coordinates.
class CodeBlockSelectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The editor makes its code-block list")
    // How a copy button looks: a dark, translucent label in the block's
    // top-trailing corner.
    Q_PROPERTY(QColor labelColor READ labelColor CONSTANT)
    Q_PROPERTY(QColor labelBackground READ labelBackground CONSTANT)
    Q_PROPERTY(qreal labelFontSize READ labelFontSize CONSTANT)
    Q_PROPERTY(qreal labelSpacing READ labelSpacing CONSTANT)
    Q_PROPERTY(qreal labelHorizontalPadding READ labelHorizontalPadding CONSTANT)
    Q_PROPERTY(qreal labelVerticalPadding READ labelVerticalPadding CONSTANT)
    Q_PROPERTY(qreal labelCornerRadius READ labelCornerRadius CONSTANT)
    Q_PROPERTY(qreal topInset READ topInset CONSTANT)
    Q_PROPERTY(qreal trailingInset READ trailingInset CONSTANT)
public:
    enum Role { IdRole = Qt::UserRole + 1, RectRole, LanguageRole, LanguageLabelRole, CodeRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(blocks.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setBlocks(const QList<CodeBlockSelection> &next);
    const QList<CodeBlockSelection> &items() const { return blocks; }
    // Puts the block's code on the clipboard.
    Q_INVOKABLE void copy(int row) const;

    QColor labelColor() const { return QColor::fromRgbF(1, 1, 1, 0.8); }
    QColor labelBackground() const { return QColor::fromRgbF(0, 0, 0, 0.3); }
    qreal labelFontSize() const { return 10; }
    qreal labelSpacing() const { return 6; }
    qreal labelHorizontalPadding() const { return 8; }
    qreal labelVerticalPadding() const { return 4; }
    qreal labelCornerRadius() const { return 6; }
    qreal topInset() const { return 8; }
    qreal trailingInset() const { return 8; }

private:
    QList<CodeBlockSelection> blocks;
};

} // namespace DazidozeRizova
