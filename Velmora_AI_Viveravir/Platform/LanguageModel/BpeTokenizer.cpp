/*
 * Turns text into token ids and back by byte-level BPE, set up from tokenizer JSON. Loading
 * rejects variants the code cannot reproduce, and its steps run in a fixed order: the id table
 * needs the highest id seen, the merges need the vocabulary. Encoding cuts the text at added
 * tokens, normalises and splits what lies between, and merges each piece's UTF-8 bytes into ids.
 * Decoding maps token characters back to bytes. Neither changes the loaded tables; the one member
 * encoding writes to is a word cache guarded by a mutex.
 */
#include "BpeTokenizer.h"

#include <cmath>

#include <QChar>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <limits>
#include <queue>

namespace {

// For a file that breaks its format or contradicts itself; unsupported() is for a file that asks
// for a feature this code does not implement.
LanguageModelError invalid(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::InvalidModel, QStringLiteral("tokenizer.json: ") + what);
}

LanguageModelError unsupported(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::UnsupportedModel, QStringLiteral("tokenizer.json: ") + what);
}

// These strings are not run as regexes: readPreTokenizer() compares the file's pattern with them
// character for character, and splitPieces() does the matching by hand. Changing a string here
// only changes which files are accepted, so the matching has to change with it. This one and the
// next differ only in the number part.
const QString kQwen2Pattern = QStringLiteral(
    R"((?i:'s|'t|'re|'ve|'m|'ll|'d)|[^\r\n\p{L}\p{N}]?\p{L}+|\p{N}| ?[^\s\p{L}\p{N}]+[\r\n]*|\s*[\r\n]+|\s+(?!\S)|\s+)");
const QString kLlama3Pattern = QStringLiteral(
    R"((?i:'s|'t|'re|'ve|'m|'ll|'d)|[^\r\n\p{L}\p{N}]?\p{L}+|\p{N}{1,3}| ?[^\s\p{L}\p{N}]+[\r\n]*|\s*[\r\n]+|\s+(?!\S)|\s+)");
const QString kGpt2Pattern = QStringLiteral(R"('s|'t|'re|'ve|'m|'ll|'d| ?\p{L}+| ?\p{N}+| ?[^\s\p{L}\p{N}]+|\s+(?!\S)|\s+)");

// The printable stand-ins that byte-level BPE uses for the 256 byte values.
const std::vector<char32_t> &byteToCodepoint()
{
    static const std::vector<char32_t> table = [] {
    std::vector<char32_t> map(256, 0);
    std::vector<bool> direct(256, false);
    for (int b = '!'; b <= '~'; ++b)
        direct[b] = true;
    for (int b = 0xA1; b <= 0xAC; ++b)
        direct[b] = true;
    for (int b = 0xAE; b <= 0xFF; ++b)
        direct[b] = true;
    int next = 0;
    for (int b = 0; b < 256; ++b)
        map[b] = direct[b] ? char32_t(b) : char32_t(256 + next++);
    return map;
    }();
    return table;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isLetter(char32_t c) { return QChar::isLetter(c); }
bool isNumber(char32_t c) { return QChar::isNumber(c); }
bool isSpace(char32_t c) { return QChar::isSpace(c); }
bool isNewline(char32_t c) { return c == '\r' || c == '\n'; }
bool isOther(char32_t c) { return !isSpace(c) && !isLetter(c) && !isNumber(c); }

char32_t lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

} // namespace

