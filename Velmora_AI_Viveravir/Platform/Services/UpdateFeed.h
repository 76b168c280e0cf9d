#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// One available version, as the update feed describes it.
struct UpdateItem
{
    QString title;
    QString displayVersion; // "1.4.0"
    QString buildVersion;   // "140"; may be empty
    quint64 contentLength = 0; // bytes of the download, 0 when the feed gives none
    QUrl downloadPage;         // where the user downloads it (HTTPS)

    bool operator==(const UpdateItem &) const = default;
};

// The update feed: an RSS 2.0 document whose items carry the version in
// elements of the namespace below, the download page in <link> and the
// download's size in the length of <enclosure>:
//
//   <item>
//     <title>Velmora 1.4.0</title>
//     <velmora:shortVersionString>1.4.0</velmora:shortVersionString>
//     <velmora:version>140</velmora:version>
//     <link>https://…/download/</link>
//     <enclosure url="https://…" length="88080384" type="application/octet-stream"/>
//   </item>
namespace UpdateFeed {

inline constexpr const char *namespaceUri = "https://velmora.ai/xml/update-feed";

struct ParseResult
{
    QList<UpdateItem> items; // only items with a version and an HTTPS page
    QString error;           // empty when the document was read
};

ParseResult parse(const QByteArray &xml);

// Compares dotted version texts number by number ("1.10" > "1.9"); a
// non-numeric part compares as text. Negative, 0 or positive.
int compareVersions(const QString &a, const QString &b);

// The newest item that is newer than the running version, if any.
std::optional<UpdateItem> newest(const QList<UpdateItem> &items, const QString &currentVersion,
                                 const QString &currentBuild);

} // namespace UpdateFeed
