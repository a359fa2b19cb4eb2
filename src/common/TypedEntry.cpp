#include "common/TypedEntry.h"

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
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

// The Paste item of a line edit's own menu: the edit labels it so, followed by a tab and the shortcut where the
// desktop shows shortcuts in menus; it gives the item no name.
QAction *pasteAction(const QMenu &menu)
{
    const QString label = QLineEdit::tr("&Paste");
    for (QAction *action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0) == label)
            return action;
    }
    return nullptr;
}

// Watches how the user enters and types into the edit: the validator refuses what the edit cannot hold; this
// selects the text on the first click into the edit and knows whether a key was refused since the user last changed
// the text.
class TypingWatch : public QObject {
public:
    TypingWatch(QLineEdit *edit, TypedEntry entry, OctetKeys *address)
        : QObject(edit), m_edit(edit), m_entry(entry), m_address(address)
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
            if (m_address && static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()
                && pasted(QGuiApplication::clipboard()->text(QClipboard::Selection)))
                return true;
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
            if (m_address && key->text() == u".") {
                if (!m_refused)
                    m_address->dotTyped(m_edit);
                return true;
            }
            if (m_address && key->matches(QKeySequence::Paste) && pasted(QGuiApplication::clipboard()->text()))
                return true;
            if (refuses(*key))
                m_refused = true;
            break;
        }
        case QEvent::ContextMenu:
            if (m_address) {
                showMenu(static_cast<const QContextMenuEvent *>(event)->globalPos());
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // True when the address took the text whole; otherwise the edit pastes it as any text, under its rule.
    bool pasted(const QString &text)
    {
        if (!m_address->takesPaste(m_edit, text))
            return false;
        m_refused = false;
        return true;
    }

    // The edit's own menu, as the edit shows it, whose Paste hands a dotted address to the address.
    void showMenu(const QPoint &at)
    {
        QMenu *menu = m_edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *paste = pasteAction(*menu)) {
            disconnect(paste, &QAction::triggered, m_edit, nullptr);
            connect(paste, &QAction::triggered, m_edit, [this] {
                if (!pasted(QGuiApplication::clipboard()->text()))
                    m_edit->paste();
            });
        }
        menu->popup(at);
    }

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
    OctetKeys *m_address;
    // The first click since the edit took the focus selects its text; a later one places the cursor.
    bool m_clickSelects = false;
    bool m_refused = false;
};

} // namespace

void limitTyping(QLineEdit *edit, TypedEntry entry, OctetKeys *address)
{
    if (entry == TypedEntry::AnyText)
        return;
    edit->setValidator(new TypedEntryValidator(entry, edit));
    new TypingWatch(edit, entry, address);
}