LanguageModelResult<std::shared_ptr<BpeTokenizer>> BpeTokenizer::fromJson(const QByteArray &tokenizerJson, int idLimit)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(tokenizerJson, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return invalid(QStringLiteral("not a JSON object."));
    const QJsonObject root = document.object();
    std::shared_ptr<BpeTokenizer> tokenizer(new BpeTokenizer);

    if (auto error = tokenizer->readNormalizer(root))
        return *error;
    if (auto error = tokenizer->readPreTokenizer(root))
        return *error;
    const QJsonObject decoder = root.value(QLatin1String("decoder")).toObject();
    if (decoder.value(QLatin1String("type")).toString() != QLatin1String("ByteLevel"))
        return unsupported(QStringLiteral("only byte-level decoding is supported."));

    // The BPE model.
    const QJsonObject model = root.value(QLatin1String("model")).toObject();
    if (model.value(QLatin1String("type")).toString(QStringLiteral("BPE")) != QLatin1String("BPE"))
        return unsupported(QStringLiteral("only BPE models are supported."));
    // Each of these options changes how the vocabulary spells or looks up pieces, and encodeWord()
    // has no handling for them.
    if (model.value(QLatin1String("byte_fallback")).toBool(false)
        || !model.value(QLatin1String("continuing_subword_prefix")).toString().isEmpty()
        || !model.value(QLatin1String("end_of_word_suffix")).toString().isEmpty())
        return unsupported(QStringLiteral("this BPE variant is not supported."));
    tokenizer->m_ignoreMerges = model.value(QLatin1String("ignore_merges")).toBool(false);
    // Raised by the vocabulary and by the added tokens, whose ids may lie beyond it; indexTokens()
    // sizes its table by the result.
    int maxId = -1;
    if (auto error = tokenizer->readVocabulary(model.value(QLatin1String("vocab")).toObject(), idLimit, maxId))
        return *error;
    if (auto error = tokenizer->readAddedTokens(root.value(QLatin1String("added_tokens")).toArray(), idLimit, maxId))
        return *error;
    // Has to follow readAddedTokens(), whose sort moves the entries: indexTokens() stores
    // positions in m_added.
    tokenizer->indexTokens(maxId);
    if (auto error = tokenizer->readByteTokens())
        return *error;
    if (auto error = tokenizer->readMerges(model.value(QLatin1String("merges")).toArray()))
        return *error;
    return tokenizer;
}

std::optional<LanguageModelError> BpeTokenizer::readNormalizer(const QJsonObject &root)
{
    const QJsonValue normalizer = root.value(QLatin1String("normalizer"));
    if (normalizer.isObject()) {
        const QString type = normalizer.toObject().value(QLatin1String("type")).toString();
        if (type == QLatin1String("NFC"))
            m_normalizer = Normalizer::Nfc;
        else if (type == QLatin1String("NFKC"))
            m_normalizer = Normalizer::Nfkc;
        else
            return unsupported(QStringLiteral("the normalizer \"%1\" is not supported.").arg(type));
    } else if (!normalizer.isNull() && !normalizer.isUndefined()) {
        return invalid(QStringLiteral("the normalizer is malformed."));
    }
    return std::nullopt;
}

