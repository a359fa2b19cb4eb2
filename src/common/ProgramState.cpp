/*
 * Keeps the single program-wide state behind a global pointer that the constructor sets and the
 * destructor clears. Set_Files derives the project paths from Project_Dir and has to run again
 * whenever that folder changes. Load_Language fills the text table from the defaults first and a
 * language file second.
 */
#include "common/ProgramState.h"

#include <QDir>
#include <QFileInfo>

namespace {
ProgramState *g_state = nullptr;
}

ProgramState::ProgramState(int productType, const QString &programDir)
    : Product_Type(productType), Program_Dir(programDir)
{
    // A second instance would take over the pointer, and the end of either would clear it for
    // both. The assertion acts in debug builds only.
    Q_ASSERT_X(!g_state, "ProgramState", "the program state exists once");
    g_state = this;
    // The text table holds the built-in texts from the start; the chosen language is loaded over them later.
    Lang_Strings.Load_Default_Strings(Settings.factoryCredential);
}

ProgramState::~ProgramState()
{
    g_state = nullptr;
}

ProgramState &state()
{
    // Code that may run without a state asks runningState() and tests for null instead.
    Q_ASSERT_X(g_state, "state()", "the program has not started");
    return *g_state;
}

const ProgramState *runningState()
{
    return g_state;
}

void ProgramState::Set_Files()
{
    const std::pair<QString *, const char *> files[] = {
        {&File_ParGen, "ParGen.xml"},
        {&File_MQTTBroker, "MQTTBroker.xml"},
        {&File_MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
        {&File_MQTT_Bridges, "MQTT_Bridges.xml"},
        {&File_PROFINET_Master, "PROFINET_Master.xml"},
        {&File_PROFINET_Master_Network, "PROFINET_Master_Network.xml"},
        {&File_ModbusTCPM_SetAccess, "ModbusTCPM_SetAccess.xml"},
        {&File_HTTP_REST_Server, "HTTP_REST_Server.xml"},
        {&File_BACnet_Slave, "BACnet_Slave.xml"},
        {&File_HTTP_REST_Client, "HTTP_REST_Client.xml"},
        {&File_M_Bus, "M_Bus.xml"},
        {&File_FTP_Client, "FTP_Client.xml"},
        {&File_ModbusM_SetAccess, "ModbusM_SetAccess.xml"},
        {&File_BACnet_Master_Access, "BACnet_Master_Access.xml"},
    };
    // Without a project no path is set, so that no reader or writer can reach a file outside a project.
    const QDir project(Project_Dir);
    // Each path is assigned in both cases, so a call after the project is closed clears the old
    // paths.
    for (const auto &[path, name] : files)
        *path = projectOpen() ? project.filePath(QString::fromLatin1(name)) : QString();
}

void ProgramState::Load_Language()
{
    Lang_Strings.Load_Default_Strings(Settings.factoryCredential);
    const QDir folder(Language_Dir);
    const QString chosen = folder.filePath(Language_Name + QStringLiteral(".lng"));
    // Without the test for an empty name, a file called just ".lng" would be looked for.
    if (!Language_Name.isEmpty() && QFileInfo(chosen).isFile()) {
        Lang_Strings.Load_Language_File(chosen);
        return;
    }
    // The name changes even when English.lng is missing too; the built-in texts then stay in use.
    Language_Name = QStringLiteral("English");
    const QString english = folder.filePath(QStringLiteral("English.lng"));
    if (QFileInfo(english).isFile())
        Lang_Strings.Load_Language_File(english);
}
