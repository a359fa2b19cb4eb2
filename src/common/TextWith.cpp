/*
 * Composes a numbered text at each call; number 0 gives an empty one.
 */
#include "common/TextWith.h"

#include "common/ProgramState.h"
#include "common/Text.h"

QString composedText(const TextWith &text)
{
    return text ? fillPlaceholders(state().Lang_Strings.text(text.textId), text.values) : QString();
}
