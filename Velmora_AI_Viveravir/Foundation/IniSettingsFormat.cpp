/*
 * Reads and writes INI text for QSettings through a pair of device callbacks. Reading makes two
 * passes with nextLine(): the first cuts the bytes into sections and joins those of one name, the
 * second splits each line at its "=" and unescapes both sides, after which valueOf() or listOf()
 * accepts or refuses the result. Writing groups the keys by their first path part, turns each
 * value into text and escapes it. The escaping and unescaping functions mirror each other, so a
 * change to one side needs its counterpart on the other.
 */
#include "IniSettingsFormat.h"

#include <QIODevice>
#include <QMap>
#include <QStringDecoder>
#include <QStringList>

namespace {

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The bytes at which nextLine() has to decide something; its inner loop runs past all others.
bool isLineSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }

// One logical line from `pos`: it goes on inside quotes and after a
// backslash; a ';' at its start makes a comment to the end of the physical
// line. `equals` is the first '=' outside quotes, or -1.
bool nextLine(QByteArrayView data, qsizetype &pos, qsizetype &lineStart, qsizetype &lineLength, qsizetype &equals)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    equals = -1;
    lineStart = pos;
    while (lineStart < size && isLineSpace(data.at(lineStart)))
        ++lineStart;
    qsizetype i = lineStart;
    while (i < size) {
        char ch = data.at(i);
        while (!isLineSpecial(ch)) {
            if (++i == size)
                goto done;
            ch = data.at(i);
        }
        // From here i is one past ch, so "i - 1" is the position of ch, and "i == lineStart + 1"
        // means that ch is the first byte of the line.
        ++i;
        if (ch == '=') {
            if (!inQuotes && equals == -1)
                equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                // The line break is left outside the line; the next call skips it as leading
                // space.
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            // A backslash takes the next byte with it, so an escaped quote does not switch
            // inQuotes and an escaped line break does not end the line. A break of two bytes is
            // taken whole.
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == lineStart + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && isLineSpace(data.at(i)))
                    ++i;
                // A comment is dropped by moving the start of the line past it and the blank space
                // behind it, so one call can pass several comments and still return the line that
                // follows them.
                lineStart = i;
            } else if (!inQuotes) {
                // The ";" is left for the next call, where it comes first and so starts a comment:
                // "a=1;note" gives the line "a=1".
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    lineLength = i - lineStart;
    // The length is zero only when the data has run out, because blank lines and comments are
    // skipped on the way. This is what ends the loops in parse().
    return lineLength > 0;
}

