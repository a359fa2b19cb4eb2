#pragma once

class QLineEdit;

// What a one-line field can hold, kept while the user types: a key that would make the text something the field
// cannot hold is refused. A text that the program puts in (a stored value) is shown as it stands; the window's
// checks on OK still judge it.
enum class TypedEntry {
    AnyText,
    Octet, // one part of an IPv4 address: decimal digits, 0 to 255
    Port, // decimal digits, 0 to 65535
    Address, // a dotted IPv4 address: up to four octets joined by "."
};

// Gives the edit the rule of its entry; AnyText leaves the edit as it is.
void limitTyping(QLineEdit *edit, TypedEntry entry);
