#pragma once

#include <QString>

// The program's own fixed settings: the file Tessaran.ini beside the program, read once at start and never
// written. A missing file or key takes the built-in default, so the program runs without the file.
//
//   [Maker]
//   WebServer=https://www.brivex.com
//   [Converter]
//   FactoryCredential=admin
struct ProgramSettings {
    static constexpr auto FileName = "Tessaran.ini";

    // Scheme and host of the maker's web site, without a trailing "/".
    QString makerWebServer = QStringLiteral("https://www.brivex.com");
    // The converter's factory user name, which is also its factory password.
    QString factoryCredential = QStringLiteral("admin");

    static ProgramSettings load(const QString &programDir);
    // The maker's web address as the windows show it: the host alone ("www.brivex.com").
    QString makerWebHost() const;
};
