#pragma once

#include <optional>

#include <QString>

#include "params/ParGenValues.h"

// The checks that the general-parameters window runs on OK, before it writes ParGen.xml.

// A failed check: its message as the text table holds it when the check fails, with the bound put in where the
// text has a "%d".
struct ParGenFault {
    int textId;
    QString text;
};

// What the checks need beyond the values. Two PROFINET fields are tested only while the window shows them.
struct ParGenCheckContext {
    int productType;
    bool tunnelPortShown;
    bool diagnosticShown;
};

// Runs the checks of the product type in their fixed order and gives the first that fails, or nothing when all
// pass. Numbers that do not convert fail their ranges; nothing in the values is changed.
std::optional<ParGenFault> checkParGen(const ParGenValues &values, const ParGenCheckContext &context);