// A key's or section's escapes: "\" stands for "/", "%XX" and "%UXXXX" for a character.
QString unescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded.at(i);
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        int digits = 2;
        qsizetype first = i + 1;
        if (decoded.at(i + 1) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // With fewer than `digits` characters left nothing is converted and ok stays false, the
        // same as for characters that are not hexadecimal. The "%" then stands for itself: "%41"
        // gives "A", while "%4" stays "%4".
        const ushort code = first + digits > size ? 0 : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// `limit` protects what an escape produced: in a value of "a\t" followed by two spaces, the tab
// stays and the spaces go. For an empty text n starts at -1 and the loop does not run.
void chopTrailingSpaces(QString &s, qsizetype limit)
{
    qsizetype n = s.size() - 1;
    while (n >= limit && (s.at(n) == u' ' || s.at(n) == u'\t'))
        s.truncate(n--);
}

// A value's text, or its ','-separated elements: quotes, backslash escapes
// (named, hexadecimal and octal ones, the last two kept to 16 bits), spaces
// around unquoted elements dropped.
class IniValueUnescaper
{
public:
    // Both results are the caller's objects, held by reference. The text is appended to, so it
    // must come in empty, and the position is not reset, so an object is good for one run().
    IniValueUnescaper(QByteArrayView str, QString &text, QStringList &list) : str(str), text(text), list(list) {}

    // True when the value is a list.
    bool run()
    {
        while (state != State::end) {
            switch (state) {
            case State::skipSpaces: skipSpaces(); break;
            case State::normal: readNormal(); break;
            case State::hex: readHexDigit(); break;
            case State::octal: readOctalDigit(); break;
            case State::end: break;
            }
        }
        // The last element has no comma behind it, so it is still in text when the loop ends.
        if (isList)
            list.append(text);
        return isList;
    }

private:
    enum class State { skipSpaces, normal, hex, octal, end };

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Runs at the start of the value, after a separating comma and after a closing quote, so that
    // `"a" , b` gives "a" and "b" without the spaces between them.
    void skipSpaces()
    {
        while (i < str.size() && (str.at(i) == ' ' || str.at(i) == '\t'))
            ++i;
        state = State::normal;
        chopLimit = text.size();
    }

    // Up to the next change of state, or to the end of the value.
    void readNormal()
    {
        while (i < str.size() && state == State::normal) {
            const char ch = str.at(i);
            if (ch == '\\')
                readEscape();
            else if (ch == '"')
                readQuote();
            else if (ch == ',' && !inQuotes)
                endElement();
            else
                readPlain();
        }
        // Still being in `normal` means that the value ran out, not that an escape or a quote
        // changed the state. Trailing spaces are dropped only from an element without quotes.
        if (state == State::normal) {
            if (!quoted)
                chopTrailingSpaces(text, chopLimit);
            state = State::end;
        }
    }

    void readEscape()
    {
        static const char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
        ++i;
        if (i >= str.size()) {
            state = State::end;
            return;
        }
        const char e = str.at(i++);
        for (const auto &n : named)
            if (e == n[0]) {
                text += QLatin1Char(n[1]);
                chopLimit = text.size();
                return;
            }
        if (e == 'x') {
            code = 0;
            if (i >= str.size()) {
                state = State::end;
                return;
            }
            // The digit is only looked at here and left for readHexDigit(). Without one, "\x" adds
            // nothing and the byte behind it is read in the usual way.
            if (hexDigit(str.at(i)) >= 0) {
                state = State::hex;
                return;
            }
        } else if (e >= '0' && e <= '7') {
            // Unlike in the hexadecimal case, this digit is already consumed, so it has to be the
            // starting value of the number.
            code = char16_t(e - '0');
            state = State::octal;
            return;
        } else if (e == '\n' || e == '\r') {
            if (i < str.size()) {
                const char next = str.at(i);
                if ((next == '\n' || next == '\r') && next != e)
                    ++i;
            }
        }
        // any other escaped character is dropped
        chopLimit = text.size();
    }

    void readQuote()
    {
        ++i;
        // quoted stays set until the element ends and switches off the chopping of its spaces;
        // inQuotes holds only between the two marks and keeps a comma there from splitting the
        // value.
        quoted = true;
        inQuotes = !inQuotes;
        if (!inQuotes)
            state = State::skipSpaces;
    }

    void endElement()
    {
        if (!quoted)
            chopTrailingSpaces(text, chopLimit);
        // The first comma outside quotes is what turns a value into a list. A comma at the end
        // counts too: "a," gives two elements, the second one empty.
        if (!isList) {
            isList = true;
            list.clear();
        }
        list.append(text);
        text.clear();
        quoted = false;
        ++i;
        state = State::skipSpaces;
    }

    void readPlain()
    {
        // The byte at i is already known to be plain, perhaps a comma inside quotes, so the search
        // starts behind it. The run still stops at the next comma, since readNormal() decides what
        // that one means.
        qsizetype j = i + 1;
        while (j < str.size() && str.at(j) != '\\' && str.at(j) != '"' && str.at(j) != ',')
            ++j;
        text += utf8(str.sliced(i, j - i));
        i = j;
    }

    void readHexDigit()
    {
        if (i >= str.size()) {
            text += QChar(code);
            state = State::end;
        } else if (const int d = hexDigit(str.at(i)); d >= 0) {
            // The cast keeps the low 16 bits, so "\x12345" ends as the character 0x2345.
            code = char16_t((code << 4) + d);
            ++i;
        } else {
            endCode();
        }
    }

    void readOctalDigit()
    {
        if (i >= str.size()) {
            text += QChar(code);
            state = State::end;
        } else if (str.at(i) >= '0' && str.at(i) <= '7') {
            code = char16_t((code << 3) + (str.at(i) - '0'));
            ++i;
        } else {
            endCode();
        }
    }

    // The byte that ended the number is not consumed; readNormal() takes it next. Raising
    // chopLimit keeps a space written as "\x20" from being chopped along with plain spaces after
    // it.
    void endCode()
    {
        text += QChar(code);
        state = State::normal;
        chopLimit = text.size();
    }

    QByteArrayView str;
    QString &text;
    QStringList &list;
    State state = State::skipSpaces;
    qsizetype i = 0;
    // The length of text that chopping must leave alone.
    qsizetype chopLimit = 0;
    char16_t code = 0;
    bool isList = false, inQuotes = false, quoted = false;
    QStringDecoder utf8{QStringDecoder::Utf8};
};

// True when it is a list.
bool unescapedValue(QByteArrayView str, QString &text, QStringList &list)
{
    return IniValueUnescaper(str, text, list).run();
}

// What the program writes: a text ("@@" before one that starts with "@",
// "@String(...)" around one that holds a NUL), data ("@ByteArray(...)"),
// nothing ("@Invalid()", also an empty list). None for any other "@" form:
// they name other types, or a QDataStream to decode.
std::optional<QVariant> valueOf(const QString &s)
{
    if (!s.startsWith(u'@'))
        return QVariant(s);
    // Only the first "@" is the mark: "@@home" is the text "@home".
    if (s.startsWith(QLatin1String("@@")))
        return QVariant(s.sliced(1));
    if (s.endsWith(u')')) {
        // The prefix is 11 characters long and the closing parenthesis one. Latin-1 turns each
        // character back into one byte, the reverse of what textOf() does.
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QVariant(QStringView(s).sliced(11).chopped(1).toLatin1());
        if (s.startsWith(QLatin1String("@String(")))
            return QVariant(QStringView(s).sliced(8).chopped(1).toString());
        if (s == QLatin1String("@Invalid()"))
            return QVariant();
    }
    // Refusal is an empty optional, which parse() can tell from the invalid QVariant that
    // "@Invalid()" yields as an accepted value.
    return std::nullopt;
}

// A list of texts; none when an element is anything but a text. (QSettings
// gives a list with a "@String(...)" element as a list of variants; a list
// of texts is what was written.)
std::optional<QVariant> listOf(QStringList list)
{
    for (QString &element : list) {
        if (!element.startsWith(u'@'))
            continue;
        const std::optional<QVariant> value = valueOf(element);
        // A single data or "@Invalid()" element refuses the whole list, so no list comes out with
        // an element missing.
        if (!value || value->typeId() != QMetaType::QString)
            return std::nullopt;
        element = value->toString();
    }
    return QVariant(list);
}

// The output is ASCII whatever the key holds: a space becomes "%20", "é" becomes "%E9" and "Ж"
// becomes "%U0416". A character that needs two surrogates is written as two "%U" forms, which
// unescapedKey() sets side by side again.
void escapedKey(const QString &key, QByteArray &out)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-'
                   || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hex[ch / 16];
            out += hex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(ch >> shift) & 0xF];
        }
    }
}

