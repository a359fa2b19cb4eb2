/*
 * Loads a device description and answers text lookups on it. Control runs from the file overload
 * of Decode_GSDML to the one for bytes, which parses the XML, fills the model through readDocument
 * and then builds a hash index over the primary-language texts. GetString_ExternalTextList uses
 * that index to turn identifiers into texts, so a decode has to come first; with an empty index it
 * returns the identifier itself. The index stores positions in the text vector and not copies, and
 * must be rebuilt whenever that vector changes.
 */
#include "profinet/gsdml/TGSDML.h"

#include <bit>
#include <functional>

#include <QFile>

#include "common/XmlParse.h"
#include "profinet/gsdml/GsdmlRead.h"

using namespace gsdml;

namespace {

void readChildText(pugi::xml_node element, const char *name, std::string &field)
{
    // A missing child leaves the field alone; a child without text sets it to an empty string.
    if (const pugi::xml_node child = element.child(name))
        field = child.text().get();
}

} // namespace

// Every part is optional here: the method returns true whatever it finds.
bool TProfileHeader::Read_ProfileHeader(pugi::xml_node element)
{
    readChildText(element, "ProfileIdentification", ProfileIdentification);
    readChildText(element, "ProfileRevision", ProfileRevision);
    readChildText(element, "ProfileName", ProfileName);
    readChildText(element, "ProfileSource", ProfileSource);
    readChildText(element, "ProfileClassID", ProfileClassID);
    readChildText(element, "ProfileDate", ProfileDate);
    if (const pugi::xml_node reference = element.child("ISO15745Reference")) {
        readChildText(reference, "ISO15745Part", ISO15745Reference.ISO15745Part);
        readChildText(reference, "ISO15745Edition", ISO15745Reference.ISO15745Edition);
        // The element is called ProfileTechnology although the field is ISO15745Technology.
        readChildText(reference, "ProfileTechnology", ISO15745Reference.ISO15745Technology);
    }
    // This element may occur several times, and each occurrence adds one entry in document order.
    for (const pugi::xml_node type : element.children("IASInterfaceType"))
        IASInterfaceType.emplace_back(type.text().get());
    return true;
}

// The results for InfoText and VendorName are not looked at, so their absence does not make the
// device unusable.
bool TDeviceIdentity::Read_DeviceIdentity(pugi::xml_node element)
{
    readAttributes(element,
        [&](const GsdmlAttribute &a) { return a.read("VendorID", VendorID) || a.read("DeviceID", DeviceID, 1); });
    readTextId(element, "InfoText", InfoText);
    readValue(element, "VendorName", VendorName);
    return true;
}

bool TDeviceFunction::Read_DeviceFunction(pugi::xml_node element)
{
    return requiredRead(readChild(element, "Family", Family, &TFamily::Read_Family));
}

bool TTextItem::Read_TextItem(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("TextId", TextId) || a.read("Value", Value); });
    return true;
}

bool TPrimaryLanguage::Read_PrimaryLanguage(pugi::xml_node element)
{
    return readList(element, "Text", TextList, &TTextItem::Read_TextItem);
}

bool TLanguage::Read_Language(pugi::xml_node element)
{
    // The attribute is matched with its prefix as part of the name, since pugixml does not resolve
    // namespaces.
    readAttributes(element, [&](const GsdmlAttribute &a) { return a.read("xml:lang", Lang); });
    return readList(element, "Text", TextList, &TTextItem::Read_TextItem);
}

// Only the texts of the primary language feed the lookup index; the other languages are just kept
// in LanguageList.
bool TExternalTextList::Read_ExternalTextList(pugi::xml_node element)
{
    return notFailed(readChild(element, "PrimaryLanguage", PrimaryLanguage, &TPrimaryLanguage::Read_PrimaryLanguage))
        && readList(element, "Language", LanguageList, &TLanguage::Read_Language);
}

bool TCategoryItem::Read_CategoryItem(pugi::xml_node element)
{
    readAttributes(element, [&](const GsdmlAttribute &a) {
        return a.read("ID", ID) || a.read("TextId", TextId) || a.read("InfoText", InfoText);
    });
    return true;
}

