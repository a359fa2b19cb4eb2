#include "common/TypedEntry.h"

#include <array>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/Wait.h"

namespace {

struct Typing {
    TypedEntry entry;
    const char *stored; // put in by the program before the user types
    const char *typed; // key by key; "\b" is Backspace
    const char *stays;
};

} // namespace

TEST(TypedEntry, KeysTheFieldCannotHoldAreRefused)
{
    const Typing cases[] = {
        {TypedEntry::Octet, "", "2a5", "25"},
        {TypedEntry::Octet, "", "255", "255"},
        {TypedEntry::Octet, "", "256", "25"},
        {TypedEntry::Octet, "", "0255", "025"}, // three digits at most
        {TypedEntry::Octet, "", "-1 +.", "1"},
        {TypedEntry::Port, "", "65535", "65535"},
        {TypedEntry::Port, "", "65536", "6553"},
        {TypedEntry::Port, "", "8o8e3", "883"},
        {TypedEntry::Port, "", "123456", "12345"},
        {TypedEntry::Port, "", "", ""},
        // The field can be emptied to be typed anew.
        {TypedEntry::Port, "80", "\b\b", ""},
        // What the program puts in stands, whatever it holds; the checks on OK judge it.
        {TypedEntry::Octet, "300", "", "300"},
        {TypedEntry::Octet, "300", "\b", "30"},
        // A stored text the field cannot hold is mended freely; once mended, the rule holds again.
        {TypedEntry::Port, "http", "1\b\b\b\b\bx80a", "80"},
        {TypedEntry::Address, "", "192.168.2.205", "192.168.2.205"},
        {TypedEntry::Address, "", "192.168.300.1", "192.168.30.1"},
        {TypedEntry::Address, "", "10.0.0.x1", "10.0.0.1"},
        {TypedEntry::Address, "", "1.2.3.4.5", "1.2.3.45"}, // four octets at most
        {TypedEntry::Address, "", "1..2", "1..2"}, // an empty octet may yet be typed
        {TypedEntry::Address, "", "a:b 1", "1"},
        {TypedEntry::AnyText, "", "2a5 .", "2a5 ."},
    };
    for (const Typing &c : cases) {
        QLineEdit edit;
        limitTyping(&edit, c.entry);
        edit.setText(QString::fromLatin1(c.stored));
        for (const char key : std::string_view(c.typed)) {
            if (key == '\b')
                QTest::keyClick(&edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(&edit, QString(QChar(key)));
        }
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.stays))
            << int(c.entry) << " stored \"" << c.stored << "\" typed \"" << c.typed << '"';
    }
}

namespace {

// A window of fields on the rule: a plain field, an address in four octets chained by "." as the windows chain
// them, a port and a dotted address.
class Fields {
public:
    Fields()
    {
        auto *layout = new QVBoxLayout(&m_window);
        const auto add = [&](const char *name, TypedEntry entry, const char *text, std::function<void()> dot = {}) {
            auto *edit = new QLineEdit(QString::fromLatin1(text), &m_window);
            edit->setObjectName(QString::fromLatin1(name));
            limitTyping(edit, entry, std::move(dot));
            layout->addWidget(edit);
            return edit;
        };
        add("before", TypedEntry::AnyText, "");
        const char *stored[] = {"192", "168", "2", "205"};
        for (int k = 0; k < 4; ++k) {
            m_octets[k] = add(QStringLiteral("octet%1").arg(k + 1).toLatin1().constData(), TypedEntry::Octet,
                              stored[k], [this, k] {
                                  if (k < 3)
                                      m_octets[k + 1]->setFocus(Qt::TabFocusReason);
                              });
        }
        add("port", TypedEntry::Port, "80");
        add("address", TypedEntry::Address, "192.168.2.205");
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }

    bool active() { return QTest::qWaitForWindowActive(&m_window, EventWaitLimitMs); }
    QLineEdit *field(const char *name) { return m_window.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    // The text of the field; for an octet, the four octets joined with ".".
    QString shown(const char *name)
    {
        if (!QLatin1String(name).startsWith(QLatin1String("octet")))
            return field(name)->text();
        QStringList parts;
        for (const QLineEdit *octet : m_octets)
            parts.append(octet->text());
        return parts.join(u'.');
    }

private:
    QWidget m_window;
    std::array<QLineEdit *, 4> m_octets{};
};

enum class Entering {
    Click,
    ClickTwice, // a second click into the field, which has the focus by then
    Tab, // Tab from the control before it
    OpenedInThenClick, // the program puts the focus in the field (a window opens in it), the user clicks into it
};

// One entry: the field entered, how, then the keys typed; "\b" is Backspace and "^" pastes the clipboard.
struct Entry {
    const char *field;
    Entering entering;
    const char *clipboard;
    const char *keys;
    const char *shown; // the field's text when done (an octet's: the address)
    const char *focused; // where the focus is when done
};

} // namespace

TEST(TypedEntry, WhatIsTypedAfterEnteringAFieldIsWhatItHolds)
{
    const Entry entries[] = {
        // The first click selects the stored text as Tab does: typing replaces it, and "." moves on octet by octet.
        {"octet1", Entering::Click, "", "10.0.0.50", "10.0.0.50", "octet4"},
        {"octet1", Entering::Tab, "", "10.0.0.50", "10.0.0.50", "octet4"},
        {"octet1", Entering::OpenedInThenClick, "", "10.0.0.50", "10.0.0.50", "octet4"},
        {"port", Entering::Click, "", "502", "502", "port"},
        {"address", Entering::Click, "", "10.0.0.50", "10.0.0.50", "address"},
        // A second click puts the cursor where it clicks.
        {"port", Entering::ClickTwice, "", "8", "808", "port"},
        // Keys refused after the old text leave it a value the user did not type: "." does not move on past it...
        {"octet1", Entering::ClickTwice, "", "10.0.0.50", "192.168.2.205", "octet1"},
        {"octet1", Entering::Click, "10.0.0.50", "^.", "192.168.2.205", "octet1"},
        // ...until the user changes the text; a "." right after entering keeps the octet as it is.
        {"octet1", Entering::ClickTwice, "", "5\b.7", "19.7.2.205", "octet2"},
        {"octet1", Entering::Tab, "", ".0", "192.0.2.205", "octet2"},
        // A paste replaces the selected text like typing.
        {"octet1", Entering::Click, "10", "^.0", "10.0.2.205", "octet2"},
        {"address", Entering::Tab, "10.0.0.9", "^", "10.0.0.9", "address"},
        {"port", Entering::Click, "x1", "^", "80", "port"},
    };
    for (const Entry &e : entries) {
        const std::string what = std::string(e.field) + " entered " + std::to_string(int(e.entering)) + ", keys \""
            + e.keys + '"';
        Fields fields;
        ASSERT_TRUE(fields.active());
        QLineEdit *field = fields.field(e.field);
        switch (e.entering) {
        case Entering::Click:
            QTest::mouseClick(field, Qt::LeftButton);
            break;
        case Entering::ClickTwice:
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::mouseClick(field, Qt::LeftButton);
            break;
        case Entering::Tab:
            field->previousInFocusChain()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case Entering::OpenedInThenClick:
            field->setFocus();
            QTest::mouseClick(field, Qt::LeftButton);
            break;
        }
        ASSERT_EQ(QApplication::focusWidget(), field) << what;
        QApplication::clipboard()->setText(QString::fromLatin1(e.clipboard));
        for (const QChar key : QString::fromLatin1(e.keys)) {
            if (key == u'^')
                QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
            else if (key == u'\b')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
        }
        EXPECT_EQ(fields.shown(e.field), QString::fromLatin1(e.shown)) << what;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(e.focused)) << what;
    }
}
