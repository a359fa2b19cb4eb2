/*
 * Makes four line edits behave as one IPv4 field. Edits by the user mark octets in m_typed and
 * start a run at m_runStart; the event filter ends that run when the focus arrives from elsewhere,
 * and dotTyped moves along the octets. A "." after the last octet merely arms m_wholeAddressAhead,
 * and the next key decides whether the run is shifted to the front. Typed runs and pasted
 * addresses both end in setAddress, which restarts the run from the first octet.
 */
#include "common/AddressOctets.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include "common/CommonChecks.h"
#include "common/FieldFocus.h"
#include "common/Text.h"
#include "common/ToolTipName.h"

namespace {

bool canTakeFocus(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}

// Empty, or decimal digits of 0 to 255.
bool isOctetOrEmpty(QStringView part)
{
    // The length is tested first, so "007" passes and "0255" does not, and toInt sees three digits
    // at most.
    if (part.size() > 3)
        return false;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return part.isEmpty() || part.toInt() <= 255;
}

// Shift and its like, pressed alone on the way to a digit or a "." on many keyboards.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
        || key == Qt::Key_Meta;
}

bool goesOnTyping(const QString &typed)
{
    return typed.size() == 1 && ((typed.front() >= u'0' && typed.front() <= u'9') || typed.front() == u'.');
}

} // namespace

AddressOctets::AddressOctets(const std::array<QLineEdit *, 4> &octets) : QObject(octets[0]), m_octets(octets)
{
    for (int k = 0; k < 4; ++k) {
        QLineEdit *octet = m_octets[k];
        limitTyping(octet, TypedEntry::Octet, this);
        nameByToolTip(octet);
        octet->installEventFilter(this);
        // textEdited reports the user's edits but not setText, so setAddress can fill the octets
        // without marking them as typed.
        connect(octet, &QLineEdit::textEdited, this, [this, k] {
            if (m_runStart < 0)
                m_runStart = k;
            m_typed.set(k);
        });
    }
}

int AddressOctets::indexOf(const QLineEdit *octet) const
{
    return int(std::find(m_octets.begin(), m_octets.end(), octet) - m_octets.begin());
}

bool AddressOctets::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The focus coming back from a list, a message box or another program goes on with the same run.
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        // m_moving marks focus changes made by moveTo, which belong to the run; a click or Tab
        // begins a new one.
        if (!m_moving && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_runStart = -1;
            m_typed.reset();
            m_wholeAddressAhead = false;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Leaves the armed state alone, so that Shift pressed on the way to the next character
        // does not cancel it.
        if (isModifierKey(key->key()))
            break;
        // takeRunAsAddress clears m_wholeAddressAhead before the key is sent on, so this filter
        // lets the key through the second time. Returning true keeps it out of the octet it was
        // typed in.
        if (m_wholeAddressAhead && goesOnTyping(key->text())) {
            // The key goes on in the octet the address continues in.
            QCoreApplication::sendEvent(m_octets[takeRunAsAddress()], key);
            return true;
        }
        m_wholeAddressAhead = false;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
        m_wholeAddressAhead = false;
        break;
    default:
        break;
    }
    return false;
}

void AddressOctets::moveTo(int index)
{
    // The flag has to be set around the focus change because the filter sees FocusIn while the
    // focus is being moved.
    m_moving = true;
    focusField(*m_octets[index]);
    m_moving = false;
}

void AddressOctets::dotTyped(QLineEdit *octet)
{
    const int index = indexOf(octet);
    if (index < 3) {
        if (canTakeFocus(m_octets[index + 1]))
            moveTo(index + 1);
        return;
    }
    // A run from the first octet has no octets to shift, and -1 means that nothing was typed.
    if (m_runStart > 0 && m_typed.test(3))
        m_wholeAddressAhead = true;
}

int AddressOctets::takeRunAsAddress()
{
    QStringList parts;
    // With 10, 0 and 5 typed from the second octet on, m_runStart is 1 and the parts are "10",
    // "0", "5". They move to the front and the result 3 is the emptied last octet. An octet passed
    // without typing gives an empty part, whatever it showed. The start is at least 1 here, so the
    // result stays a valid index.
    for (int k = m_runStart; k < 4; ++k)
        parts.append(m_typed.test(k) ? m_octets[k]->text() : QString());
    setAddress(parts, int(parts.size()));
    return int(parts.size());
}

bool AddressOctets::takesPaste(QLineEdit *, const QString &text)
{
    const QString address = trimText(text);
    if (!address.contains(u'.'))
        return false;
    const QStringList parts = address.split(u'.');
    if (parts.size() > 4 || !std::all_of(parts.begin(), parts.end(), isOctetOrEmpty))
        return false;
    // "10.0.0" fills three octets, empties the fourth and goes on at index 2.
    setAddress(parts, int(parts.size()) - 1);
    return true;
}

void AddressOctets::setAddress(const QStringList &parts, int next)
{
    for (int k = 0; k < 4; ++k)
        m_octets[k]->setText(parts.value(k));
    if (canTakeFocus(m_octets[next]) && !m_octets[next]->hasFocus())
        moveTo(next);
    // Text left selected would be replaced by the next key, so the cursor goes to the end instead.
    m_octets[next]->deselect();
    m_octets[next]->end(false);
    // A run that starts at 0 cannot arm m_wholeAddressAhead again, so a further "." in the last
    // octet shifts nothing.
    m_runStart = 0;
    m_wholeAddressAhead = false;
    m_typed.reset();
    for (int k = 0; k < int(parts.size()); ++k)
        m_typed.set(k);
}

bool isPartlyEmpty(const std::array<QLineEdit *, 4> &octets)
{
    std::array<QString, 4> texts;
    std::transform(octets.begin(), octets.end(), texts.begin(), [](const QLineEdit *octet) { return octet->text(); });
    return isPartlyEmptyAddress(texts);
}
