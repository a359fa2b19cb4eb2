#include "common/TypedEntry.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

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
