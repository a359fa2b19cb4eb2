#pragma once

#include <optional>
#include <utility>

#include <QStringList>

// Why a file was not saved, in the words of the text table: text textId with its "%s" marks filled by the values.
// The routines that write files only report it; the window or the output run that asked for the save tells the
// user, in one message (saveFailureText, Messages.h).
struct SaveFault {
    int textId = 0;
    QStringList values;
};

// What a save came to: true when the file was saved, otherwise the reason it was not.
class [[nodiscard]] SaveResult
{
public:
    SaveResult() = default;
    SaveResult(SaveFault fault) : m_fault(std::move(fault)) {}

    explicit operator bool() const { return !m_fault; }
    // The reason; only for a save that failed.
    const SaveFault &fault() const { return *m_fault; }

private:
    std::optional<SaveFault> m_fault;
};

