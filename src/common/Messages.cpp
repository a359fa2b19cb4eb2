#include "common/Messages.h"

#include "common/ProgramState.h"

MessageButton showText(MessageKind kind, int textId, MessageButtons buttons)
{
    return showComposedText(kind, textId, state().Lang_Strings.text(textId), buttons);
}

MessageButton showComposedText(MessageKind kind, int textId, const QString &text, MessageButtons buttons)
{
    return platform().showMessage({kind, text, buttons, textId});
}
