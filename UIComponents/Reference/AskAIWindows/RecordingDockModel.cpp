#include "AskAIWindows/RecordingDockModel.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDockIdleHeights[RecordingDockModel::dockBarCount] = {8, 14, 18, 10, 6};

bool known(double seconds) { return std::isfinite(seconds) && seconds >= 0; }

// Whole seconds, the fraction cut off; never through an integer, so a huge
// value cannot overflow.
QString wholeSeconds(double seconds) { return QString::number(std::floor(seconds), 'f', 0); }

} // namespace

double RecordingDockModel::barLevel(const QList<float> &levels, int index)
{
    const qsizetype n = levels.size();
    if (n == 0 || index < 0)
        return 0;
    const qsizetype slice = n >= dockBarCount ? n / dockBarCount : 1;
    const qsizetype start = (qsizetype(index) * slice) % n;
    const qsizetype end = std::min(n, start + slice);
    float sum = 0;
    for (qsizetype i = start; i < end; ++i)
        sum += levels.at(i);
    const float mean = end > start ? sum / float(end - start) : 0.0f;
    if (mean < 0.005f)
        return 0;
    return std::min(1.0, std::pow(double(mean), 0.4) * 2.6);
}

double RecordingDockModel::dockBarHeight(const QList<float> &levels, int index)
{
    if (index < 0 || index >= dockBarCount)
        return 0;
    const double idle = kDockIdleHeights[index];
    return idle + (dockBarCap - idle) * barLevel(levels, index);
}

double RecordingDockModel::dockBarHeight(const QVariantList &levels, int index)
{
    return dockBarHeight(levelsFrom(levels), index);
}

double RecordingDockModel::orbBarHeight(const QList<float> &levels, int index)
{
    const qsizetype n = levels.size();
    float raw = n > 0 && index >= 0 ? levels.at(index % n) : 0.0f;
    if (raw < 0.02f)
        raw = 0;
    const double v = std::min(1.0, std::pow(double(raw), 0.45) * 2.0);
    return v * 48 + 2;
}

double RecordingDockModel::orbBarHeight(const QVariantList &levels, int index)
{
    return orbBarHeight(levelsFrom(levels), index);
}

QString RecordingDockModel::pauseResumeIcon(int status)
{
    return RecordingState::Status(status) == RecordingState::Status::paused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill");
}

QString RecordingDockModel::pauseResumeLabel(int status)
{
    return RecordingState::Status(status) == RecordingState::Status::paused ? tr("Resume recording") : tr("Pause recording");
}

QList<RecordingDockModel::StepRow> RecordingDockModel::stepRows(double transcribeElapsed, double summarizeElapsed,
                                                                bool transcribeDone)
{
    const QString transcribing = tr("Transcribing your meeting");
    const QString summarizing = tr("Summarizing key points");
    const QString running = tr("running…");
    if (!transcribeDone) {
        return {{StepState::active, transcribing,
                 known(transcribeElapsed) ? tr("%1 sec…").arg(wholeSeconds(transcribeElapsed)) : running},
                {StepState::pending, summarizing, tr("queued")}};
    }
    return {{StepState::done, transcribing,
             known(transcribeElapsed) ? QString::asprintf("%.1f sec", transcribeElapsed) : QStringLiteral("—")},
            {StepState::active, summarizing,
             known(summarizeElapsed) ? tr("~%1 sec…").arg(wholeSeconds(summarizeElapsed)) : running}};
}

QVariantList RecordingDockModel::stepRowList(double transcribeElapsed, double summarizeElapsed, bool transcribeDone)
{
    QVariantList out;
    for (const StepRow &row : stepRows(transcribeElapsed, summarizeElapsed, transcribeDone))
        out << QVariantMap{{QStringLiteral("state"), QVariant::fromValue(row.state)},
                           {QStringLiteral("title"), row.title},
                           {QStringLiteral("detail"), row.detail}};
    return out;
}

QList<float> RecordingDockModel::levelsFrom(const QVariantList &levels)
{
    QList<float> out;
    out.reserve(levels.size());
    for (const QVariant &v : levels)
        out << v.toFloat();
    return out;
}
