/*
 * Builds the faults that end an output run, fetching and filling the text when the fault is made,
 * so that showing it later only displays a finished message.
 */
#include "common/OutputError.h"

#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/Text.h"

OutputError outputError(int textId, const QStringList &values)
{
    return {textId, fillPlaceholders(state().Lang_Strings.text(textId), values)};
}

OutputError outputError(int textId, const QStringList &values, const TextWith &reason)
{
    return {textId, saveFailureText(textId, values, reason)};
}

void showOutputError(const OutputError &error)
{
    showComposedText(MessageKind::Error, error.textId, error.message);
}
