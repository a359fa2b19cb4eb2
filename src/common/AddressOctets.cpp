#include "common/AddressOctets.h"

#include <algorithm>

#include <QFocusEvent>
#include <QLineEdit>
#include <QStringList>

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
    if (part.size() > 3)
        return false;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return part.isEmpty() || part.toInt() <= 255;
}

} // namespace

AddressOctets::AddressOctets(const std::array<QLineEdit *, 4> &octets) : QObject(octets[0]), m_octets(octets)
{
    for (int k = 0; k < 4; ++k) {
        QLineEdit *octet = m_octets[k];
        limitTyping(octet, TypedEntry::Octet, this);
        nameByToolTip(octet);
        octet->installEventFilter(this);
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
    if (event->type() == QEvent::FocusIn && !m_moving) {
        // The focus coming back from a list, a message box or another program goes on with the same run.
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_runStart = -1;
            m_typed.reset();
        }
    }
    return false;
}

void AddressOctets::moveTo(int index)
{
    m_moving = true;
    m_octets[index]->setFocus(Qt::TabFocusReason);
    m_octets[index]->selectAll();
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
    if (m_runStart <= 0 || !m_typed.test(3))
        return;
    QStringList parts;
    for (int k = m_runStart; k < 4; ++k)
        parts.append(m_typed.test(k) ? m_octets[k]->text() : QString());
    setAddress(parts, int(parts.size()));
}

bool AddressOctets::takesPaste(QLineEdit *, const QString &text)
{
    const QString address = trimText(text);
    if (!address.contains(u'.'))
        return false;
    const QStringList parts = address.split(u'.');
    if (parts.size() > 4 || !std::all_of(parts.begin(), parts.end(), isOctetOrEmpty))
        return false;
    setAddress(parts, int(parts.size()) - 1);
    return true;
}

void AddressOctets::setAddress(const QStringList &parts, int next)
{
    for (int k = 0; k < 4; ++k)
        m_octets[k]->setText(parts.value(k));
    if (canTakeFocus(m_octets[next]) && !m_octets[next]->hasFocus())
        moveTo(next);
    m_octets[next]->deselect();
    m_octets[next]->end(false);
    m_runStart = 0;
    m_typed.reset();
    for (int k = 0; k < int(parts.size()); ++k)
        m_typed.set(k);
}
