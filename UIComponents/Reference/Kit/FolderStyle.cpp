/*
 * Holds the fixed tables of colours, symbols and emojis a folder can take, and turns stored colour
 * text into a QColor. Each table is built on first use and handed out by const reference, so it is
 * shared by its callers and not rebuilt. filteredEmojis searches the emoji table, and emojiChoices
 * reduces its result to bare glyphs for QML. folderColorFromHex reads the hexadecimal text, and
 * fill goes through it for the grey behind an emoji as well as for the folder's own colour.
 */
#include "Kit/FolderStyle.h"

#include <limits>

namespace FolderStyle {

// The entries are six hexadecimal digits without a number sign, a form folderColorFromHex reads
// directly. The sixth, B59A5B, is also the fallback in FolderTileStyle::fill, where it is written
// out a second time, so a change to the default has to be made in both places.
const QStringList &colors()
{
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid after the call.
    static const QStringList table{
        QStringLiteral("9AA0A6"), QStringLiteral("3C4043"), QStringLiteral("A78BFA"), QStringLiteral("3B82F6"),
        QStringLiteral("6E8B3D"), QStringLiteral("B59A5B"), QStringLiteral("E8833A"), QStringLiteral("E5484D"),
    };
    return table;
}

// The eighth name, folder.fill, is also what FolderTileStyle::symbol falls back to; it is repeated
// there as a literal and not looked up here.
const QStringList &symbols()
{
    static const QStringList table{
        QStringLiteral("star.fill"), QStringLiteral("heart.fill"), QStringLiteral("sparkles"), QStringLiteral("bookmark.fill"),
        QStringLiteral("bolt.fill"), QStringLiteral("number"), QStringLiteral("doc.fill"), QStringLiteral("folder.fill"),
        QStringLiteral("tray.full.fill"), QStringLiteral("archivebox.fill"), QStringLiteral("line.3.horizontal"), QStringLiteral("tag.fill"),
        QStringLiteral("link"), QStringLiteral("bubble.left.fill"), QStringLiteral("envelope.fill"), QStringLiteral("phone.fill"),
        QStringLiteral("mic.fill"), QStringLiteral("video.fill"), QStringLiteral("megaphone.fill"), QStringLiteral("hand.raised.fill"),
        QStringLiteral("person.fill"), QStringLiteral("person.2.fill"), QStringLiteral("face.smiling"), QStringLiteral("briefcase.fill"),
        QStringLiteral("building.2.fill"), QStringLiteral("building.columns.fill"), QStringLiteral("chart.bar.fill"), QStringLiteral("chart.line.uptrend.xyaxis"),
        QStringLiteral("dollarsign.circle.fill"), QStringLiteral("clock.fill"), QStringLiteral("calendar"), QStringLiteral("paperplane.fill"),
        QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("terminal.fill"), QStringLiteral("cpu"), QStringLiteral("externaldrive.fill"),
        QStringLiteral("key.fill"), QStringLiteral("checkmark.seal.fill"), QStringLiteral("paintbrush.fill"), QStringLiteral("photo.fill"),
        QStringLiteral("cube.box.fill"), QStringLiteral("lightbulb.fill"), QStringLiteral("bell.fill"), QStringLiteral("gearshape.fill"),
        QStringLiteral("wrench.and.screwdriver.fill"), QStringLiteral("globe"), QStringLiteral("map.fill"), QStringLiteral("cube.fill"),
        QStringLiteral("flame.fill"), QStringLiteral("cloud.fill"), QStringLiteral("sun.max.fill"), QStringLiteral("flag.fill"),
        QStringLiteral("gift.fill"), QStringLiteral("music.note"), QStringLiteral("puzzlepiece.fill"), QStringLiteral("lock.fill"),
        QStringLiteral("bag.fill"), QStringLiteral("trophy.fill"),
    };
    return table;
}

// Glyphs written as escapes: seventeen carry the emoji presentation
// selector U+FE0F, which is part of the stored text.
const QList<Emoji> &emojis()
{
    // The order of the rows is the order of every search result, because filteredEmojis walks the
    // table from top to bottom and does not sort. Keywords are matched as one string, so their
    // wording and sequence decide what a query finds.
    static const QList<Emoji> table{
        {QStringLiteral("\U0001F4C1"), QStringLiteral("folder file")}, // 📁
        {QStringLiteral("\U0001F4C2"), QStringLiteral("folder open file")}, // 📂
        {QStringLiteral("\U0001F5C2\uFE0F"), QStringLiteral("folder dividers organize index")}, // 🗂️
        {QStringLiteral("\U0001F5C3\uFE0F"), QStringLiteral("card file box archive cabinet")}, // 🗃️
        {QStringLiteral("\U0001F4E6"), QStringLiteral("package box shipping")}, // 📦
        {QStringLiteral("\U0001F4C4"), QStringLiteral("page document paper")}, // 📄
        {QStringLiteral("\U0001F4DD"), QStringLiteral("memo note write pencil")}, // 📝
        {QStringLiteral("\U0001F4CB"), QStringLiteral("clipboard list tasks checklist")}, // 📋
        {QStringLiteral("\U0001F9FE"), QStringLiteral("receipt invoice bill expense")}, // 🧾
        {QStringLiteral("\U0001F4CA"), QStringLiteral("bar chart stats report")}, // 📊
        {QStringLiteral("\U0001F4C8"), QStringLiteral("chart up growth trend increase")}, // 📈
        {QStringLiteral("\U0001F4C9"), QStringLiteral("chart down decline trend decrease")}, // 📉
        {QStringLiteral("\U0001F4BC"), QStringLiteral("briefcase work business job")}, // 💼
        {QStringLiteral("\U0001F4B0"), QStringLiteral("money bag budget funding")}, // 💰
        {QStringLiteral("\U0001F4B5"), QStringLiteral("dollar banknote cash money")}, // 💵
        {QStringLiteral("\U0001F4B3"), QStringLiteral("credit card payment billing")}, // 💳
        {QStringLiteral("\U0001F3E6"), QStringLiteral("bank finance institution")}, // 🏦
        {QStringLiteral("\U0001F9EE"), QStringLiteral("abacus calculate math accounting")}, // 🧮
        {QStringLiteral("\U0001F4CC"), QStringLiteral("pushpin pin important")}, // 📌
        {QStringLiteral("\U0001F4CD"), QStringLiteral("round pin location place")}, // 📍
        {QStringLiteral("\U0001F516"), QStringLiteral("bookmark saved reading")}, // 🔖
        {QStringLiteral("\U0001F3F7\uFE0F"), QStringLiteral("label tag price")}, // 🏷️
        {QStringLiteral("\u2705"), QStringLiteral("check mark done complete")}, // ✅
        {QStringLiteral("\u2611\uFE0F"), QStringLiteral("ballot box check done task")}, // ☑️
        {QStringLiteral("\u2714\uFE0F"), QStringLiteral("check mark tick done")}, // ✔️
        {QStringLiteral("\u2B50\uFE0F"), QStringLiteral("star favorite")}, // ⭐️
        {QStringLiteral("\U0001F31F"), QStringLiteral("glowing star highlight shine")}, // 🌟
        {QStringLiteral("\U0001F525"), QStringLiteral("fire hot trending urgent")}, // 🔥
        {QStringLiteral("\U0001F4A1"), QStringLiteral("light bulb idea insight")}, // 💡
        {QStringLiteral("\U0001F3AF"), QStringLiteral("target goal aim focus")}, // 🎯
        {QStringLiteral("\U0001F680"), QStringLiteral("rocket launch fast")}, // 🚀
        {QStringLiteral("\u26A1\uFE0F"), QStringLiteral("lightning bolt fast energy")}, // ⚡️
        {QStringLiteral("\U0001F9E0"), QStringLiteral("brain mind think")}, // 🧠
        {QStringLiteral("\U0001F3A8"), QStringLiteral("art palette design paint")}, // 🎨
        {QStringLiteral("\U0001F58C\uFE0F"), QStringLiteral("paintbrush art brush creative")}, // 🖌️
        {QStringLiteral("\U0001F6E0\uFE0F"), QStringLiteral("hammer wrench tools build")}, // 🛠️
        {QStringLiteral("\U0001F527"), QStringLiteral("wrench tool fix settings")}, // 🔧
        {QStringLiteral("\u2699\uFE0F"), QStringLiteral("gear settings cog engineering")}, // ⚙️
        {QStringLiteral("\U0001F511"), QStringLiteral("key access password secret")}, // 🔑
        {QStringLiteral("\U0001F512"), QStringLiteral("lock locked private secure")}, // 🔒
        {QStringLiteral("\U0001F513"), QStringLiteral("unlock open")}, // 🔓
        {QStringLiteral("\U0001F6E1\uFE0F"), QStringLiteral("shield security protect safety")}, // 🛡️
        {QStringLiteral("\U0001F4C5"), QStringLiteral("calendar date schedule")}, // 📅
        {QStringLiteral("\U0001F4C6"), QStringLiteral("calendar tear-off date")}, // 📆
        {QStringLiteral("\u23F0"), QStringLiteral("alarm clock time deadline")}, // ⏰
        {QStringLiteral("\u23F3"), QStringLiteral("hourglass waiting time pending")}, // ⏳
        {QStringLiteral("\U0001F514"), QStringLiteral("bell notification reminder alert")}, // 🔔
        {QStringLiteral("\U0001F4E3"), QStringLiteral("megaphone announcement marketing")}, // 📣
        {QStringLiteral("\U0001F4AC"), QStringLiteral("speech bubble chat comment talk")}, // 💬
        {QStringLiteral("\u2709\uFE0F"), QStringLiteral("envelope email mail")}, // ✉️
        {QStringLiteral("\U0001F4DE"), QStringLiteral("telephone phone call")}, // 📞
        {QStringLiteral("\U0001F4E1"), QStringLiteral("satellite antenna signal broadcast")}, // 📡
        {QStringLiteral("\U0001F30D"), QStringLiteral("globe earth world international")}, // 🌍
        {QStringLiteral("\U0001F5FA\uFE0F"), QStringLiteral("world map travel plan")}, // 🗺️
        {QStringLiteral("\U0001F9ED"), QStringLiteral("compass direction navigation strategy")}, // 🧭
        {QStringLiteral("\U0001F3E0"), QStringLiteral("house home personal")}, // 🏠
        {QStringLiteral("\U0001F3E2"), QStringLiteral("office building company corporate")}, // 🏢
        {QStringLiteral("\U0001F3C6"), QStringLiteral("trophy award win achievement")}, // 🏆
        {QStringLiteral("\U0001F947"), QStringLiteral("gold medal first place winner")}, // 🥇
        {QStringLiteral("\U0001F381"), QStringLiteral("gift present surprise")}, // 🎁
        {QStringLiteral("\U0001F389"), QStringLiteral("party popper celebration launch")}, // 🎉
        {QStringLiteral("\U0001F3B5"), QStringLiteral("music note song audio")}, // 🎵
        {QStringLiteral("\U0001F9E9"), QStringLiteral("puzzle piece integration problem")}, // 🧩
        {QStringLiteral("\u2615\uFE0F"), QStringLiteral("coffee hot beverage break")}, // ☕️
        {QStringLiteral("\U0001F41B"), QStringLiteral("bug issue error debugging")}, // 🐛
        {QStringLiteral("\U0001F916"), QStringLiteral("robot bot ai automation")}, // 🤖
        {QStringLiteral("\U0001F464"), QStringLiteral("person user profile contact")}, // 👤
        {QStringLiteral("\U0001F465"), QStringLiteral("people group team users")}, // 👥
        {QStringLiteral("\U0001F4BB"), QStringLiteral("laptop computer code development")}, // 💻
        {QStringLiteral("\U0001F4F1"), QStringLiteral("mobile phone app device")}, // 📱
        {QStringLiteral("\U0001F5A5\uFE0F"), QStringLiteral("desktop computer monitor screen")}, // 🖥️
        {QStringLiteral("\U0001F50D"), QStringLiteral("search magnify find research")}, // 🔍
        {QStringLiteral("\U0001F4CE"), QStringLiteral("paperclip attachment clip")}, // 📎
        {QStringLiteral("\u270F\uFE0F"), QStringLiteral("pencil edit write draft")}, // ✏️
        {QStringLiteral("\u2764\uFE0F"), QStringLiteral("heart love red")}, // ❤️
        {QStringLiteral("\U0001F499"), QStringLiteral("heart blue")}, // 💙
        {QStringLiteral("\U0001F49A"), QStringLiteral("heart green")}, // 💚
    };
    return table;
}

} // namespace FolderStyle

