/*
 * Turns feed XML into a list of usable items and picks the one to offer. Parsing walks the stream
 * once, filling one item at a time and keeping it at its end tag if it has a version and an HTTPS
 * page. Choosing then ranks items by display version and, on a tie, by build version, both through
 * the same comparison. No state is kept between calls.
 */
#include "UpdateFeed.h"
#include "Foundation/SecureEndpoint.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace UpdateFeed {

namespace {

// Matches on the namespace URI, so the prefix the feed chooses does not matter.
bool isOurs(const QXmlStreamReader &xml) { return xml.namespaceUri() == QLatin1String(namespaceUri); }

bool isHttps(const QUrl &url) { return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(); }

} // namespace

ParseResult parse(const QByteArray &data)
{
    ParseResult result;
    QXmlStreamReader xml(data);
    bool sawRss = false;
    std::optional<UpdateItem> item;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("rss") && xml.namespaceUri().isEmpty())
                sawRss = true;
            else if (name == QLatin1String("item") && xml.namespaceUri().isEmpty())
                item = UpdateItem{};
            else if (item && name == QLatin1String("title") && xml.namespaceUri().isEmpty())
                item->title = xml.readElementText().trimmed();
            else if (item && name == QLatin1String("link") && xml.namespaceUri().isEmpty())
                item->downloadPage = QUrl(xml.readElementText().trimmed());
            else if (item && name == QLatin1String("shortVersionString") && isOurs(xml))
                item->displayVersion = xml.readElementText().trimmed();
            else if (item && name == QLatin1String("version") && isOurs(xml))
                item->buildVersion = xml.readElementText().trimmed();
            else if (item && name == QLatin1String("enclosure") && xml.namespaceUri().isEmpty()) {
                bool ok = false;
                const quint64 length = xml.attributes().value(QLatin1String("length")).toULongLong(&ok);
                item->contentLength = ok ? length : 0;
                // The enclosure address only fills a gap: a link read earlier stays, and a link
                // read later overwrites it.
                if (item->downloadPage.isEmpty())
                    item->downloadPage = QUrl(xml.attributes().value(QLatin1String("url")).toString());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("item") && item) {
            if (item->displayVersion.isEmpty())
                item->displayVersion = item->buildVersion;
            // Only an HTTPS page is ever offered to the user's browser.
            if (!item->displayVersion.isEmpty() && isHttps(item->downloadPage))
                result.items << *item;
            item.reset();
        }
    }
    if (xml.hasError())
        result.error = xml.errorString();
    else if (!sawRss)
        result.error = QStringLiteral("not an RSS document");
    // Items read before the error are dropped too, so a truncated feed offers nothing.
    if (!result.error.isEmpty())
        result.items.clear();
    return result;
}

int compareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    // The shorter version is padded with "0", so "1.4" equals "1.4.0" and is below "1.4.1".
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa[i] : QStringLiteral("0");
        const QString y = i < pb.size() ? pb[i] : QStringLiteral("0");
        bool okX = false, okY = false;
        const qulonglong nx = x.toULongLong(&okX);
        const qulonglong ny = y.toULongLong(&okY);
        if (okX && okY) {
            if (nx != ny)
                return nx < ny ? -1 : 1;
        } else if (const int c = QString::compare(x, y); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

std::optional<UpdateItem> newest(const QList<UpdateItem> &items, const QString &currentVersion,
                                 const QString &currentBuild)
{
    auto newer = [&](const UpdateItem &item) {
        const int c = compareVersions(item.displayVersion, currentVersion);
        if (c != 0)
            return c > 0;
        // With equal display versions, a build counts as newer only when both builds are known.
        return !item.buildVersion.isEmpty() && !currentBuild.isEmpty()
               && compareVersions(item.buildVersion, currentBuild) > 0;
    };
    std::optional<UpdateItem> best;
    for (const UpdateItem &item : items) {
        if (!newer(item))
            continue;
        // Strict comparisons keep the earlier item when both versions tie. An empty build sorts
        // below "140", so the item that names its build wins.
        if (!best || compareVersions(item.displayVersion, best->displayVersion) > 0
            || (compareVersions(item.displayVersion, best->displayVersion) == 0
                && compareVersions(item.buildVersion, best->buildVersion) > 0))
            best = item;
    }
    return best;
}

} // namespace UpdateFeed
