#pragma once

#include <span>

#include <QString>

// The English texts built into the program, by id. Ids that are not listed hold a single blank.
struct BuiltinText {
    int id;
    const char16_t *text;
};

// Every listed text in ascending id order. Text 3207 is not among them: it names the converter's factory
// credential, which is a setting (factoryValuesText).
std::span<const BuiltinText> builtinTexts();

constexpr int FactoryValuesTextId = 3207;
QString factoryValuesText(const QString &factoryCredential);