QColor folderColorFromHex(const QString &text)
{
    // begin and end narrow the text from both sides without copying it; every later read stays
    // inside this range.
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only number signs and plain blanks are dropped here, in any mix, so "# 3B82F6 #" reads like
    // "3B82F6". A leading tab ends this trimming at once.
    const auto trimmed = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char(' '); };
    while (begin < end && trimmed(text.at(begin)))
        ++begin;
    while (end > begin && trimmed(text.at(end - 1)))
        --end;
    qsizetype i = begin;
    // Other white space in front is passed over here, but a number sign behind it is not: a tab
    // followed by "#3B82F6" stops at the sign with no digit read and gives black.
    while (i < end && (text.at(i).isSpace()))
        ++i;
    // Without this step "0x3B82F6" would end at the x with a value of 0. The test of i + 1 keeps
    // both reads inside the range, and a bare "0x" leaves no digits and gives black.
    if (i + 1 < end && text.at(i) == QLatin1Char('0') && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X')))
        i += 2;
    quint64 value = 0;
    bool saturated = false;
    // Reading ends at the first character that is no hexadecimal digit and keeps what came before:
    // "3B82F6 blue" gives the full colour, while "12G456" leaves only 0x12, a very dark blue.
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        int digit;
        // The ranges are compared by hand so that only ASCII digits count; QChar's own digit test
        // would let through digits of other scripts, for which the subtraction gives no valid
        // value.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        else
            break;
        // Above this limit the top four bits are in use and the shift below would push them out.
        // Sixteen digits always fit; a seventeenth overflows only if the number is that long
        // without its leading zeros. The flag stays set while the loop reads on.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            saturated = true;
        value = (value << 4) | quint64(digit);
    }
    // The largest value has its low 24 bits all set, so an overflowing number comes out white,
    // even a 1 followed by sixteen zeros.
    if (saturated)
        value = std::numeric_limits<quint64>::max();
    // "3B82F6" gives 59, 130, 246. Longer texts lose their leading digits, so "FF3B82F6" is the
    // same opaque colour and the first pair is not taken as alpha. Short ones are not widened:
    // "F00" is 0x000F00, a dark green, not red.
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