bool TCategoryList::Read_CategoryList(pugi::xml_node element)
{
    return readList(element, "CategoryItem", CategoryList, &TCategoryItem::Read_CategoryItem);
}

bool TGraphicItem::Read_GraphicItem(pugi::xml_node element)
{
    readAttributes(
        element, [&](const GsdmlAttribute &a) { return a.read("ID", ID) || a.read("GraphicFile", GraphicFile); });
    return true;
}

bool TGraphicsList::Read_GraphicsList(pugi::xml_node element)
{
    return readList(element, "GraphicItem", GraphicsList, &TGraphicItem::Read_GraphicItem);
}

// The access points and the external texts are required, the sections between them optional. The
// chain stops at the first failure, and because the texts are read last, any earlier failure means
// they are not reached.
bool TApplicationProcess::Read_ApplicationProcess(pugi::xml_node element)
{
    return requiredRead(readChild(element, "DeviceAccessPointList", DeviceAccessPointList,
               &TDeviceAccessPointList::Read_DeviceAccessPointList))
        && notFailed(readChild(element, "ModuleList", ModuleList, &TModuleList::Read_ModuleList))
        && notFailed(readChild(element, "SubmoduleList", SubmoduleList, &TSubmoduleList::Read_SubModuleList))
        && notFailed(readChild(element, "ValueList", ValueList, &TValueList::Read_ValueList))
        && notFailed(readChild(element, "ChannelDiagList", ChannelDiagList, &TChannelDiagList::Read_ChannelDiagList))
        && notFailed(readChild(element, "ChannelProcessAlarmList", ChannelProcessAlarmList,
            &TChannelProcessAlarmList::Read_ChannelProcessAlarmList))
        && notFailed(
            readChild(element, "UnitDiagTypeList", UnitDiagTypeList, &TUnitDiagTypeList::Read_UnitDiagTypeList))
        && notFailed(
            readChild(element, "LogBookEntryList", LogBookEntryList, &TLogBookEntryList::Read_LogBookEntryList))
        && notFailed(readChild(element, "GraphicsList", GraphicsList, &TGraphicsList::Read_GraphicsList))
        && notFailed(readChild(element, "CategoryList", CategoryList, &TCategoryList::Read_CategoryList))
        && requiredRead(
            readChild(element, "ExternalTextList", ExternalTextList, &TExternalTextList::Read_ExternalTextList));
}

// All three parts are required, and a failure in one leaves those after it unread.
bool TProfileBody::Read_ProfileBody(pugi::xml_node element)
{
    return requiredRead(readChild(element, "DeviceIdentity", DeviceIdentity, &TDeviceIdentity::Read_DeviceIdentity))
        && requiredRead(readChild(element, "DeviceFunction", DeviceFunction, &TDeviceFunction::Read_DeviceFunction))
        && requiredRead(readChild(
            element, "ApplicationProcess", ApplicationProcess, &TApplicationProcess::Read_ApplicationProcess));
}

TGSDML::TGSDML() = default;
TGSDML::~TGSDML() = default;

GsdmlDecodeResult TGSDML::Decode_GSDML(const QString &GSDML_Path, const QString &GSDML_FileName)
{
    // The two strings are joined without a separator, so GSDML_Path must end with one: "dir/" and
    // "a.xml" give "dir/a.xml".
    QFile file(GSDML_Path + GSDML_FileName);
    // For a file that does not exist a default result is returned, and the stored name and path
    // still belong to the previous call.
    if (!file.exists())
        return {};
    // Stored before the file is opened, so they also name a file that turns out to be unreadable
    // or damaged.
    FGSDML_FileName = GSDML_FileName;
    FGSDML_Path = GSDML_Path;
    if (!file.open(QIODevice::ReadOnly))
        return {GsdmlOutcome::Damaged, {XmlDamage::Unreadable, {}, 0}};
    return Decode_GSDML(file.readAll());
}