// A split by one of the known patterns, then byte-level.
std::optional<LanguageModelError> BpeTokenizer::readPreTokenizer(const QJsonObject &root)
{
    const QJsonObject pre = root.value(QLatin1String("pre_tokenizer")).toObject();
    const QString preType = pre.value(QLatin1String("type")).toString();
    auto patternOf = [](const QString &regex) -> std::optional<SplitPattern> {
        if (regex == kQwen2Pattern)
            return SplitPattern::Qwen2;
        if (regex == kLlama3Pattern)
            return SplitPattern::Llama3;
        if (regex == kGpt2Pattern)
            return SplitPattern::Gpt2;
        return std::nullopt;
    };
    if (preType == QLatin1String("ByteLevel")) {
        // An absent use_regex counts as true. Here that selects the GPT-2 split; in the sequence
        // below, the byte-level step must say false explicitly, or it would ask for a second split
        // after the first.
        if (!pre.value(QLatin1String("use_regex")).toBool(true))
            return unsupported(QStringLiteral("a byte-level pre-tokenizer without a split pattern is not supported."));
        m_pattern = SplitPattern::Gpt2;
        m_addPrefixSpace = pre.value(QLatin1String("add_prefix_space")).toBool(false);
    } else if (preType == QLatin1String("Sequence")) {
        const QJsonArray steps = pre.value(QLatin1String("pretokenizers")).toArray();
        if (steps.size() != 2)
            return unsupported(QStringLiteral("this pre-tokenizer sequence is not supported."));
        const QJsonObject split = steps[0].toObject();
        const QJsonObject byteLevel = steps[1].toObject();
        const QString regex = split.value(QLatin1String("pattern")).toObject().value(QLatin1String("Regex")).toString();
        const auto pattern = patternOf(regex);
        // Only a Split step followed by a ByteLevel step passes. Isolated and not inverted means
        // that each match becomes a piece of its own, which is what splitPieces() produces.
        if (split.value(QLatin1String("type")).toString() != QLatin1String("Split") || !pattern
            || split.value(QLatin1String("behavior")).toString() != QLatin1String("Isolated")
            || split.value(QLatin1String("invert")).toBool(false)
            || byteLevel.value(QLatin1String("type")).toString() != QLatin1String("ByteLevel")
            || byteLevel.value(QLatin1String("use_regex")).toBool(true))
            return unsupported(QStringLiteral("the pre-tokenizer's split pattern is not one this runtime knows."));
        m_pattern = *pattern;
        m_addPrefixSpace = byteLevel.value(QLatin1String("add_prefix_space")).toBool(false);
    } else {
        return unsupported(QStringLiteral("the pre-tokenizer \"%1\" is not supported.").arg(preType));
    }
    return std::nullopt;
}

std::optional<LanguageModelError> BpeTokenizer::readVocabulary(const QJsonObject &vocab, int idLimit, int &maxId)
{
    if (vocab.isEmpty())
        return invalid(QStringLiteral("the vocabulary is empty."));
    for (auto it = vocab.begin(); it != vocab.end(); ++it) {
        const double d = it.value().toDouble(-1);
        // A value that is not a number has become -1 and fails the first test, and 3.5 fails the
        // floor test. The range is checked before the cast, so the ids kept run from 0 to idLimit
        // - 1.
        if (!(d >= 0) || d >= idLimit || std::floor(d) != d)
            return invalid(QStringLiteral("a vocabulary id is not valid for the model's %1 tokens.").arg(idLimit));
        const int id = static_cast<int>(d);
        m_vocab[it.key().toStdString()] = id;
        maxId = std::max(maxId, id);
    }
    return std::nullopt;
}

std::optional<LanguageModelError> BpeTokenizer::readAddedTokens(const QJsonArray &added, int idLimit, int &maxId)
{
    for (const QJsonValue &value : added) {
        const QJsonObject o = value.toObject();
        AddedToken token;
        const double d = o.value(QLatin1String("id")).toDouble(-1);
        token.content = o.value(QLatin1String("content")).toString();
        // Empty content is refused because encode() reads the first character of each added token
        // without looking at its length.
        if (!(d >= 0) || d >= idLimit || std::floor(d) != d || token.content.isEmpty())
            return invalid(QStringLiteral("an added token is not valid for the model's %1 tokens.").arg(idLimit));
        token.id = static_cast<int>(d);
        token.special = o.value(QLatin1String("special")).toBool(false);
        token.lstrip = o.value(QLatin1String("lstrip")).toBool(false);
        token.rstrip = o.value(QLatin1String("rstrip")).toBool(false);
        maxId = std::max(maxId, token.id);
        m_added.push_back(token);
    }
    // Longest first, so that encode() can stop at its first match: with "<a>" and "<a><b>", the
    // longer one wins where both fit. Tokens of equal length keep their order in the file.
    std::stable_sort(m_added.begin(), m_added.end(),
                     [](const AddedToken &a, const AddedToken &b) { return a.content.size() > b.content.size(); });
    return std::nullopt;
}

