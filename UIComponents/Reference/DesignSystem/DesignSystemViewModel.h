#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <utility>

// The design-system page: its 13 anchored sections, which one the table of
// contents highlights as the page scrolls, and where a click on an entry
// scrolls to. A section's title is its identity, its scroll target and its
// offset key at once.
class DesignSystemViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Anchor activeSection READ activeSection NOTIFY activeSectionChanged)
    // [{anchor, title, description}] in page order.
    Q_PROPERTY(QVariantList anchors READ anchors CONSTANT)

public:
    enum class Anchor {
        colors, typography, brand, navigation, folders, recording, participants, notes,
        askAI, feedback, primitives, surfaces, motion,
    };
    Q_ENUM(Anchor)
    static constexpr int anchorCount = int(Anchor::motion) + 1;
    // A section is active once its top edge reaches this far below the top
    // of the scroll view.
    static constexpr double activationLine = 24;

    // Section title -> top edge in the scroll view, in the order reported;
    // a later report of a title replaces the earlier one.
    using Offsets = QList<std::pair<QString, double>>;

    explicit DesignSystemViewModel(QObject *parent = nullptr);

    Q_INVOKABLE static QString title(Anchor anchor);
    Q_INVOKABLE static QString description(Anchor anchor);
    static std::optional<Anchor> anchorFromTitle(const QString &title);
    static void merge(Offsets &into, const QString &title, double offset);
    // The section that crossed the line last, else the topmost; none for
    // an empty map or a title that names no section.
    static std::optional<Anchor> activeSection(const Offsets &offsets);
    // Where a scroll that brings `sectionTop` to the top ends, held inside
    // the content.
    static double scrollTarget(double sectionTop, double contentHeight, double viewportHeight);

    Anchor activeSection() const { return m_active; }
    QVariantList anchors() const;
    Offsets offsets() const;

    // A section's top edge in the scrolled content, reported as it lays out.
    Q_INVOKABLE void setSectionTop(DesignSystemViewModel::Anchor anchor, double top);
    // The scroll position (the content's y at the top of the view).
    Q_INVOKABLE void setScrollPosition(double contentY);
    // A contents click: the entry lights up at once; the page then scrolls
    // to the returned position.
    Q_INVOKABLE double select(DesignSystemViewModel::Anchor anchor, double contentHeight, double viewportHeight);

signals:
    void activeSectionChanged();

private:
    void follow();

    Anchor m_active = Anchor::colors;
    std::array<std::optional<double>, anchorCount> m_tops{};
    double m_contentY = 0;
};
