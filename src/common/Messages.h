#pragma once

#include "common/SaveResult.h"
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

// A save that failed is told once, by the window or run that asked for it: its own text textId with the values in
// place of the marks, followed by the reason the save gives, as a sentence of its own.
QString saveFailureText(int textId, const QStringList &values, const TextWith &reason);
// True when the file was saved; otherwise shows that message as an error and gives false.
bool savedOrTold(const SaveResult &result, int textId, const QStringList &values);
