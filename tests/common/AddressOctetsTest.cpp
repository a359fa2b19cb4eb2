#include "common/AddressOctets.h"

#include <array>

#include <QApplication>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "common/PlainToolTip.h"

#include "support/TypingKeys.h"
#include "support/Wait.h"

namespace {

// A window as the windows lay out addresses: a field, an address (ip1..ip4) and a mask (sm1..sm4) of four octets
// each, and a field after them.
class TwoAddresses {
public:
    TwoAddresses()
    {
        auto *layout = new QVBoxLayout(&m_window);
        const auto add = [&](const QString &name, const QString &text) {
            auto *edit = new QLineEdit(text, &m_window);
            edit->setObjectName(name);
            layout->addWidget(edit);
            return edit;
        };
        add(QStringLiteral("before"), QString());
        const auto address = [&](const char *prefix, const QString &stored) {
            std::array<QLineEdit *, 4> octets{};
            for (int k = 0; k < 4; ++k)
                octets[k] = add(QString::fromLatin1(prefix) + QString::number(k + 1), stored.section(u'.', k, k));
            new AddressOctets(octets);
        };
        address("ip", QStringLiteral("192.168.2.206"));
        address("sm", QStringLiteral("255.255.255.0"));
        add(QStringLiteral("after"), QString());
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }

    bool active() { return QTest::qWaitForWindowActive(&m_window, EventWaitLimitMs); }
    QLineEdit *field(const QString &name) { return m_window.findChild<QLineEdit *>(name); }
    // The four octets of the address joined with ".", as the windows save and use it.
    QString address(const char *prefix)
    {
        QStringList parts;
        for (int k = 1; k <= 4; ++k)
            parts.append(field(QString::fromLatin1(prefix) + QString::number(k))->text());
        return parts.join(u'.');
    }

private:
    QWidget m_window;
};

struct Typing {
    const char *field;
    Entering entering;
    const char *clipboard;
    const char *keys; // as typeKeys takes them
    const char *address;
    const char *mask;
    const char *focused;
};

} // namespace