namespace FolderStyle {

QList<Emoji> filteredEmojis(const QString &query)
{
    // Trimming comes before the empty test, so a query of blanks shows the whole table instead of
    // matching the blanks between keywords.
    const QString q = query.trimmed();
    if (q.isEmpty())
        return emojis();
    QList<Emoji> found;
    // The keyword test finds parts of words: "art" brings up the palette, but also the charts, the
    // party popper and the hearts. The glyph test is exact, so a heart pasted without its U+FE0F
    // selector does not match the stored one.
    for (const Emoji &e : emojis())
        if (e.keywords.contains(q, Qt::CaseInsensitive) || e.glyph == q)
            found.append(e);
    return found;
}

} // namespace FolderStyle

// Glyphs keep their table order and any selector, so a chosen one can be stored as it comes. A
// query that matches nothing gives an empty list.
QStringList FolderTileStyle::emojiChoices(const QString &query)
{
    QStringList glyphs;
    for (const FolderStyle::Emoji &e : FolderStyle::filteredEmojis(query))
        glyphs.append(e.glyph);
    return glyphs;
}

QColor FolderTileStyle::fill(const QString &colorHex, const QString &emoji)
{
    // An emoji wins over the colour, which is then not looked at. The test is for an empty text
    // only, so even a single blank counts as an emoji and gives the grey.
    if (!emoji.isEmpty())
        return folderColorFromHex(QStringLiteral("ECECEC"));
    // A tile given no record yet shows the record's default colour.
    return folderColorFromHex(colorHex.isEmpty() ? QStringLiteral("B59A5B") : colorHex);
}

// The name is not checked against symbols(), so one outside the table is returned unchanged.
QString FolderTileStyle::symbol(const QString &symbol)
{
    return symbol.isEmpty() ? QStringLiteral("folder.fill") : symbol;
}
