/*
 * Moves the user's settings between the ProgramState fields and an XML document held in
 * state.XML1. Reading puts the defaults in the state first and then replaces those that a loaded
 * file supplies; writing builds the document anew from the state. Reader and writer spell the same
 * group and element names separately, so a name changed on one side must change on the other too.
 */
#include "app/SettingsFile.h"

#include <QDir>

#include "common/ProgramState.h"
#include "common/Text.h"

namespace {

QString settingsPath(const ProgramState &state)
{
    return QDir(state.Program_Dir).filePath(QString::fromLatin1(SettingsFileName));
}

} // namespace

XmlRead readSettingsFile(ProgramState &state, TextWith *fault)
{
    // The defaults go in before the load, so the early return for a missing or damaged file still
    // leaves usable values. Project_Dir is not stored in the file; reopenLastProject works it out
    // from Project_Name later.
    state.Project_Name.clear();
    state.Project_Dir.clear();
    state.Last_IP_Address = QString::fromLatin1(DefaultIpAddress);
    state.Language_Name = QStringLiteral("English");
    state.Enable_Internet = false;
    state.Enable_Update = false;
    state.Enable_Jump_Field_Tables = false;
    state.Enable_Auto_Size = false;

    XmlFault damage;
    const XmlRead read = loadXmlFile(state.XML1, settingsPath(state), damage);
    if (read == XmlRead::Damaged && fault)
        *fault = xmlDamageReason(damage);
    if (read != XmlRead::Loaded)
        return read;

    const pugi::xml_node root = rootElement(state.XML1);
    // In pugixml a child of a null node is again a null node, so the one test covers a missing
    // group as well as a missing element.
    const auto value = [&root](const char *group, const char *name) -> std::optional<QString> {
        const pugi::xml_node element = root.child(group).child(name);
        if (!element)
            return std::nullopt;
        return elementText(element);
    };
    // The options are on only for exactly "1".
    const auto option = [&value](const char *name) { return value("lastinternet", name) == u"1"; };

    // The name is later joined to the projects folder, so one that isPlainName refuses is ignored
    // and Project_Name stays empty.
    if (const auto name = value("lastproj", "projectname"); name && isPlainName(*name))
        state.Project_Name = *name;
    if (const auto address = value("lastipadd", "ipaddress"))
        state.Last_IP_Address = *address;
    if (const auto language = value("lastlang", "language"); language && isPlainName(*language))
        state.Language_Name = *language;
    state.Enable_Internet = option("enable_internet");
    state.Enable_Update = option("enable_update");
    state.Enable_Jump_Field_Tables = option("enable_jump_field_tables");
    state.Enable_Auto_Size = option("Double_Click_Auto_Size");
    return read;
}

SaveResult writeSettingsFile(ProgramState &state)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Without the reset a second Conf_Settings would be appended beside the tree left by the last
    // load or save.
    state.XML1.reset();
    pugi::xml_node root = state.XML1.append_child("Conf_Settings");
    appendTextElement(root.append_child("lastproj"), "projectname", state.Project_Name);
    appendTextElement(root.append_child("lastipadd"), "ipaddress", state.Last_IP_Address);
    appendTextElement(root.append_child("lastlang"), "language", state.Language_Name);
    pugi::xml_node options = root.append_child("lastinternet");
    appendTextElement(options, "enable_internet", flag(state.Enable_Internet));
    appendTextElement(options, "enable_update", flag(state.Enable_Update));
    appendTextElement(options, "enable_jump_field_tables", flag(state.Enable_Jump_Field_Tables));
    appendTextElement(options, "Double_Click_Auto_Size", flag(state.Enable_Auto_Size));
    return saveXmlFile(state.XML1, settingsPath(state));
}
