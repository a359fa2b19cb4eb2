#pragma once

#include <array>
#include <bitset>

#include <QObject>

#include "common/TypedEntry.h"

class QLineEdit;

// The four octet edits of one IPv4 address, most significant first; each takes the rule of TypedEntry::Octet and is
// named by its tool tip. While typing, a "." ends an octet and moves on to the next octet of this address, never out
// of it. A dotted address typed from any octet, or pasted into one, becomes the whole address, as typed or pasted:
// - The octets typed since the user entered an octet (by a click, Tab or a "." of their own) are one run of typing.
//   A run that began after the first octet and goes on with a "." after digits typed in the last octet, and then
//   with a digit or another ".", holds more dots than octets were left: it is a whole address, so its octets move to
//   the front, the octets after them are emptied, and the typing goes on in the first empty one. An octet the run
//   passed with "." but typed nothing into counts as empty. Until the typing goes on, that "." changes nothing: a
//   stray "." after the last octet never empties the octets the user did not type.
// - A pasted text (blanks around it left out) that holds a "." and is at most four dotted octets, each empty or 0 to
//   255, becomes the address, the octets after it emptied; the typing goes on in its last octet. Another pasted text
//   goes into the octet under the octet's rule.
// A "." typed in the last octet otherwise, or one typed right after entering the last octet, is swallowed.
class AddressOctets : public QObject, private OctetKeys {
public:
    // Owned by the first octet.
    explicit AddressOctets(const std::array<QLineEdit *, 4> &octets);

private:
    void dotTyped(QLineEdit *octet) override;
    bool takesPaste(QLineEdit *octet, const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The run's octets, from the one it began in, become the front of the whole address; gives the octet the typing
    // goes on in.
    int takeRunAsAddress();
    int indexOf(const QLineEdit *octet) const;
    // Puts the parts into the first octets, empties the rest and goes on typing in octet `next`, as one run from the
    // first octet.
    void setAddress(const QStringList &parts, int next);
    // The focus moves within the address without ending the run.
    void moveTo(int index);

    std::array<QLineEdit *, 4> m_octets;
    // The octet the run of typing began in; -1 while the user has typed nothing since entering the address.
    int m_runStart = -1;
    // The octets typed into during the run.
    std::bitset<4> m_typed;
    // A "." ended the run in the last octet: a digit or "." typed next makes the run the whole address.
    bool m_wholeAddressAhead = false;
    bool m_moving = false;
};

// Some of the octets empty and others not, as isPartlyEmptyAddress judges their texts.
bool isPartlyEmpty(const std::array<QLineEdit *, 4> &octets);
