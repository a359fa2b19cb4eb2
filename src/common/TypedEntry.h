#pragma once

class QLineEdit;
class QString;

// What a one-line field can hold, kept while the user types: a key that would make the text something the field
// cannot hold is refused. A text that the program puts in (a stored value) is shown as it stands; the window's
// checks on OK still judge it.
enum class TypedEntry {
    AnyText,
    Octet, // one part of an IPv4 address: decimal digits, 0 to 255
    Port, // decimal digits, 0 to 65535
    Address, // a dotted IPv4 address: up to four octets joined by "."
};

// The whole address an octet edit is one part of (AddressOctets): it takes the "." that ends the octet and a text
// pasted into the octet.
class OctetKeys {
public:
    virtual void dotTyped(QLineEdit *octet) = 0;
    // True when the address took the pasted text (a dotted address) in place of the octet.
    virtual bool takesPaste(QLineEdit *octet, const QString &text) = 0;

protected:
    ~OctetKeys() = default;
};

// Gives the edit the rule of its entry; AnyText leaves the edit as it is. The first click into the edit after it took
// the focus (from the user's click or Tab, or from the window opening in it) selects its text, as Tab does, so that
// what is typed next replaces it; a second click places the cursor.
// An octet edit given its address ends its octet with ".": the key never reaches the edit and goes to the address,
// and so does a paste (the keys, the edit's menu, the middle button). After a key the rule refused, the edit holds a
// value the user did not type: "." then is only swallowed, until the user changes the text or enters the edit anew.
void limitTyping(QLineEdit *edit, TypedEntry entry, OctetKeys *address = nullptr);