void BpeTokenizer::indexTokens(int maxId)
{
    m_vocabularySize = maxId + 1;
    // Ids that no token uses keep an empty string: with ids 0, 1 and 5 the table has six entries,
    // and 2 to 4 are empty.
    m_idToToken.assign(m_vocabularySize, std::string());
    for (const auto &[text, id] : m_vocab)
        m_idToToken[id] = text;
    for (size_t i = 0; i < m_added.size(); ++i) {
        const AddedToken &token = m_added[i];
        m_addedById[token.id] = i;
        m_idToToken[token.id] = token.content.toStdString();
    }
}

// Requires a vocabulary token for each of the 256 byte values. encodeWord() relies on this: every
// byte has a valid id to start from, even if no merge applies to it.
std::optional<LanguageModelError> BpeTokenizer::readByteTokens()
{
    const std::vector<char32_t> &byteMap = byteToCodepoint();
    m_byteToId.assign(256, -1);
    m_byteOfCodepoint.assign(512, -1);
    for (int b = 0; b < 256; ++b) {
        std::string text;
        appendUtf8(text, byteMap[b]);
        const auto it = m_vocab.find(text);
        if (it == m_vocab.end())
            return invalid(QStringLiteral("the vocabulary lacks a token for byte %1.").arg(b));
        m_byteToId[b] = it->second;
        m_byteOfCodepoint[byteMap[b]] = b;
    }
    return std::nullopt;
}

// A merge's rank is its place in the list, and a lower rank is applied earlier. Both parts and
// their concatenation must be in the vocabulary, so encoding can merge by id alone: the ids of "t"
// and "h" lead to the rank and the id of "th".
std::optional<LanguageModelError> BpeTokenizer::readMerges(const QJsonArray &merges)
{
    int rank = 0;
    for (const QJsonValue &merge : merges) {
        QString left, right;
        if (merge.isString()) {
            const QString s = merge.toString();
            const qsizetype space = s.indexOf(QLatin1Char(' '), 1);
            if (space < 0)
                return invalid(QStringLiteral("a merge is malformed."));
            left = s.left(space);
            right = s.mid(space + 1);
        } else if (merge.isArray() && merge.toArray().size() == 2) {
            left = merge.toArray()[0].toString();
            right = merge.toArray()[1].toString();
        } else {
            return invalid(QStringLiteral("a merge is malformed."));
        }
        const auto l = m_vocab.find(left.toStdString());
        const auto r = m_vocab.find(right.toStdString());
        const auto m = m_vocab.find(QString(left + right).toStdString());
        if (l == m_vocab.end() || r == m_vocab.end() || m == m_vocab.end())
            return invalid(QStringLiteral("a merge names a token outside the vocabulary."));
        // The left id fills the upper 32 bits and the right id the lower, so (5, 7) and (7, 5)
        // differ. encodeWord() must build its lookup key the same way.
        const uint64_t key = (uint64_t(uint32_t(l->second)) << 32) | uint32_t(r->second);
        m_merges.emplace(key, std::make_pair(rank++, m->second));
    }
    return std::nullopt;
}

std::optional<int> BpeTokenizer::tokenId(const QString &token) const
{
    for (const AddedToken &a : m_added)
        if (a.content == token)
            return a.id;
    const auto it = m_vocab.find(token.toStdString());
    if (it == m_vocab.end())
        return std::nullopt;
    return it->second;
}

QString BpeTokenizer::token(int id) const
{
    if (id < 0 || id >= int(m_idToToken.size()))
        return {};
    return QString::fromStdString(m_idToToken[id]);
}

bool BpeTokenizer::isSpecial(int id) const
{
    const auto it = m_addedById.find(id);
    return it != m_addedById.end() && m_added[it->second].special;
}