GsdmlDecodeResult TGSDML::Decode_GSDML(QByteArrayView bytes)
{
    // The document lives only while the model is read: the model keeps no reference into it.
    pugi::xml_document Xml1;
    // A parse fault returns before the model and the index are touched, so both keep what they
    // held.
    if (const XmlFault fault = parseXml(Xml1, bytes, pugi::parse_default))
        return {GsdmlOutcome::Damaged, fault};
    const bool usable = readDocument(Xml1);
    // Runs even when the document is not usable. A failed read may have changed the text list, and
    // positions from an older index could then point past its end.
    indexTexts();
    return {usable ? GsdmlOutcome::Decoded : GsdmlOutcome::NotUsable, {}};
}

bool TGSDML::readDocument(const pugi::xml_document &Xml1)
{
    const pugi::xml_node profile = Xml1.child("ISO15745Profile");
    return profile
        && requiredRead(readChild(profile, "ProfileHeader", ProfileHeader, &TProfileHeader::Read_ProfileHeader))
        && requiredRead(readChild(profile, "ProfileBody", ProfileBody, &TProfileBody::Read_ProfileBody));
}

namespace {

// The pointer refers into the process passed in and is null when there is no text list. It is
// valid only while that list exists.
const std::vector<TTextItem> *primaryTexts(const TApplicationProcess &process)
{
    return process.ExternalTextList ? &process.ExternalTextList->PrimaryLanguage.TextList : nullptr;
}

} // namespace

// Builds an open-addressing hash table. A slot holds 0 when free and otherwise the position of a
// text plus 1, so that position 0 can be told from a free slot.
void TGSDML::indexTexts()
{
    m_textSlots.clear();
    const std::vector<TTextItem> *texts = primaryTexts(ProfileBody.ApplicationProcess);
    if (!texts || texts->empty())
        return;
    // At least twice as many slots as texts, rounded up to a power of two: 5 texts give 10,
    // rounded to 16. At most half the slots are ever taken, so a search always meets a free one
    // and ends.
    m_textSlots.assign(std::bit_ceil(texts->size() * 2), 0);
    // With a power of two, the mask does the work of a modulo: for 16 slots it is 15, and the slot
    // after 15 wraps to 0.
    const std::size_t mask = m_textSlots.size() - 1;
    for (std::size_t i = 0; i < texts->size(); ++i) {
        const std::string &id = (*texts)[i].TextId;
        std::size_t slot = std::hash<std::string_view>()(id) & mask;
        // The first text of an identifier wins.
        while (m_textSlots[slot] != 0 && (*texts)[m_textSlots[slot] - 1].TextId != id)
            slot = (slot + 1) & mask;
        // The search ends at a free slot or at one with the same identifier. In the second case
        // the slot is taken and the duplicate is left out.
        if (m_textSlots[slot] == 0)
            m_textSlots[slot] = std::uint32_t(i + 1);
    }
}

// An identifier that is not in the index comes back unchanged, so the caller always has something
// to show.
std::string TGSDML::GetString_ExternalTextList(std::string_view Str) const
{
    const std::vector<TTextItem> *texts = primaryTexts(ProfileBody.ApplicationProcess);
    if (m_textSlots.empty() || !texts)
        return std::string(Str);
    const std::size_t mask = m_textSlots.size() - 1;
    // Must use the same hash, mask and step as indexTexts, or stored texts would not be found.
    // Reaching a free slot proves that the identifier is absent, because insertion would have used
    // that slot.
    for (std::size_t slot = std::hash<std::string_view>()(Str) & mask; m_textSlots[slot] != 0;
         slot = (slot + 1) & mask) {
        const TTextItem &text = (*texts)[m_textSlots[slot] - 1];
        if (text.TextId == Str)
            return text.Value;
    }
    return std::string(Str);
}

// Replaces the contents of ArrValueList with the numbers of a space-separated list and returns
// true even if none was found.
bool TGSDML::GetValuesFromValueList(std::string_view ValueList)
{
    ArrValueList.clear();
    forEachToken(ValueList, ' ', [&](std::string_view token) {
        // A token that yields no number becomes -1 and is dropped together with the negative ones.
        // Tokens giving 5, nothing, -3 and 0 leave 5 and 0.
        const std::int32_t value = toGsdmlInteger(token).value_or(-1);
        if (value >= 0)
            ArrValueList.push_back(value);
    });
    return true;
}