TEST(AddressOctets, WhatIsTypedOrPastedIsTheAddress)
{
    const Typing cases[] = {
        // A whole address typed from the first octet: each "." moves on; a "." after the last octet stays there.
        {"ip1", Entering::Click, "", "10.0.0.50", "10.0.0.50", "255.255.255.0", "ip4"},
        {"ip1", Entering::Tab, "", "10.0.0.50.", "10.0.0.50", "255.255.255.0", "ip4"},
        {"ip1", Entering::OpenedInThenClick, "", "10.0.0.50", "10.0.0.50", "255.255.255.0", "ip4"},
        // A whole address typed from any other octet is the whole address, and never reaches the mask.
        {"ip2", Entering::Click, "", "10.0.0.50", "10.0.0.50", "255.255.255.0", "ip4"},
        {"ip3", Entering::Click, "", "10.0.0.50", "10.0.0.50", "255.255.255.0", "ip4"},
        {"ip3", Entering::Tab, "", "127.0.0.1", "127.0.0.1", "255.255.255.0", "ip4"},
        {"ip4", Entering::Click, "", "10.0.0.50", "10.0.0.50", "255.255.255.0", "ip4"},
        {"sm3", Entering::Click, "", "255.255.0.0", "192.168.2.206", "255.255.0.0", "sm4"},
        // Typed up to the "." in the last octet, the start of a whole address shows as such once the typing goes on,
        // a Shift on the way to a digit included...
        {"ip3", Entering::Click, "", "10.0.1", "10.0.1.", "255.255.255.0", "ip3"},
        {"ip4", Entering::Click, "", "1.2", "1.2..", "255.255.255.0", "ip2"},
        {"ip4", Entering::Click, "", "1.~2", "1.2..", "255.255.255.0", "ip2"},
        {"ip4", Entering::Click, "", "1..", "1...", "255.255.255.0", "ip3"},
        // ...and until then a stray "." after the last octet empties no octet the user did not type.
        {"ip3", Entering::Click, "", "10.0.", "192.168.10.0", "255.255.255.0", "ip4"},
        {"ip4", Entering::Click, "", "5.", "192.168.2.5", "255.255.255.0", "ip4"},
        {"ip4", Entering::Click, "", "5.\t", "192.168.2.5", "255.255.255.0", "sm1"},
        {"ip4", Entering::Click, "", "5.\b3", "192.168.2.3", "255.255.255.0", "ip4"},
        // An octet the typing passed with "." and typed nothing into is empty in the whole address.
        {"ip2", Entering::Click, "", "7..1.5", "7..1.5", "255.255.255.0", "ip4"},
        // Octets typed one by one, with "." or Tab, change only those octets.
        {"ip3", Entering::Click, "", "5.7", "192.168.5.7", "255.255.255.0", "ip4"},
        {"ip3", Entering::Click, "", "7\t9\t1", "192.168.7.9", "1.255.255.0", "sm1"},
        {"ip1", Entering::Tab, "", ".0", "192.0.2.206", "255.255.255.0", "ip2"},
        // A "." right after entering the last octet is swallowed.
        {"ip4", Entering::Click, "", ".", "192.168.2.206", "255.255.255.0", "ip4"},
        {"ip4", Entering::Tab, "", "..", "192.168.2.206", "255.255.255.0", "ip4"},
        // A pasted dotted address is the whole address, wherever it is pasted; typing goes on after it.
        {"ip3", Entering::Click, "10.0.0.50", "^", "10.0.0.50", "255.255.255.0", "ip4"},
        {"ip2", Entering::Click, " 10.1.2.3\n", "^.", "10.1.2.3", "255.255.255.0", "ip4"},
        {"ip4", Entering::Click, "10.0.", "^0.1", "10.0.0.1", "255.255.255.0", "ip4"},
        {"sm1", Entering::Tab, "255.0.0.0", "^", "192.168.2.206", "255.0.0.0", "sm4"},
        // The octet's context menu pastes as the keys do.
        {"ip3", Entering::Click, "10.0.0.50", "@", "10.0.0.50", "255.255.255.0", "ip4"},
        {"ip4", Entering::Click, "10.0.", "@0.1", "10.0.0.1", "255.255.255.0", "ip4"},
        // A pasted octet replaces the selected one.
        {"ip1", Entering::Click, "10", "^.0", "10.0.2.206", "255.255.255.0", "ip2"},
        {"ip1", Entering::Click, "10", "@.0", "10.0.2.206", "255.255.255.0", "ip2"},
        // What is no address is refused, and "." then moves nowhere: the octet holds what the user did not type.
        {"ip1", Entering::Click, "10.0.0.256", "^.", "192.168.2.206", "255.255.255.0", "ip1"},
        {"ip1", Entering::Click, "1.2.3.4.5", "^", "192.168.2.206", "255.255.255.0", "ip1"},
        {"ip1", Entering::Click, "1.2.3.4.5", "@", "192.168.2.206", "255.255.255.0", "ip1"},
        {"ip1", Entering::Click, "19210", "^", "192.168.2.206", "255.255.255.0", "ip1"},
        {"ip1", Entering::ClickTwice, "", "10.0.0.50", "192.168.2.206", "255.255.255.0", "ip1"},
        // ...until the user changes the text.
        {"ip1", Entering::ClickTwice, "", "5\b.7", "19.7.2.206", "255.255.255.0", "ip2"},
    };
    for (const Typing &c : cases) {
        const std::string what = std::string(c.field) + " entered " + std::to_string(int(c.entering)) + ", pasting \""
            + c.clipboard + "\", keys \"" + c.keys + '"';
        TwoAddresses window;
        ASSERT_TRUE(window.active());
        QLineEdit *field = window.field(QString::fromLatin1(c.field));
        enter(field, c.entering);
        ASSERT_EQ(QApplication::focusWidget(), field) << what;
        typeKeys(c.clipboard, c.keys);
        EXPECT_EQ(window.address("ip"), QString::fromLatin1(c.address)) << what;
        EXPECT_EQ(window.address("sm"), QString::fromLatin1(c.mask)) << what;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focused)) << what;
    }
}

TEST(AddressOctets, EachOctetIsNamedByItsTip)
{
    std::array<QLineEdit *, 4> octets{};
    QWidget window;
    for (QLineEdit *&octet : octets)
        octet = new QLineEdit(&window);
    new AddressOctets(octets);
    for (int k = 0; k < 4; ++k)
        octets[k]->setToolTip(QStringLiteral("Insert byte %1 of IP Address").arg(k + 1));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(octets[k]->accessibleName(), QStringLiteral("Insert byte %1 of IP Address").arg(k + 1));

    // A language's tip that looks like markup is shown as written, and named as written.
    octets[0]->setToolTip(plainToolTip(QStringLiteral("Insert <b>byte</b> 1")));
    EXPECT_EQ(octets[0]->accessibleName(), QStringLiteral("Insert <b>byte</b> 1"));
}
