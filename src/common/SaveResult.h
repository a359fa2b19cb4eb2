#pragma once

#include <optional>
#include <utility>

#include "common/TextWith.h"

// What a save came to: true when the file was saved, otherwise the reason it was not, in the words of the text
// table. The routines that write files only report it; the window or the output run that asked for the save tells
// the user, in one message (saveFailureText, Messages.h).
class [[nodiscard]] SaveResult
{
public:
    SaveResult() = default;
    SaveResult(TextWith fault) : m_fault(std::move(fault)) {}

    explicit operator bool() const { return !m_fault; }
    // The reason; only for a save that failed.
    const TextWith &fault() const { return *m_fault; }

private:
    std::optional<TextWith> m_fault;
};

