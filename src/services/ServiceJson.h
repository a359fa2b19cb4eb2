#pragma once

#include <functional>
#include <string_view>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <pugixml.hpp>

class JsonWriter;
class PendingFiles;
class ProjectFileReader;
class ProjectFiles;

// What the converter files of the HTTP REST and FTP clients and of the HTTP REST server share: how they read the
// attributes of a parsed project file and how they write a client's TLS files.

// The attribute's text; a missing attribute is empty.
inline std::string_view attributeValue(const pugi::xml_node &element, const char *name)
{
    return element.attribute(name).value();
}

inline QString attributeText(const pugi::xml_node &element, const char *name)
{
    return QString::fromUtf8(element.attribute(name).value());
}

// Where a converter file's writer reads in a project file, as its refusals name it: the file, the row's number
// among its list's elements from 1 and, in the files whose lists are named sections, the section and the row that
// holds it (none for a section of the root).
struct RowPlace {
    const QString &path;
    int row;
    const char *section = nullptr;
    const RowPlace *outer = nullptr;

    // What a refusal's text is given first: the file, then the row and its section, then the row holding that.
    QStringList values() const;
};

// An attribute that the project's window always writes and that goes into the converter file as it stands (found
// is what the row holds under the name). A missing one ends the run: text textId, given the place and the
// attribute's name.
std::string_view requiredAttribute(
    const pugi::xml_attribute &found, const char *name, int textId, const RowPlace &place);
inline std::string_view requiredAttribute(
    const pugi::xml_node &element, const char *name, int textId, const RowPlace &place)
{
    return requiredAttribute(element.attribute(name), name, textId, place);
}

// Visits the element children of the list in order with their numbers from 1, skipping texts and comments.
template<typename Visit> void forEachNumbered(const pugi::xml_node &list, Visit visit)
{
    int number = 0;
    for (const pugi::xml_node &child : list.children()) {
        if (child.type() == pugi::node_element)
            visit(child, ++number);
    }
}

// A truth attribute is on only when it holds exactly "Y"; a missing one is off.
bool isOn(const pugi::xml_node &element, const char *name);

// The TLS files of a client, each already turned into the text the converter takes.
struct TlsTexts {
    QString serverCert;
    QString clientCert;
    QString clientKey;
    std::string_view keyPassword;
};

// The TLS files named by an element's ServerCert, ClientCert and ClientKey; the key password is left empty. A name
// that is not one of a readable file of the project's Certificates folder ends the run: text textId, given the place,
// the attribute and the name (Load_Cert_Text).
TlsTexts loadTlsFiles(const pugi::xml_node &element, int textId, const RowPlace &place);

// The member "tls": the server certificate always, each other file and the key password only when not empty.
void writeTls(JsonWriter &json, const TlsTexts &tls);

// A rule of a client file goes into the converter file when it is enabled and has a path.
bool isWrittenRule(const pugi::xml_node &rule);

// Whether the client files report their diagnostics into the data area, and at which position: on when
// HTTP_REST_Client_En_Diagnostic of ParGen.xml is "1"; the position is HTTP_REST_Client_Diagnostic (0 when it is
// missing or no number), and 0 when off.
bool Read_Client_Diagnostic(const ProjectFileReader &parGen, qint32 &position);

// Hands a client file of the open project's bin folder over to the run's output: an empty object without the project
// file, otherwise the diagnostic position (when on) and "clients", one object per enabled element of the root's list
// (the root looked up by its name), each written by writeEntry with the element's number among the list's elements
// from 1.
void writeClientsFile(const ProjectFiles &files, PendingFiles &output, const QString &projectFile, const char *root,
    const char *list, const char *converterFile,
    const std::function<void(JsonWriter &, const pugi::xml_node &, int)> &writeEntry);
