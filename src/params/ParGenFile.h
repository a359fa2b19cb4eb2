#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/ProgramSettings.h"
#include "common/SaveResult.h"
#include "common/XmlFile.h"
#include "params/ParGenValues.h"

// The project's general-parameter file ParGen.xml: the root element Par_Gen with one element per key, each
// holding the key's value as ParGenValues stores it, and after the root a comment with the product's version.
// Which of the 238 keys a file holds depends on the product type and, for type 300, on the protocol stored in
// the file itself.

enum class ParGenForm { Text, Flag, ItemText, ItemIndex };

// Where a default value comes from: a fixed value, or item 0 of the key's list, or a setting of the program.
enum class ParGenSource { Fixed, FirstItem, DnsServer, SecondDnsServer, TimeServer };

struct ParGenDefault {
    ParGenSource source = ParGenSource::Fixed;
    QString value;  // the fixed value, in stored form
};

// One key of the file, with the control of the general-parameters window that shows it.
struct ParGenKey {
    int group = 0;                 // 1-19; the groups decide which keys a product type writes
    QString key;                   // also the element's name
    QByteArray element;            // the element's name as the XML library takes it
    QString control;               // the object name of the window's control
    ParGenForm form = ParGenForm::Text;
    int octet = -1;                // 0-3 for a key that holds one octet of an IPv4 address (0 the most significant)
    QStringList items;             // the fixed list of an item key
    bool productCodeList = false;  // the list is the product type's codes instead (Select_Product_Code)
    ParGenDefault newProject;      // what a new project starts with
    ParGenDefault missing;         // what a file without the element reads as
    // What an item index that is no number reads as: the missing value, but item 0 for Meter_Par.
    QString notANumber;
    // Eth_Conn_DHCP_WiFi alone is written but never read: every read gives it its missing value, "0".
    bool readBack = true;
};

// The 238 keys in writer order; the keys of a group stand together and the groups in ascending order.
const QList<ParGenKey> &parGenKeys();

// The list of an item key for a product type.
QStringList parGenItems(const ParGenKey &key, int productType);
// A key's new-project and missing values for a product type, in stored form.
QString parGenNewProjectValue(const ParGenKey &key, int productType, const ProgramSettings &settings);
QString parGenMissingValue(const ParGenKey &key, int productType, const ProgramSettings &settings);

// Whether a file of the product type holds the keys of a group. For type 300 the protocol counts too: groups 7
// and 14 are written only with "PROFINET Slave", group 17 only with "MQTT Broker" (compared exactly).
bool parGenGroupWritten(int group, int productType, const QString &protocol);

// A new project: every key of every group of the product type takes its new-project value. For type 300 the
// protocol becomes "None" and the groups that depend on it start from their new-project values as well, so that
// nothing of the project shown before carries over. Keys of other groups are left as they are.
void fillNewProject(ParGenValues &values, int productType, const ProgramSettings &settings);

// Reads the file into the values of the groups that it holds for the product type (type 300: the groups of the
// protocol just read); a missing element gives the key's missing value, a text that fits no item its fallback.
// A missing or damaged file leaves every value as it was.
XmlRead readParGen(const QString &path, ParGenValues &values, int productType, const ProgramSettings &settings,
                   TextWith *fault = nullptr);

// Writes the file, replacing the earlier one whole, or says why it cannot be saved.
SaveResult writeParGen(const QString &path, const ParGenValues &values, int productType);
