#include "bacnet_modbus/EdeExport.h"

#include <array>
#include <string_view>

#include <pugixml.hpp>

#include "bacnet_modbus/BACnetSlaveObjectTypes.h"
#include "common/AtomicFile.h"
#include "common/ProgramState.h"
#include "common/ProjectFileReader.h"
#include "common/Text.h"
#include "common/Windows1252.h"

namespace {

// The highest BACnet object type number of the lists' types.
constexpr int HighestTypeNumber = 48;

struct DeviceParams {
    QString instance;
    bool longNames = false;
};

// The device object's instance of the project's BACnet type (1 MS/TP, anything else BACnet/IP) and the name length.
DeviceParams Read_BACnet_Device_Params()
{
    const ProjectFileReader parGen(state().File_ParGen);
    DeviceParams params;
    const int type = toInt32(parGen.text("BACnet_Type")).value_or(0);
    params.instance = parGen.text(type == 1 ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE");
    params.longNames = parGen.flag("BACnet_Desc_Chars_Limit");
    return params;
}

QString attributeText(const pugi::xml_node &row, const char *name)
{
    return QString::fromUtf8(row.attribute(name).value());
}

// A field as the line holds it.
QString field(const QString &text)
{
    if (!text.contains(u';') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

int Get_ObjType_Num(QStringView typeName)
{
    const QByteArray name = trimText(typeName).toUpper().toUtf8();
    for (const BACnetSlaveObjectType &type : BACnetSlaveObjectTypes) {
        if (type.typeNumber >= 0 && std::string_view(name.constData(), size_t(name.size())) == type.name)
            return type.typeNumber;
    }
    return 0;
}

QString Get_Product_Code_EDE(int productType)
{
    switch (productType) {
    case 9:
        return QStringLiteral("QXH009");
    case 106:
        return QStringLiteral("QXH106");
    default:
        return {};
    }
}

QString Get_Timestamp_EDE(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return twoDigits(clock.hour()) + u':' + twoDigits(clock.minute()) + u':' + twoDigits(clock.second()) + u' '
        + twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + QString::number(date.year());
}

QList<TBACnet_EDE_Obj> Load_BACnet_Slave_Objects()
{
    const DeviceParams device = Read_BACnet_Device_Params();
    const qsizetype nameLength = device.longNames ? 32 : 16;
    const ProjectFileReader lists(state().File_BACnet_Slave);
    std::array<int, HighestTypeNumber + 1> nextInstance {};
    QList<TBACnet_EDE_Obj> objects;
    for (const char *section : {"BACnet_in_Read", "BACnet_in_Write"}) {
        for (const pugi::xml_node row : lists.root().child(section).children("row")) {
            const int type = Get_ObjType_Num(attributeText(row, "Data_Type"));
            const QString instance = QString::number(nextInstance[size_t(type)]++);
            const QString mnemonic = attributeText(row, "Mnemonic");
            const QString name = mnemonic.left(nameLength);
            objects.append({device.instance + u'_' + mnemonic + u'_' + instance, device.instance, name,
                QString::number(type), instance, name, attributeText(row, "Eng_Unit")});
        }
    }
    return objects;
}

QByteArray edeFileBytes(const QList<TBACnet_EDE_Obj> &objects, const QDateTime &exported)
{
    const ProgramState &st = state();
    QString text = QStringLiteral("PROJECT_NAME; Brivex-") + Get_Product_Code_EDE(st.Product_Type) + u'-'
        + st.Project_Name + QStringLiteral(";;;;;;\r\n") + QStringLiteral("VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n")
        + QStringLiteral("TIMESTAMP_OF_LAST_CHANGE;") + Get_Timestamp_EDE(exported) + QStringLiteral(";;;;;;\r\n")
        + QStringLiteral("AUTHOR_OF_LAST_CHANGE;Brivex;;;;;;\r\n"
                         "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                         "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                         "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                         "description;unit-code;\r\n");
    for (const TBACnet_EDE_Obj &object : objects) {
        for (const QString *each : {&object.Keyname, &object.DevObjInstance, &object.ObjectName, &object.ObjectType,
                 &object.ObjectInstance, &object.Description, &object.UnitCode})
            text += field(*each) + u';';
        text += QStringLiteral("\r\n");
    }
    return encodeWindows1252(text);
}

bool Create_EDE_File(const QString &path, const QDateTime &exported)
{
    return saveFileAtomically(path, edeFileBytes(Load_BACnet_Slave_Objects(), exported));
}
