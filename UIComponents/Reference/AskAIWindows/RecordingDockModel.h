#pragma once

#include "Recording/RecordingState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the recording dock and the expanded recording panel derive from the
// levels and the status their owner hands them: the dock's five bar levels,
// the orb's 32 bar heights, the pause button's glyph and label, and the
// processing panel's two step rows.
class RecordingDockModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int dockBarCount READ dockBars CONSTANT)
    Q_PROPERTY(int orbBarCount READ orbBars CONSTANT)
public:
    enum class StepState { done, active, pending };
    Q_ENUM(StepState)
    enum class PanelMode { recording, processing };
    Q_ENUM(PanelMode)

    struct StepRow
    {
        StepState state = StepState::pending;
        QString title;
        QString detail;
        friend bool operator==(const StepRow &, const StepRow &) = default;
    };

    static constexpr int dockBarCount = 5;
    static constexpr double dockBarCap = 22;
    static constexpr int orbBarCount = 32;

    using QObject::QObject;
    int dockBars() const { return dockBarCount; }
    int orbBars() const { return orbBarCount; }

    // Bar `index` of the dock, 0 to 1: the mean of its share of the levels
    // (five equal consecutive slices, or entry index mod n for fewer than
    // five), nothing under 0.005, then mean^0.4 x 2.6, at most 1.
    static double barLevel(const QList<float> &levels, int index);
    // Its height: from the bar's resting height (8, 14, 18, 10, 6) to 22.
    static double dockBarHeight(const QList<float> &levels, int index);
    Q_INVOKABLE static double dockBarHeight(const QVariantList &levels, int index);
    // Orb bar `index`: entry index mod n, nothing under 0.02, then
    // 2 x level^0.45 at most 1, drawn 2 to 50 high.
    static double orbBarHeight(const QList<float> &levels, int index);
    Q_INVOKABLE static double orbBarHeight(const QVariantList &levels, int index);

    // Only a paused recording offers to resume (a RecordingState::Status value).
    Q_INVOKABLE static QString pauseResumeIcon(int status);
    Q_INVOKABLE static QString pauseResumeLabel(int status);

    // The transcription and summary rows while processing. Elapsed seconds
    // that are negative or not finite count as not known.
    static QList<StepRow> stepRows(double transcribeElapsed, double summarizeElapsed, bool transcribeDone);
    // The same as { state, title, detail } maps for the view.
    Q_INVOKABLE static QVariantList stepRowList(double transcribeElapsed, double summarizeElapsed, bool transcribeDone);

    static QList<float> levelsFrom(const QVariantList &levels);
};
