#include "common/TypedEntry.h"

#include <algorithm>

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

namespace {

// Digits only, no more of them than the highest value has, and no value above it. An empty text may be typed on.
bool holdsNumberUpTo(QStringView text, int highest)
{
    if (text.size() > QString::number(highest).size())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return text.isEmpty() || text.toInt() <= highest;
}

bool holds(TypedEntry entry, QStringView text)
{
    switch (entry) {
    case TypedEntry::AnyText:
        return true;
    case TypedEntry::Octet:
        return holdsNumberUpTo(text, 255);
    case TypedEntry::Port:
        return holdsNumberUpTo(text, 65535);
    case TypedEntry::Address: {
        const QList<QStringView> octets = text.split(u'.');
        return octets.size() <= 4
            && std::all_of(octets.begin(), octets.end(), [](QStringView octet) { return holdsNumberUpTo(octet, 255); });
    }
    }
    return true;
}

class TypedEntryValidator : public QValidator {
public:
    TypedEntryValidator(TypedEntry entry, QObject *parent) : QValidator(parent), m_entry(entry) { }

    State validate(QString &input, int &) const override
    {
        // Whether the text is complete (an octet not empty, an address of four octets) is for the checks on OK, so
        // that Enter and leaving the field behave as in any other field.
        return holds(m_entry, input) ? Acceptable : Invalid;
    }

private:
    TypedEntry m_entry;
};

// Watches how the user enters and types into the edit: the validator refuses what the edit cannot hold; this
// selects the text on the first click into the edit and knows whether a key was refused since the user last changed
// the text.
class TypingWatch : public QObject {
public:
    TypingWatch(QLineEdit *edit, TypedEntry entry, std::function<void()> dotMovesOn)
        : QObject(edit), m_edit(edit), m_entry(entry), m_dotMovesOn(std::move(dotMovesOn))
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { m_refused = false; });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
            // The focus coming back from a list, a message box or another program is no new entering of the edit.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_refused = false;
            if (reason != Qt::PopupFocusReason)
                m_clickSelects = true;
            break;
        }
        case QEvent::MouseButtonRelease:
            // Selected once the click is over, so that the press places no cursor in it; a text the user selected
            // by dragging stays as chosen.
            if (m_clickSelects && static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton
                && !m_edit->hasSelectedText())
                m_edit->selectAll();
            m_clickSelects = false;
            break;
        case QEvent::KeyPress: {
            m_clickSelects = false;
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (m_dotMovesOn && key->text() == u".") {
                if (!m_refused)
                    m_dotMovesOn();
                return true;
            }
            if (refuses(*key))
                m_refused = true;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // The key would put in a text the edit cannot hold, in place of one it holds (a stored text that it cannot hold
    // is mended freely, as the validator lets it be).
    bool refuses(const QKeyEvent &key) const
    {
        const QString typed = key.matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : key.text();
        const bool inserts = key.matches(QKeySequence::Paste)
            || (!typed.isEmpty() && typed.front().isPrint()
                && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
        if (!inserts || !holds(m_entry, m_edit->text()))
            return false;
        QString after = m_edit->text();
        const int from = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        after.replace(from, m_edit->selectionLength(), typed);
        return !holds(m_entry, after);
    }

    QLineEdit *m_edit;
    TypedEntry m_entry;
    std::function<void()> m_dotMovesOn;
    // The first click since the edit took the focus selects its text; a later one places the cursor.
    bool m_clickSelects = false;
    bool m_refused = false;
};

} // namespace

void limitTyping(QLineEdit *edit, TypedEntry entry, std::function<void()> dotMovesOn)
{
    if (entry == TypedEntry::AnyText)
        return;
    edit->setValidator(new TypedEntryValidator(entry, edit));
    new TypingWatch(edit, entry, std::move(dotMovesOn));
}
