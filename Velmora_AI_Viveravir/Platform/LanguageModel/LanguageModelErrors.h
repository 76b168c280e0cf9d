/*
 * Lets fallible functions return either a value or an error in one variant.
 */
#pragma once

#include "LanguageModelRuntime.h"

#include <variant>

// Shorthand for the runtime's fallible results.
template <typename T>
using LanguageModelResult = std::variant<T, LanguageModelError>;

inline LanguageModelError languageModelError(LanguageModelError::Kind kind, const QString &description)
{
    return LanguageModelError{kind, description};
}

// Null on success; otherwise the pointer refers into result and must not outlive it.
template <typename T>
inline const LanguageModelError *errorOf(const LanguageModelResult<T> &result)
{
    return std::get_if<LanguageModelError>(&result);
}