std::vector<int> BpeTokenizer::encode(const QString &text) const
{
    std::vector<int> out;
    // Cut the text at added tokens (longest first at each place); the rest is
    // ordinary text.
    qsizetype segmentStart = 0, i = 0;
    QString pending;
    bool stripLeadingSpace = false;
    // Encodes the ordinary text from segmentStart up to `end`. Its leading spaces go if the added
    // token before it has rstrip, its trailing ones if the token after it has lstrip. A segment
    // left empty, as between two adjacent added tokens, adds no ids.
    auto flush = [&](qsizetype end, bool stripTrailing) {
        QString segment = text.mid(segmentStart, end - segmentStart);
        if (stripLeadingSpace) {
            qsizetype k = 0;
            while (k < segment.size() && segment[k].isSpace())
                ++k;
            segment.remove(0, k);
        }
        if (stripTrailing) {
            qsizetype k = segment.size();
            while (k > 0 && segment[k - 1].isSpace())
                --k;
            segment.truncate(k);
        }
        if (!segment.isEmpty())
            encodeOrdinary(segment, out);
    };
    while (i < text.size()) {
        const AddedToken *match = nullptr;
        for (const AddedToken &a : m_added)
            if (text.at(i) == a.content.at(0) && QStringView(text).mid(i).startsWith(a.content)) {
                match = &a;
                break;
            }
        if (!match) {
            ++i;
            continue;
        }
        // Comes before the push, so that ids stay in text order, and before stripLeadingSpace is
        // replaced, because its value still belongs to the previous added token.
        flush(i, match->lstrip);
        out.push_back(match->id);
        i += match->content.size();
        segmentStart = i;
        stripLeadingSpace = match->rstrip;
    }
    flush(text.size(), false);
    return out;
}

QString BpeTokenizer::normalize(const QString &input) const
{
    QString text = input;
    if (m_normalizer == Normalizer::Nfc)
        text = text.normalized(QString::NormalizationForm_C);
    else if (m_normalizer == Normalizer::Nfkc)
        text = text.normalized(QString::NormalizationForm_KC);
    // Tested after normalising, because NFKC turns a no-break space into a plain one.
    // encodeOrdinary() normalises each segment by itself, so text that follows an added token gets
    // the prefix too, not just the start of the input.
    if (m_addPrefixSpace && !text.startsWith(QLatin1Char(' ')))
        text.prepend(QLatin1Char(' '));
    return text;
}

QStringList BpeTokenizer::preTokenize(const QString &text) const
{
    const std::u32string codepoints = normalize(text).toStdU32String();
    QStringList pieces;
    for (const auto &[begin, end] : splitPieces(codepoints))
        pieces << QString::fromStdU32String(codepoints.substr(size_t(begin), size_t(end - begin)));
    return pieces;
}

void BpeTokenizer::encodeOrdinary(const QString &input, std::vector<int> &out) const
{
    const std::u32string codepoints = normalize(input).toStdU32String();
    for (const auto &[begin, end] : splitPieces(codepoints)) {
        std::string bytes;
        for (int k = begin; k < end; ++k)
            appendUtf8(bytes, codepoints[k]);
        encodeWord(bytes, out);
    }
}

