#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One working mock of the meeting-reminder block of the notifications pane,
// as the lead-time gallery compares it: the lead time chosen from the
// mock's own list, the master switch and the meeting-link switch. Each mock
// keeps its own values, which start anew with the mock and are never
// stored; the real settings are not touched.
class LeadTimeMock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY variantChanged)
    Q_PROPERTY(QList<int> options READ options NOTIFY variantChanged)
    // {minutes, label} per option, in order: the menu's items or the chips.
    Q_PROPERTY(QVariantList items READ items NOTIFY variantChanged)
    Q_PROPERTY(int lead READ lead NOTIFY leadChanged)
    // What the menu's button reads for the current lead.
    Q_PROPERTY(QString menuLabel READ menuLabel NOTIFY menuLabelChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool linkOnly READ linkOnly WRITE setLinkOnly NOTIFY linkOnlyChanged)
    // The rows under the master switch come and go easing in and out over this.
    Q_PROPERTY(int collapseDuration READ collapseDuration CONSTANT)

public:
    // The shipped terse menu, the full-sentence menu, one chip per lead time.
    enum class Variant { compactMenu, sentenceMenu, chips };
    Q_ENUM(Variant)

    static constexpr int initialLead = 1;

    using QObject::QObject;

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    QList<int> options() const { return optionsOf(m_variant); }
    QVariantList items() const;
    int lead() const { return m_lead; }
    QString menuLabel() const { return menuLabelOf(m_variant, m_lead); }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool linkOnly() const { return m_linkOnly; }
    void setLinkOnly(bool linkOnly);
    int collapseDuration() const { return 180; }

    // Takes a lead time the mock offers; anything else changes nothing (false).
    Q_INVOKABLE bool choose(int minutes);

    static QList<int> optionsOf(Variant variant);
    // An item's text: "5 min" in the compact menu and on a chip ("At start"
    // for 0), the settings pane's sentence in the sentence menu.
    static QString itemLabel(Variant variant, int minutes);
    static QString menuLabelOf(Variant variant, int minutes);

signals:
    void variantChanged();
    void leadChanged();
    void menuLabelChanged();
    void enabledChanged();
    void linkOnlyChanged();

private:
    void setLead(int minutes);

    Variant m_variant = Variant::compactMenu;
    int m_lead = initialLead;
    bool m_enabled = true;
    bool m_linkOnly = true;
};