void escapedText(const QString &str, QByteArray &out)
{
    bool needsQuotes = false, escapeNextIfHex = false;
    // Data arrives as one character per byte, and those from 0x7F up become "\x" escapes instead
    // of UTF-8. An ordinary text that begins like this has been given a second "@" by textOf(), so
    // it does not match.
    const bool utf8 = !str.startsWith(QLatin1String("@ByteArray("));
    const qsizetype start = out.size();
    for (qsizetype k = 0; k < str.size(); ++k) {
        const char16_t ch = str.at(k).unicode();
        // Without quotes, nextLine() would end the line at a ";" and the value reader would split
        // at a ",".
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        const bool hexDigit = (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
        // The reader goes on taking digits after a numeric escape, so a digit that follows one
        // must be escaped as well: U+0001 and then "2" is written "\x1\x32". The flag stays set
        // through the `continue`, because what was just written is again such an escape.
        if (escapeNextIfHex && hexDigit) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeNextIfHex = true;
            } else if (utf8) {
                // A pair of surrogates is one character.
                const qsizetype n = QChar::isHighSurrogate(ch) && k + 1 < str.size() && str.at(k + 1).isLowSurrogate() ? 2 : 1;
                out += QStringView(str).sliced(k, n).toUtf8();
                k += n - 1;
            } else {
                out += char(ch);
            }
        }
    }
    // The reader drops spaces around unquoted text, so a space at either end needs quotes too.
    // `out` already holds the key and earlier elements, hence the test from `start`; comparing it
    // with the size first keeps an empty text from being indexed.
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString textOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QLatin1String(v.toByteArray()) + u')';
    default: {
        // Other types are stored as their text and come back as text: the number 5 is read as "5".
        const QString s = v.toString();
        if (s.contains(QChar::Null))
            return QStringLiteral("@String(") + s + u')';
        return s.startsWith(u'@') ? u'@' + s : s;
    }
    }
}

bool readDevice(QIODevice &device, QSettings::SettingsMap &map)
{
    IniSettingsFormat::Parsed parsed = IniSettingsFormat::parse(device.readAll());
    // The values that could be read are handed over even when the result is false.
    map = std::move(parsed.values);
    return parsed.wellFormed;
}

bool writeDevice(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray bytes = IniSettingsFormat::serialize(map);
    // A failed write returns -1 and a partial one a smaller count; both come out as false.
    return device.write(bytes) == bytes.size();
}

} // namespace

QSettings::Format IniSettingsFormat::format()
{
    // The static makes the registration happen on the first call only, even when several threads
    // make it together.
    static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("ini"), readDevice, writeDevice, Qt::CaseSensitive);
    return registered;
}

