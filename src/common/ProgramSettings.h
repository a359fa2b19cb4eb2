#pragma once

#include <QString>

// The program's own fixed settings: the file Tessaran.ini beside the program, read once at start and never
// written. A missing file or key takes the built-in default, so the program runs without the file.
//
//   [Maker]
//   WebServer=https://www.brivex.com
//   [Converter]
//   FactoryCredential=admin
//   CaFile=/etc/brivex/converters.pem
//   [Network]
//   TimeServer=pool.ntp.org
//   DnsServer=8.8.8.8
//   SecondDnsServer=8.8.4.4
//   [Tools]
//   KeyTool=/usr/bin/ssh-keygen
//   [Update]
//   FirmwareFolder=/opt/brivex/SitaraFW
//   Program=/opt/brivex/Net_Update_Tls
struct ProgramSettings {
    static constexpr auto FileName = "Tessaran.ini";

    // Scheme and host of the maker's web site, without a trailing "/".
    QString makerWebServer = QStringLiteral("https://www.brivex.com");
    // The converter's factory user name, which is also its factory password.
    QString factoryCredential = QStringLiteral("admin");
    // A PEM file of the authorities (or the certificates themselves) that vouch for the converters' HTTPS
    // certificates, besides the system's; empty for none.
    QString converterCaFile;
    // What a new project's converter uses until the user enters others: a public time server (host name) and two
    // public name servers (dotted IPv4 addresses).
    QString defaultTimeServer = QStringLiteral("pool.ntp.org");
    QString defaultDnsServer = QStringLiteral("8.8.8.8");
    QString secondDnsServer = QStringLiteral("8.8.4.4");
    // The full path of the tool that makes the script container's key pair; empty for ssh-keygen in the program's
    // SSH_Keygen folder.
    QString keyToolPath;
    // The folder where the update program finds the firmware of the converter's application processor; empty for
    // the program's MASTER folder.
    QString updateFirmwareFolder;
    // The full path of the maker's update program; empty for Net_Update_Tls beside this program.
    QString updateProgramPath;

    static ProgramSettings load(const QString &programDir);
    // The maker's web address as the windows show it: the host alone ("www.brivex.com").
    QString makerWebHost() const;
};
