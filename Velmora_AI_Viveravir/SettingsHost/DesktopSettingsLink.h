#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Opens a page of the desktop's own settings with the first settings program
// this machine has, started with a fixed argument list (never a shell).
// When none is there, the caller shows `instruction(page)` instead.
class DesktopSettingsLink
{
public:
    enum class Page { keyboard, accessibility, notifications };

    struct Candidate
    {
        QString program;
        QStringList arguments;
    };

    // Finds a program on the search path; starts it detached.
    using Find = std::function<QString(const QString &program)>;
    using Start = std::function<bool(const QString &path, const QStringList &arguments)>;

    DesktopSettingsLink();
    DesktopSettingsLink(Find find, Start start);

    static QList<Candidate> candidates(Page page);
    static QString instruction(Page page);
    bool open(Page page) const;

private:
    Find m_find;
    Start m_start;
};
