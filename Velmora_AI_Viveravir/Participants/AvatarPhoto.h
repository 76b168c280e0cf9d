#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A participant's photo, filling its square and cut to a circle; empty until
// the photo has arrived, so the initials disc beneath shows through.
class AvatarPhoto : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit AvatarPhoto(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    bool loaded() const { return !m_image.isNull(); }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void loadedChanged();

private:
    void setImage(const QImage &image);

    QUrl m_source;
    QImage m_image;
    int m_request = 0;
};
