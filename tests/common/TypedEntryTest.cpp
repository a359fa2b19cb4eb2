#include "common/TypedEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/TypingKeys.h"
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

// A window of fields on the rule: a plain field, a port and a dotted address.
class Fields {
public:
    Fields()
    {
        auto *layout = new QVBoxLayout(&m_window);
        const auto add = [&](const char *name, TypedEntry entry, const char *text) {
            auto *edit = new QLineEdit(QString::fromLatin1(text), &m_window);
            edit->setObjectName(QString::fromLatin1(name));
            limitTyping(edit, entry);
            layout->addWidget(edit);
        };
        add("before", TypedEntry::AnyText, "");
        add("port", TypedEntry::Port, "80");
        add("address", TypedEntry::Address, "192.168.2.205");
        m_window.show();
        QApplication::setActiveWindow(&m_window);
    }

    bool active() { return QTest::qWaitForWindowActive(&m_window, EventWaitLimitMs); }
    QLineEdit *field(const char *name) { return m_window.findChild<QLineEdit *>(QString::fromLatin1(name)); }

private:
    QWidget m_window;
};

// One entry: the field entered, how, then the keys typed; "\b" is Backspace and "^" pastes the clipboard.
struct Entry {
    const char *field;
    Entering entering;
    const char *clipboard;
    const char *keys;
    const char *shown;
};

} // namespace

TEST(TypedEntry, WhatIsTypedAfterEnteringAFieldIsWhatItHolds)
{
    const Entry entries[] = {
        // The first click selects the stored text as Tab does, so that typing replaces it.
        {"port", Entering::Click, "", "502", "502"},
        {"address", Entering::Click, "", "10.0.0.50", "10.0.0.50"},
        {"address", Entering::OpenedInThenClick, "", "10.0.0.50", "10.0.0.50"},
        // A second click puts the cursor where it clicks.
        {"port", Entering::ClickTwice, "", "8", "808"},
        // A paste replaces the selected text like typing, under the field's rule.
        {"address", Entering::Tab, "10.0.0.9", "^", "10.0.0.9"},
        {"port", Entering::Click, "x1", "^", "80"},
    };
    for (const Entry &e : entries) {
        const std::string what = std::string(e.field) + " entered " + std::to_string(int(e.entering)) + ", keys \""
            + e.keys + '"';
        Fields fields;
        ASSERT_TRUE(fields.active());
        QLineEdit *field = fields.field(e.field);
        enter(field, e.entering);
        ASSERT_EQ(QApplication::focusWidget(), field) << what;
        typeKeys(e.clipboard, e.keys);
        EXPECT_EQ(field->text(), QString::fromLatin1(e.shown)) << what;
    }
}
