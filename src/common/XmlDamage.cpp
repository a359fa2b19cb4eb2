/*
 * Picks the wording of a damage report from the file's path alone.
 */
#include "common/XmlDamage.h"

#include "common/ProgramState.h"
#include "common/Text.h"
#include "common/XmlFile.h"

QString xmlDamage(const QString &path)
{
    const QString encoding = unreadableXmlEncoding(path);
    // Without an encoding to name, text 95 is returned unfilled.
    if (encoding.isEmpty())
        return state().Lang_Strings.text(95);
    return fillPlaceholders(state().Lang_Strings.text(96), {encoding});
}
