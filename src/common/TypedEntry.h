#pragma once

#include <functional>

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

// Gives the edit the rule of its entry; AnyText leaves the edit as it is. The first click into the edit after it took
// the focus (from the user's click or Tab, or from the window opening in it) selects its text, as Tab does, so that
// what is typed next replaces it; a second click places the cursor.
// An octet edit given dotMovesOn ends its octet with ".": the key never reaches the edit and calls dotMovesOn (which
// puts the focus in the address's next octet). After a key the rule refused, the edit holds a value the user did
// not type: "." then leaves the focus where it is, until the user changes the text or enters the edit anew.
void limitTyping(QLineEdit *edit, TypedEntry entry, std::function<void()> dotMovesOn = {});