// The split patterns of byte-level tokenizers, matched by hand: each
// alternative is tried in order at the current place, as the regex would.
std::vector<std::pair<int, int>> BpeTokenizer::splitPieces(const std::u32string &s) const
{
    // Half-open ranges of code points that follow each other without gaps, so the pieces joined
    // give the input back.
    std::vector<std::pair<int, int>> pieces;
    const int n = int(s.size());
    const bool gpt2 = m_pattern == SplitPattern::Gpt2;
    auto run = [&](int from, bool (*pred)(char32_t)) {
        while (from < n && pred(s[from]))
            ++from;
        return from;
    };
    int i = 0;
    while (i < n) {
        int end = -1;
        // Contractions ('s 't 're 've 'm 'll 'd), case-insensitive except in GPT-2.
        if (s[i] == '\'' && i + 1 < n) {
            auto c = [&](int k) { return i + k < n ? (gpt2 ? s[i + k] : lower(s[i + k])) : char32_t(0); };
            // No word boundary is asked for: "'tis" gives "'t" and "is".
            if (c(1) == 's' || c(1) == 't' || c(1) == 'm' || c(1) == 'd')
                end = i + 2;
            else if ((c(1) == 'r' && c(2) == 'e') || (c(1) == 'v' && c(2) == 'e') || (c(1) == 'l' && c(2) == 'l'))
                end = i + 3;
        }
        // Letters, with one leading non-letter (GPT-2: one leading space).
        if (end < 0) {
            // Outside GPT-2 the leading character may also be a tab or a symbol: "(foo" is one
            // piece there, but "(" and "foo" in GPT-2.
            if (isLetter(s[i]))
                end = run(i, isLetter);
            else if (i + 1 < n && isLetter(s[i + 1])
                     && (gpt2 ? s[i] == ' ' : (!isNewline(s[i]) && !isNumber(s[i]))))
                end = run(i + 1, isLetter);
        }
        // Numbers: one digit (Qwen2), up to three (Llama 3), a run with an optional space (GPT-2).
        if (end < 0) {
            // From "12345" Qwen2 makes five pieces, Llama 3 makes "123" and "45", and GPT-2 makes
            // one. Only GPT-2 takes a leading space along; for the others " 5" reaches the
            // whitespace branch first and becomes " " and "5".
            if (m_pattern == SplitPattern::Qwen2 && isNumber(s[i]))
                end = i + 1;
            else if (m_pattern == SplitPattern::Llama3 && isNumber(s[i]))
                end = std::min(run(i, isNumber), i + 3);
            else if (gpt2 && isNumber(s[i]))
                end = run(i, isNumber);
            else if (gpt2 && s[i] == ' ' && i + 1 < n && isNumber(s[i + 1]))
                end = run(i + 1, isNumber);
        }
        // Punctuation and symbols with an optional leading space, then line breaks.
        if (end < 0) {
            // " !!" with a line feed after it is one piece for Qwen2 and Llama 3; GPT-2 leaves the
            // line feed to the whitespace branch.
            int from = -1;
            if (isOther(s[i]))
                from = i;
            else if (s[i] == ' ' && i + 1 < n && isOther(s[i + 1]))
                from = i + 1;
            if (from >= 0) {
                end = run(from, isOther);
                if (!gpt2)
                    end = run(end, isNewline);
            }
        }
        if (end < 0 && isSpace(s[i])) {
            const int spaceEnd = run(i, isSpace);
            // Whitespace up to and including its last line break.
            if (!gpt2) {
                // Searched from the back to find the last line break. Two spaces, a line feed, two
                // spaces and "x" give the first three characters, then one space, then " x".
                for (int k = spaceEnd - 1; k >= i; --k)
                    if (isNewline(s[k])) {
                        end = k + 1;
                        break;
                    }
            }
            // Whitespace not followed by a non-space (leave the last one for the next word).
            if (end < 0) {
                if (spaceEnd == n)
                    end = n;
                else if (spaceEnd - 1 > i)
                    end = spaceEnd - 1;
                else
                    end = spaceEnd;
            }
        }
        if (end <= i)
            end = i + 1;
        pieces.emplace_back(i, end);
        i = end;
    }
    return pieces;
}

