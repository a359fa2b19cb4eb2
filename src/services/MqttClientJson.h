#pragma once

#include <string_view>

class PendingFiles;
class ProjectFiles;

// The converter's own MQTT client file mqttClientConverter.json: fixed client settings and the publish and
// subscribe rules of MQTT_Set_Topic.xml, every row as it stands.

// The converter's code of a data type: "SInt" 1, "Float" 2, "String" 3, "Binary" 4, "Hex" 5, "Base64" 6 in any
// letter case; any other text ("Int" among them) 0.
std::string_view Conv_MQTT_Data_Type(std::string_view utf8);

// Hands mqttClientConverter.json of the open project's bin folder over to the run's output; without MQTT_Set_Topic.xml
// both rule lists are empty. A rules file that cannot be read in full, or a QoS, size, position or time that holds no
// whole number of 32 bits, ends the run (OutputError naming the file, the section, the row and the attribute).
void Write_MQTT_Client_Json(const ProjectFiles &files, PendingFiles &output);
