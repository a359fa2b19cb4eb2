/*
 * Reads a stored list position back; text that is no number gives -1.
 */
#include "params/ParGenValues.h"

#include "common/Text.h"

int ParGenValues::index(const QString &key) const
{
    return toInt32(value(key)).value_or(-1);
}