void BpeTokenizer::encodeWord(const std::string &bytes, std::vector<int> &out) const
{
    if (m_ignoreMerges) {
        std::string text;
        for (unsigned char b : bytes)
            appendUtf8(text, char32_t(byteToCodepoint()[b]));
        const auto it = m_vocab.find(text);
        if (it != m_vocab.end()) {
            out.push_back(it->second);
            return;
        }
    }
    {
        // Held for the lookup but not for the merging, so threads do not wait on each other's
        // work. Two may compute the same word, and both get the same ids.
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        const auto it = m_cache.find(bytes);
        if (it != m_cache.end()) {
            out.insert(out.end(), it->second.begin(), it->second.end());
            return;
        }
    }
    // Merge the lowest-ranked adjacent pair first (leftmost among equals),
    // with a heap over a linked list of symbols, so long words stay fast.
    const int n = int(bytes.size());
    // The symbols form a doubly linked list in which -1 marks an end. A merge reuses the left
    // symbol's slot and unlinks the right one, so nothing is moved and slot 0 stays the head of
    // the list.
    std::vector<int> id(static_cast<size_t>(n)), next(static_cast<size_t>(n)), prev(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        id[k] = m_byteToId[static_cast<unsigned char>(bytes[size_t(k)])];
        next[k] = k + 1 < n ? k + 1 : -1;
        prev[k] = k - 1;
    }
    struct Candidate
    {
        int rank, position, left, right, merged;
        bool operator>(const Candidate &o) const { return rank != o.rank ? rank > o.rank : position > o.position; }
    };
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> heap;
    auto consider = [&](int position) {
        if (position < 0 || next[position] < 0)
            return;
        const int right = next[position];
        const auto it = m_merges.find((uint64_t(uint32_t(id[position])) << 32) | uint32_t(id[right]));
        if (it != m_merges.end())
            heap.push({it->second.first, position, id[position], id[right], it->second.second});
    };
    for (int k = 0; k + 1 < n; ++k)
        consider(k);
    while (!heap.empty()) {
        // Outdated entries stay in the heap and are recognised by their ids. For "abc" with (b, c)
        // ranked before (a, b), the first merge leaves "a" and "bc"; the entry for (a, b) then
        // finds "bc" where it expects "b" and is skipped.
        const Candidate c = heap.top();
        heap.pop();
        // Skip pairs that earlier merges have changed.
        if (id[c.position] != c.left || next[c.position] < 0 || id[next[c.position]] != c.right)
            continue;
        const int right = next[c.position];
        id[c.position] = c.merged;
        id[right] = -1;
        next[c.position] = next[right];
        if (next[right] >= 0)
            prev[next[right]] = c.position;
        // Only the pairs on either side of the new symbol have changed; consider() ignores a side
        // without a neighbour.
        consider(prev[c.position]);
        consider(c.position);
    }
    std::vector<int> symbols;
    for (int k = 0; k >= 0 && k < n; k = next[k])
        symbols.push_back(id[k]);
    out.insert(out.end(), symbols.begin(), symbols.end());
    // Longer words are not stored, which bounds the size of an entry. The cache is emptied whole
    // when a word arrives and it already holds more than 200000.
    if (bytes.size() <= 128) {
        std::lock_guard<std::mutex> lock(m_cacheMutex);
        if (m_cache.size() > 200000)
            m_cache.clear();
        m_cache.emplace(bytes, std::move(symbols));
    }
}

QString BpeTokenizer::decode(const std::vector<int> &ids, bool skipSpecialTokens) const
{
    QString text;
    // Collected across tokens, because the UTF-8 bytes of one character may be spread over
    // several; converting token by token would turn the parts into replacement characters.
    QByteArray bytes;
    auto flush = [&] {
        text += QString::fromUtf8(bytes);
        bytes.clear();
    };
    for (int id : ids) {
        const auto added = m_addedById.find(id);
        if (added != m_addedById.end()) {
            const AddedToken &token = m_added[added->second];
            // Skipped without a flush, so bytes on both sides of the token can still join into one
            // character.
            if (token.special && skipSpecialTokens)
                continue;
            flush();
            text += token.content;
            continue;
        }
        if (id < 0 || id >= int(m_idToToken.size()))
            continue;
        const QString piece = QString::fromStdString(m_idToToken[id]);
        for (char32_t c : piece.toStdU32String()) {
            if (c < m_byteOfCodepoint.size() && m_byteOfCodepoint[c] >= 0)
                bytes += char(m_byteOfCodepoint[c]);
        }
    }
    flush();
    return text;
}
