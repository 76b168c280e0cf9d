#pragma once

#include "LanguageModelErrors.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A byte-level BPE tokenizer read from a model folder's tokenizer.json: the
// normaliser, the pre-tokenizer's split pattern, the merges, and the added
// (special) tokens that are matched in the text before anything else.
class BpeTokenizer
{
public:
    struct AddedToken
    {
        int id = 0;
        QString content;
        bool special = false;
        bool lstrip = false;
        bool rstrip = false;
    };

    // Every id must lie below idLimit (the model's vocabulary size): tables
    // are sized by the largest id.
    static LanguageModelResult<std::shared_ptr<BpeTokenizer>> fromJson(const QByteArray &tokenizerJson,
                                                                      int idLimit = kDefaultIdLimit);
    static constexpr int kDefaultIdLimit = 1 << 22;

    // Added tokens in the text are always recognised as such.
    std::vector<int> encode(const QString &text) const;
    QString decode(const std::vector<int> &ids, bool skipSpecialTokens) const;

    // The pieces the split pattern cuts ordinary text into (after normalising).
    QStringList preTokenize(const QString &text) const;

    std::optional<int> tokenId(const QString &token) const;
    QString token(int id) const; // empty for an unknown id
    int vocabularySize() const { return m_vocabularySize; }
    bool isSpecial(int id) const;

    // The split pattern's shape (exposed for tests of unknown patterns).
    enum class SplitPattern { Gpt2, Llama3, Qwen2 };

private:
    BpeTokenizer() = default;
    // The steps of reading tokenizer.json, in this order; each gives the
    // first fault it finds. The ids read so far raise maxId.
    std::optional<LanguageModelError> readNormalizer(const QJsonObject &root);
    std::optional<LanguageModelError> readPreTokenizer(const QJsonObject &root);
    std::optional<LanguageModelError> readVocabulary(const QJsonObject &vocab, int idLimit, int &maxId);
    std::optional<LanguageModelError> readAddedTokens(const QJsonArray &added, int idLimit, int &maxId);
    void indexTokens(int maxId);
    std::optional<LanguageModelError> readByteTokens();
    std::optional<LanguageModelError> readMerges(const QJsonArray &merges);
    QString normalize(const QString &text) const;
    void encodeOrdinary(const QString &text, std::vector<int> &out) const;
    void encodeWord(const std::string &bytes, std::vector<int> &out) const;
    std::vector<std::pair<int, int>> splitPieces(const std::u32string &text) const;

    enum class Normalizer { None, Nfc, Nfkc };
    Normalizer m_normalizer = Normalizer::None;
    SplitPattern m_pattern = SplitPattern::Qwen2;
    bool m_addPrefixSpace = false;
    bool m_ignoreMerges = false;
    int m_vocabularySize = 0;

    std::unordered_map<std::string, int> m_vocab;  // byte-level token text (UTF-8) -> id
    std::vector<std::string> m_idToToken;          // id -> token text (UTF-8)
    std::vector<int> m_byteToId;                   // 256 single-byte tokens
    std::unordered_map<uint64_t, std::pair<int, int>> m_merges; // (left, right) -> (rank, merged id)
    std::vector<AddedToken> m_added;               // longest content first
    std::unordered_map<int, size_t> m_addedById;
    std::vector<int> m_byteOfCodepoint;            // byte-level decoding: code point -> byte, -1 if none

    mutable std::mutex m_cacheMutex;
    mutable std::unordered_map<std::string, std::vector<int>> m_cache;
};
