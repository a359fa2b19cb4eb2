#pragma once

#include "platform/Platform.h"

// Messages whose text comes from the text table, read at the moment they are shown.

// Shows text textId as a message and returns the user's answer.
MessageButton showText(MessageKind kind, int textId, MessageButtons buttons = MessageButton::Ok);
// Shows a text built around text textId (a row number put in, two texts joined); textId names it for the record.
MessageButton showComposedText(MessageKind kind, int textId, const QString &text,
                               MessageButtons buttons = MessageButton::Ok);
// Shows text textId with the values put in place of its "%s" and "%d" marks, in order.
MessageButton showTextWith(MessageKind kind, int textId, const QStringList &values,
                           MessageButtons buttons = MessageButton::Ok);
