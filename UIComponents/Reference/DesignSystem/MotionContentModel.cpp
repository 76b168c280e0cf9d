/*
 * Turns the kit's easing and spring parameters into rows of name, spec text and description.
 * groupList() builds the typed groups anew on each call, and groups() flattens them into variant
 * maps for QML. The figures come from KitTheme; only the descriptions are kept here, joined to the
 * tokens by name.
 */
#include "DesignSystem/MotionContentModel.h"

#include "Kit/KitTheme.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariantMap>

namespace {

// Serves describe(), which is outside the class; its context must equal the one in the
// QT_TRANSLATE_NOOP marks or translations are not found. Inside the class's methods, tr() is the
// one that Q_OBJECT provides.
QString tr(const char *text)
{
    return QCoreApplication::translate("MotionContentModel", text);
}

QString describe(const QString &name)
{
    static const QHash<QString, const char *> texts = {
        {QStringLiteral("hoverAnimation"), QT_TRANSLATE_NOOP("MotionContentModel", "Background / foreground / border tint on hover.")},
        {QStringLiteral("pressAnimation"), QT_TRANSLATE_NOOP("MotionContentModel", "Scale + fill darkening on press \u2014 snappier than hover.")},
        {QStringLiteral("expandAnimation"), QT_TRANSLATE_NOOP("MotionContentModel", "Surfaces that grow & reshape: Ask bar expand, chat panel, selection bar.")},
        {QStringLiteral("tabAnimation"), QT_TRANSLATE_NOOP("MotionContentModel", "Tab switches: sliding indicator + content crossfade + section resize.")},
    };
    // A name without a text yields a null pointer and so an empty description; the token's row
    // still appears.
    const char *text = texts.value(name);
    return text ? tr(text) : QString();
}

} // namespace

QList<MotionContentModel::Group> MotionContentModel::groupList()
{
    Group easings{tr(QT_TRANSLATE_NOOP("MotionContentModel", "Feedback \u2014 easings")), {}};
    for (const auto &e : KitTheme::easings()) {
        const QString name = QString::fromLatin1(e.name);
        easings.rows.append({name, QStringLiteral("strong ease-out \u00B7 %1s").arg(e.seconds), describe(name)});
    }
    Group springs{tr(QT_TRANSLATE_NOOP("MotionContentModel", "Surfaces \u2014 springs")), {}};
    for (const auto &s : KitTheme::springs()) {
        const QString name = QString::fromLatin1(s.name);
        // The first arg() fills %1 and the second %2, so the response has to come first: 0.5 and
        // 0.75 read "resp 0.5" and "damp 0.75".
        springs.rows.append({name, QStringLiteral("spring \u00B7 resp %1 \u00B7 damp %2").arg(s.response).arg(s.dampingFraction),
                             describe(name)});
    }
    return {easings, springs};
}

QVariantList MotionContentModel::groups() const
{
    QVariantList list;
    for (const auto &group : groupList()) {
        QVariantList rows;
        for (const auto &row : group.rows)
            rows.append(QVariantMap{{QStringLiteral("name"), row.name},
                                    {QStringLiteral("spec"), row.spec},
                                    {QStringLiteral("description"), row.description}});
        list.append(QVariantMap{{QStringLiteral("caption"), group.caption}, {QStringLiteral("rows"), rows}});
    }
    return list;
}
