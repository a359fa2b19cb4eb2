#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text files written on Windows without a byte-order mark are in the "ANSI code page", Windows-1252: Latin-1
// except for the printable characters placed in 0x80-0x9F.
QString decodeWindows1252(QByteArrayView bytes);
// The text in Windows-1252, as a Windows program writes a text file in the ANSI code page: each character that the
// code page lacks becomes one "?".
QByteArray encodeWindows1252(QStringView text);
// Appends the first maxUnits UTF-16 units of a UTF-8 text (all of it by default), encoded as encodeWindows1252
// encodes them, without a QString of the text. A character cut in two by the limit becomes one "?".
void appendWindows1252(std::string &bytes, std::string_view utf8, qsizetype maxUnits = -1);

// Whether the bytes are a text in well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate,
// nothing beyond U+10FFFF, and no zero byte, which no text holds. Checked before decoding, since decoding text that
// is not UTF-8 costs far more.
bool isUtf8Text(QByteArrayView bytes);

// The text of a file written on Windows: UTF-8 or UTF-16 (either byte order) by its byte-order mark, else
// Windows-1252.
QString decodeTextFile(QByteArrayView bytes);

// The text of a file that Windows or another system's editor may have written: a byte-order mark decides as for
// decodeTextFile; without one, bytes that are valid UTF-8 are read as UTF-8 (plain ASCII reads the same either
// way, and Windows-1252 text with characters from 0x80 up is almost never valid UTF-8), any others as Windows-1252.
QString decodeTextFileOrUtf8(QByteArrayView bytes);
