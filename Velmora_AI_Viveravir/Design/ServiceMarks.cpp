#include "Design/ServiceMarks.h"

#include "Design/SVGPath.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>

namespace ServiceMarks {

Outline fill(const QString &text, FillRule rule)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("none"))
        return {{}, QColor(0, 0, 0, 0), false};
    if (rule == FillRule::provider) {
        if (t == QLatin1String("white"))
            return {{}, QColor(255, 255, 255), false};
        if (t == QLatin1String("black"))
            return {{}, QColor(0, 0, 0), false};
    }
    if (t.startsWith(QLatin1Char('#'))) {
        const QString hex = t.mid(1);
        bool ok = false;
        const uint v = hex.toUInt(&ok, 16);
        if (ok && hex.size() == 6)
            return {{}, QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF), false};
        if (ok && hex.size() == 3)
            return {{}, QColor(((v >> 8) & 0xF) * 17, ((v >> 4) & 0xF) * 17, (v & 0xF) * 17), false};
    }
    return {{}, QColor(), true};
}

QList<Outline> parse(const QString &svgText, FillRule rule)
{
    static const QRegularExpression element(QStringLiteral("<path\\b[^>]*/>"));
    static const QRegularExpression d(QStringLiteral("\\bd=\"([^\"]*)\""));
    static const QRegularExpression fillAttribute(QStringLiteral("\\bfill=\"([^\"]*)\""));
    QList<Outline> out;
    for (auto it = element.globalMatch(svgText); it.hasNext();) {
        const QString text = it.next().captured(0);
        const auto data = d.match(text);
        if (!data.hasMatch())
            continue;
        const auto fillMatch = fillAttribute.match(text);
        Outline o = fill(fillMatch.hasMatch() ? fillMatch.captured(1) : QStringLiteral("black"), rule);
        o.pathData = data.captured(1);
        out.append(o);
    }
    return out;
}

const QList<Outline> &outlines(const QString &name, FillRule rule)
{
    // Resource files never change while the program runs: each is read once.
    static QMutex lock;
    static QHash<QString, QList<Outline>> cache;
    const QString key = name + (rule == FillRule::provider ? QStringLiteral("#p") : QStringLiteral("#c"));
    QMutexLocker guard(&lock);
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        QFile file(QStringLiteral(":/Velmora/Resources/Marks/%1.svg").arg(name));
        QList<Outline> list;
        if (file.open(QIODevice::ReadOnly))
            list = parse(QString::fromUtf8(file.readAll()), rule);
        found = cache.insert(key, list);
    }
    return *found;
}

void paint(QPainter &painter, const QList<Outline> &list, const QSizeF &space, const QRectF &rect, const QColor &text)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Outline &o : list) {
        QPainterPath path = SVGPath::path(o.pathData, space, rect, SVGPath::FitMode::fit);
        path.setFillRule(Qt::WindingFill);
        painter.fillPath(path, o.followsText ? text : o.color);
    }
}

QImage image(const QString &name, FillRule rule, const QSizeF &space, const QSize &size, qreal scale, const QColor &text)
{
    QImage img(size * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    paint(painter, outlines(name, rule), space, QRectF(QPointF(0, 0), QSizeF(size)), text);
    return img;
}

} // namespace ServiceMarks

ServiceMark::ServiceMark(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(16, 16);
}

ServiceMarks::FillRule ServiceMark::rule() const
{
    return m_provider ? ServiceMarks::FillRule::provider : ServiceMarks::FillRule::calendar;
}

bool ServiceMark::known() const { return !ServiceMarks::outlines(m_name, rule()).isEmpty(); }

void ServiceMark::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit changed();
    update();
}

void ServiceMark::setDrawingSpace(const QSizeF &space)
{
    if (m_space == space)
        return;
    m_space = space;
    emit changed();
    update();
}

void ServiceMark::setProviderFills(bool provider)
{
    if (m_provider == provider)
        return;
    m_provider = provider;
    emit changed();
    update();
}

void ServiceMark::setTextColor(const QColor &color)
{
    if (m_text == color)
        return;
    m_text = color;
    emit changed();
    update();
}

void ServiceMark::paint(QPainter *painter)
{
    ServiceMarks::paint(*painter, ServiceMarks::outlines(m_name, rule()), m_space, QRectF(0, 0, width(), height()), m_text);
}
