#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "common/GridRowCommands.h"
#include "common/ListGrid.h"
#include "common/Messages.h"
#include "services/RuleSlots.h"

// What a clients window asks of its rules table, whatever its rules are.
class RuleCommands {
public:
    virtual ~RuleCommands() = default;
    virtual void setGrid(ListGrid *grid) = 0;
    // Takes the grid's texts into the slots shown.
    virtual void take() = 0;
    virtual void forgetCopy() = 0;
    // The window's own rule commands on the slot of the chosen row.
    virtual void deleteRow() = 0;
    virtual void insertRow() = 0;
    virtual void copyRow() = 0;
    virtual void pasteRow() = 0;
};

// The rules table of a clients window (HTTP REST clients, FTP servers): the grid shows the rule slots of the
// selected entry, the edits go back into them when taken, and the window's own rule commands act on the slot of the
// chosen row (chosenRow), asking as the list windows' row commands do before a rule goes. The rule copied last is the
// window's own, kept while the window is shown.
template<class Rule> class RulesTable : public RuleCommands {
public:
    // A rule as the texts of the grid's data columns, and the texts of a row back into the rule (fields the grid
    // does not edit stay as they are).
    using ToRow = QStringList (*)(const Rule &);
    using FromRow = void (*)(const QStringList &, Rule &);

    // deleteQuestion: the window's text that Delete Row asks, followed by the row's number.
    RulesTable(ToRow toRow, FromRow fromRow, int deleteQuestion)
        : m_toRow(toRow), m_fromRow(fromRow), m_deleteQuestion(deleteQuestion)
    {
    }

    void setGrid(ListGrid *grid) override { m_grid = grid; }

    // Shows the slots (nullptr: the slots of a new entry, which nothing takes back) and takes the edits into them
    // from then on.
    void show(QList<Rule> *rules)
    {
        m_rules = rules;
        const QList<Rule> fresh = rules ? QList<Rule>() : QList<Rule>(m_grid->lastRow());
        QList<QStringList> rows;
        for (const Rule &rule : rules ? *rules : fresh)
            rows.append(m_toRow(rule));
        m_grid->setRowTexts(rows);
    }
    // Takes no edits until slots are shown again: the slots shown are about to go.
    void detach() { m_rules = nullptr; }
    void take() override
    {
        if (!m_rules)
            return;
        for (int row = 1; row <= m_rules->size(); ++row)
            m_fromRow(m_grid->rowTexts(row), (*m_rules)[row - 1]);
    }
    // The slots shown, nullptr for none.
    QList<Rule> *shown() const { return m_rules; }
    void forgetCopy() override { m_copy.reset(); }

    void deleteRow() override
    {
        // Delete Row takes the row shown chosen, as in the list windows.
        take();
        if (!m_rules)
            return;
        const int number = rowToDelete(*m_grid);
        if (RuleSlots::isSlot(*m_rules, number) && confirmRowDelete(number, m_deleteQuestion)) {
            ::deleteRule(*m_rules, number);
            show(m_rules);
        }
    }
    void insertRow() override
    {
        const int number = currentSlot();
        if (!number)
            return;
        // The last rule would be lost: the user deletes a rule first.
        if (!::insertRule(*m_rules, number)) {
            showText(MessageKind::Error, 1306);
            return;
        }
        show(m_rules);
    }
    void copyRow() override
    {
        if (const int number = currentSlot())
            m_copy = ::copyRule(*m_rules, number);
    }
    void pasteRow() override
    {
        const int number = currentSlot();
        if (!number || !m_copy)
            return;
        if (ruleInUse(m_rules->at(number - 1)) && !confirmRowOverwrite())
            return;
        ::pasteRule(*m_rules, number, m_copy);
        show(m_rules);
    }

private:
    // The pending edits taken, the number of the chosen row's slot; 0 when no slots are shown or no row is chosen
    // (the user is told to choose one).
    int currentSlot()
    {
        take();
        if (!m_rules)
            return 0;
        const int number = chosenRow(*m_grid);
        return RuleSlots::isSlot(*m_rules, number) ? number : 0;
    }

    ToRow m_toRow;
    FromRow m_fromRow;
    int m_deleteQuestion;
    ListGrid *m_grid = nullptr;
    QList<Rule> *m_rules = nullptr;
    std::optional<Rule> m_copy;
};