IniSettingsFormat::Parsed IniSettingsFormat::parse(QByteArrayView data)
{
    Parsed parsed;

    // The sections first, those of one name joined, in the order of their
    // names as QSettings takes them; then the lines of each.
    QMap<QString, QByteArray> sections;
    QString current;
    // A UTF-8 byte order mark is passed over when looking for sections, but
    // stays in the first section's lines, as QSettings has it.
    qsizetype currentStart = 0, pos = data.startsWith("\xef\xbb\xbf") ? 3 : 0, lineStart = 0, lineLength = 0, equals = -1;
    // Stores the bytes between the last header and the line just found under the name still in
    // `current`, so it has to run before `current` and `currentStart` change. The added line break
    // keeps two parts of one section from running together.
    auto flush = [&] {
        QByteArray &section = sections[current];
        if (!section.isEmpty())
            section.append('\n');
        section += data.first(lineStart).sliced(currentStart);
    };
    while (nextLine(data, pos, lineStart, lineLength, equals)) {
        const QByteArrayView line = data.sliced(lineStart, lineLength);
        if (!line.startsWith('['))
            continue;
        flush();
        qsizetype close = line.indexOf(']');
        if (close < 0) {
            // The rest of the line then serves as the name: "[net" still opens the section "net".
            parsed.wellFormed = false;
            close = lineLength;
        }
        const QByteArrayView name = line.first(close).sliced(1).trimmed();
        // Keys in [General] get no prefix. A group really called "general" is written as
        // "[%general]" and handled by the other branch, which drops the "%" and keeps the letter
        // case.
        if (name.compare("general", Qt::CaseInsensitive) == 0) {
            current.clear();
        } else {
            current = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.sliced(1)) : unescapedKey(name);
            current += u'/';
        }
        currentStart = pos;
    }
    // The last section ends with the data and not at a header, so the end is set by hand for
    // flush().
    lineStart = data.size();
    flush();

    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        const QByteArrayView body = section.value();
        qsizetype at = 0;
        while (nextLine(body, at, lineStart, lineLength, equals)) {
            const QByteArrayView line = body.sliced(lineStart, lineLength);
            if (equals == -1) {
                if (!line.startsWith(';'))
                    parsed.wellFormed = false;
                continue;
            }
            // nextLine() counts from the start of the section; from here the position counts from
            // the start of the line.
            equals -= lineStart;
            // QSettings looks keys up without empty groups or a slash at
            // either end: a key with them can never be read, and is left out.
            const QString key = section.key() + unescapedKey(line.first(equals).trimmed());
            if (key.isEmpty() || key.split(u'/', Qt::SkipEmptyParts).join(u'/') != key)
                continue;
            QString text;
            QStringList list;
            const std::optional<QVariant> value =
                unescapedValue(line.sliced(equals + 1), text, list) ? listOf(std::move(list)) : valueOf(text);
            if (!value) {
                ++parsed.refused;
                parsed.values.remove(key); // as if this line were not there
                continue;
            }
            // A key that occurs again replaces the earlier value: "a=1" and then "a=2" in one
            // section leave "2".
            parsed.values.insert(key, *value);
        }
    }
    return parsed;
}

QByteArray IniSettingsFormat::serialize(const QSettings::SettingsMap &values)
{
    // Keys without a group go under [General], the others under their first
    // group, as QSettings writes them.
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        // Only the first slash splits: "net/proxy/host" goes under [net] as "proxy/host", which
        // escapedKey() writes as "proxy\host".
        sections[slash < 0 ? QString() : it.key().first(slash)].append({slash < 0 ? it.key() : it.key().sliced(slash + 1), it.value()});
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!out.isEmpty())
            out += '\n';
        out += '[';
        if (section.key().isEmpty())
            out += "General";
        else if (section.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += '%' + section.key().toLatin1();
        else
            escapedKey(section.key(), out);
        out += "]\n";
        for (const auto &[key, value] : section.value()) {
            escapedKey(key, out);
            out += '=';
            const QStringList list = value.typeId() == QMetaType::QStringList ? value.toStringList() : QStringList();
            // A list of one has no comma to show that it is a list, so it is written like a single
            // text and read back as one.
            if (value.typeId() == QMetaType::QStringList && list.size() != 1) {
                if (list.isEmpty())
                    out += "@Invalid()";
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (i > 0)
                        out += ", ";
                    // Each element is escaped by itself, so a comma inside one is quoted and the
                    // separators are not: "a,b" and "c" become `"a,b", c`.
                    escapedText(textOf(list.at(i)), out);
                }
            } else {
                escapedText(textOf(value.typeId() == QMetaType::QStringList ? QVariant(list.first()) : value), out);
            }
            out += '\n';
        }
    }
    return out;
}
