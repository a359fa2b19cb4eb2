#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <QString>
#include <QtGlobal>

#include "common/AccessLists.h"

struct OutputError;

// A value of a row of a list file that the entry of a converter table cannot take as it stands. The access lists'
// table builders note the first one of a row instead of cutting a number to its field's width, so that Create Bin
// stops at it and the lists' checks, which run the builder's own reading on what OK would save, tell the user where
// it is.
struct TableFieldFault {
    enum class Kind {
        Missing, // the row has no such attribute, and the entry cannot do without it
        NotANumber, // the entry needs a whole number
        OutOfRange, // a number outside low..high, what the field holds
        TooManyValues, // more values than the field holds: high
        Refused, // a value that the list's check refuses, where its rule is narrower than the field: textId
    };
    Kind kind = Kind::OutOfRange;
    const char *attribute = "";
    std::string text;
    qint64 low = 0;
    qint64 high = 0;
    int textId = 0; // the words the list's check refuses the value with
};

// The fault of a row of one of a list file's sections (0 the read list, 1 the write list), counted from 1.
struct TableRowFault {
    int list = 0;
    int row = 0;
    TableFieldFault field;
};

// A text as the table builders read a number: a whole number of up to 64 bits, blanks before it allowed.
std::optional<qint64> tableNumber(std::string_view text);

// Gathers the first fault of a row while its entry is made.
class FieldFaults {
public:
    void note(TableFieldFault fault);
    // The value when it lies in low..high; otherwise the fault is noted and low stands in for it.
    qint64 fitted(qint64 value, const char *attribute, std::string_view text, qint64 low, qint64 high);
    const std::optional<TableFieldFault> &first() const { return m_first; }

private:
    std::optional<TableFieldFault> m_first;
};

// The fault that ends the output run at the value: the row (from 1) of the section of the file.
OutputError tableFieldError(const TableFieldFault &fault, const QString &file, const char *section, int row);

// What a list window's check tells the user of the value: the text that goes after the row's own words, naming the
// list and the column that holds the attribute (the list's attributes in column order), or the attribute itself
// where the captions name no column.
int tableFieldTextId(const TableFieldFault &fault);
QString tableFieldMessage(
    const TableFieldFault &fault, const ListCaptions &captions, std::span<const ListAttribute> attributes);
