#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArrayView>
#include <QString>

#include <pugixml.hpp>

#include "common/XmlParse.h"
#include "profinet/gsdml/GsdmlAccessPoints.h"
#include "profinet/gsdml/GsdmlModuleInfo.h"
#include "profinet/gsdml/GsdmlValueLists.h"

// The model of one PROFINET device description (GSDML file): a tree of element objects, one class per element,
// filled once by Decode_GSDML and only read afterwards. Texts are the file's UTF-8; the model's text fields that
// name a text hold its identifier, which GetString_ExternalTextList turns into the text. Each model owns all it
// holds and shares nothing, so models can be decoded on several threads at once.

struct TISO15745Reference {
    std::string ISO15745Part;
    std::string ISO15745Edition;
    std::string ISO15745Technology;
};

struct TProfileHeader {
    std::string ProfileIdentification;
    std::string ProfileRevision;
    std::string ProfileName;
    std::string ProfileSource;
    std::string ProfileClassID;
    std::string ProfileDate;
    TISO15745Reference ISO15745Reference;
    std::vector<std::string> IASInterfaceType;

    bool Read_ProfileHeader(pugi::xml_node element);
};

struct TDeviceIdentity {
    std::uint16_t VendorID = 0;
    std::uint16_t DeviceID = 1;
    std::string InfoText;
    std::string VendorName;

    bool Read_DeviceIdentity(pugi::xml_node element);
};

struct TDeviceFunction {
    TFamily Family;

    bool Read_DeviceFunction(pugi::xml_node element);
};

struct TTextItem {
    std::string TextId;
    std::string Value;

    bool Read_TextItem(pugi::xml_node element);
};

struct TPrimaryLanguage {
    std::vector<TTextItem> TextList;

    bool Read_PrimaryLanguage(pugi::xml_node element);
};

struct TLanguage {
    std::string Lang;
    std::vector<TTextItem> TextList;

    bool Read_Language(pugi::xml_node element);
};

struct TExternalTextList {
    TPrimaryLanguage PrimaryLanguage;
    std::vector<TLanguage> LanguageList;

    bool Read_ExternalTextList(pugi::xml_node element);
};

// InfoText is an attribute of the item here, not a child element.
struct TCategoryItem {
    std::string ID;
    std::string TextId;
    std::string InfoText;

    bool Read_CategoryItem(pugi::xml_node element);
};

struct TCategoryList {
    std::vector<TCategoryItem> CategoryList;

    bool Read_CategoryList(pugi::xml_node element);
};

struct TGraphicItem {
    std::string ID;
    std::string GraphicFile;

    bool Read_GraphicItem(pugi::xml_node element);
};

struct TGraphicsList {
    std::vector<TGraphicItem> GraphicsList;

    bool Read_GraphicsList(pugi::xml_node element);
};

// Every section is absent until its element is found; the access points and the texts must be there.
struct TApplicationProcess {
    std::unique_ptr<TDeviceAccessPointList> DeviceAccessPointList;
    std::unique_ptr<TModuleList> ModuleList;
    std::unique_ptr<TSubmoduleList> SubmoduleList;
    std::unique_ptr<TValueList> ValueList;
    std::unique_ptr<TChannelDiagList> ChannelDiagList;
    std::unique_ptr<TChannelProcessAlarmList> ChannelProcessAlarmList;
    std::unique_ptr<TUnitDiagTypeList> UnitDiagTypeList;
    std::unique_ptr<TLogBookEntryList> LogBookEntryList;
    std::unique_ptr<TGraphicsList> GraphicsList;
    std::unique_ptr<TCategoryList> CategoryList;
    std::unique_ptr<TExternalTextList> ExternalTextList;

    bool Read_ApplicationProcess(pugi::xml_node element);
};

struct TProfileBody {
    TDeviceIdentity DeviceIdentity;
    TDeviceFunction DeviceFunction;
    TApplicationProcess ApplicationProcess;

    bool Read_ProfileBody(pugi::xml_node element);
};

// How a decode ended: a usable model, a description that cannot be used (a required part missing or failing, no
// such file), or a file that cannot be read as XML (not well-formed, an encoding that cannot be read, ...), with
// why.
enum class GsdmlOutcome { Decoded, NotUsable, Damaged };

struct GsdmlDecodeResult {
    GsdmlOutcome outcome = GsdmlOutcome::NotUsable;
    XmlFault fault; // for Damaged: why

    explicit operator bool() const { return outcome == GsdmlOutcome::Decoded; }
};

class TGSDML {
public:
    TGSDML();
    TGSDML(const TGSDML &) = delete;
    TGSDML &operator=(const TGSDML &) = delete;
    ~TGSDML();

    // Reads the file named GSDML_Path followed directly by GSDML_FileName (callers end the folder with a
    // separator). No such file: not usable, and the object stays as it was; a file that cannot be opened is damaged.
    GsdmlDecodeResult Decode_GSDML(const QString &GSDML_Path, const QString &GSDML_FileName);
    // Reads a description from the bytes of a file.
    GsdmlDecodeResult Decode_GSDML(QByteArrayView bytes);

    // The primary-language text of that identifier (the first one the file gives), or the identifier itself.
    std::string GetString_ExternalTextList(std::string_view Str) const;
    // Fills ArrValueList with the numbers of a blank-separated list; negative and unreadable ones are dropped.
    bool GetValuesFromValueList(std::string_view ValueList);

    QString FGSDML_FileName;
    QString FGSDML_Path;
    TProfileHeader ProfileHeader;
    TProfileBody ProfileBody;
    std::vector<std::int32_t> ArrValueList;

private:
    bool readDocument(const pugi::xml_document &Xml1);
    void indexTexts();

    // The primary-language texts by identifier: an open-addressed table (a power of two long, at most half full)
    // of positions in the text list plus one, 0 for a free slot.
    std::vector<std::uint32_t> m_textSlots;
};
