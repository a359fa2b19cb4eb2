/*
 * Shows the program's messages and words the ones about failed saves. The functions that show a
 * text all pass through showComposedText, which hands it to the platform together with its number.
 */
#include "common/Messages.h"

#include "common/ProgramState.h"
#include "common/Text.h"

MessageButton showText(MessageKind kind, int textId, MessageButtons buttons)
{
    return showComposedText(kind, textId, state().Lang_Strings.text(textId), buttons);
}

MessageButton showTextWith(MessageKind kind, int textId, const QStringList &values, MessageButtons buttons)
{
    return showComposedText(kind, textId, fillPlaceholders(state().Lang_Strings.text(textId), values), buttons);
}

MessageButton showComposedText(MessageKind kind, int textId, const QString &text, MessageButtons buttons)
{
    return platform().showMessage({kind, text, buttons, textId});
}

QString saveFailureText(int textId, const QStringList &values, const TextWith &reason)
{
    // The reason is a text with values of its own, filled in separately and set after the first.
    return composedText({textId, values}) + u' ' + composedText(reason);
}

bool savedOrTold(const SaveResult &result, int textId, const QStringList &values)
{
    // The fault is read only once the result is known to be a failure.
    if (result)
        return true;
    showComposedText(MessageKind::Error, textId, saveFailureText(textId, values, result.fault()));
    return false;
}
