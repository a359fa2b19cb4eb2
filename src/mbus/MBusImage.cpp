/*
 * Builds the binary image of the M-Bus network in Bank2_Buffer: header, node records, variable
 * records, VIF texts and trailer, in that order. ImageReader turns the enabled elements into
 * ImageNode and ImageVariable lists, checkFields tests counts and size, assignDataAddresses lays
 * out the data, and Create_Bin_MBus then stores the bytes. The order counts: the addresses are
 * summed from value sizes found while reading, and the narrow fields of the records rely on the
 * limits tested before. A broken limit or a missing required number throws before any byte of the
 * image is stored.
 */
#include "mbus/MBusImage.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include "common/OutputBuffers.h"
#include "common/OutputError.h"
#include "common/ProgramState.h"
#include "common/ProjectFiles.h"
#include "common/Text.h"
#include "mbus/MBusAttributes.h"
#include "mbus/MBusNetwork.h"
#include "mbus/MBusValueLists.h"

namespace {

namespace NA = NodeAttribute;
namespace VA = VariableAttribute;

constexpr int ImageKindOffset = 1772; // of the general-parameter block
constexpr quint8 ImageKind = 0xC0;
// The sizes are the strides of the store loop and also enter the size check, so they must follow
// the fields: a node's last byte is at offset 27, a variable's at 26 and the trailer's at 7.
constexpr int HeaderSize = 9;
constexpr int NodeRecordSize = 28;
constexpr int VariableRecordSize = 27;
constexpr int TrailerSize = 8;
// Each limit is the largest value of the field that holds it: one byte for the node count and the
// text length, two for the variable count and the data addresses.
constexpr int MaxNodes = 255;
constexpr size_t MaxVariables = 0xFFFF; // per node
constexpr int MaxAddress = 0xFFFF;
constexpr int MaxVifText = 255;

// One enabled variable, already in the codes and widths of its record. bytes and number are not
// stored: the first feeds the address layout, the second the fault messages.
struct ImageVariable {
    quint8 type = 0;
    quint8 function = 0;
    quint8 dataField = 0;
    int valueAddress = 0;
    bool scale = false;
    int scaleAddress = 0;
    quint8 unit = 0;
    quint32 storage = 0;
    quint32 tariff = 0;
    quint8 vife = 0;
    quint8 options = 0;
    quint8 length = 0;
    QString vifText;
    quint8 position = 1;
    quint8 postOperation = 0;
    int bytes = 0; // of the value in the data image
    int number = 0; // among the node's elements in the file, from 1
};

// One enabled node that has at least one enabled variable. The add fields stay 0 until
// assignDataAddresses sets them.
struct ImageNode {
    quint8 idType = 0;
    quint32 id = 1;
    quint8 options = 0;
    bool byPosition = false;
    quint8 swap = 0;
    quint8 frames = 250;
    quint8 msdLength = 0;
    quint8 msdOffset = 0;
    quint8 resetCode = 255;
    int addNodeState = 0, addIdent = 0, addMsd = 0, addAccess = 0, addSignal = 0;
    std::vector<ImageVariable> variables;
    int number = 0; // among the network's elements in the file, from 1
};

namespace NodeOption {
// NodeState, IdentNum, Msd and AccessNumber also make assignDataAddresses set data bytes aside;
// the other bits only go into the record.
constexpr quint8 NodeState = 0x01, IdentNum = 0x02, BcdIdent = 0x04, Msd = 0x08, AccessNumber = 0x20, SendSndNke = 0x40,
                 ResetApp = 0x80;
}
namespace VariableOption {
constexpr quint8 Bcd = 0x01, Swap = 0x02, SixByteTimePoint = 0x04, Force32 = 0x08, Float = 0x10;
}

quint8 functionCode(qint64 index)
{
    // Minimum and maximum trade places between the list and the record's function field.
    switch (index) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return quint8(index);
    }
}

// Turns the place in the dimension list into the record's code: 3 gives 7 and 7 gives 13. A place
// outside the list gives 2, the same as place 1.
quint8 dataFieldCode(qint64 dimension)
{
    constexpr quint8 Codes[] = {1, 2, 4, 7, 3, 6, 5, 13};
    return dimension >= 0 && dimension < qint64(std::size(Codes)) ? Codes[dimension] : 2;
}

class ImageReader {
public:
    // The path serves only the fault messages; the elements come from the caller.
    explicit ImageReader(const QString &path) : m_file(QDir::toNativeSeparators(path)) { }

    void readNode(const pugi::xml_node &element, int nodeNumber)
    {
        const MBusAttributes a = MBusAttributes::ofNode(element);
        // A missing or unreadable Enable_Node counts as 1, so such a node is on; a variable is on
        // only when its Enable is exactly "1".
        if (a.number(NA::Enable_Node, 1) != 1)
            return;
        ImageNode node;
        node.number = nodeNumber;
        node.idType = quint8(a.number(NA::Node_ID_Type, 0));
        // ID goes before the two older fields when it holds a number. Otherwise the address kind
        // picks one of them, and 1 stands in when that holds none.
        if (const std::optional<qint64> id = a.number(NA::ID))
            node.id = quint32(*id);
        else
            node.id = quint32(a.number(node.idType != 0 ? NA::ID_Secondary : NA::ID_Primary, 1));
        const auto option = [&](int id, quint8 bit) { return a.number(id, 0) == 1 ? bit : quint8(0); };
        node.options = option(NA::Node_State, NodeOption::NodeState) | option(NA::Ident_Num, NodeOption::IdentNum)
            | option(NA::BCDtoINT_IN, NodeOption::BcdIdent)
            | option(NA::Enable_Manufacturer_Specific_Data, NodeOption::Msd)
            | option(NA::Enable_Access_Number, NodeOption::AccessNumber)
            | option(NA::Send_SND_NKE, NodeOption::SendSndNke) | option(NA::Reset_App, NodeOption::ResetApp);
        node.swap = quint8(a.number(NA::Swap_IN, 0));
        node.byPosition = a.number(NA::Var_List_Type, 0) == MBusLists::ByPosition;
        // The record holds one more than the attribute: a missing Cut_After gives 249 + 1 = 250.
        node.frames = quint8(a.number(NA::Cut_After, 249) + 1);
        node.msdLength = quint8(a.number(NA::MSD_Length, 0));
        node.msdOffset = quint8(a.number(NA::MSD_Offset, 0));
        node.resetCode = quint8(a.number(NA::Reset_App_Code, 255));

        const auto children = element.children();
        // The distance counts comments and texts too, so it is an upper bound and the list does
        // not grow again while it is filled.
        node.variables.reserve(size_t(std::distance(children.begin(), children.end())));
        int variableNumber = 0;
        for (const pugi::xml_node &child : children) {
            if (child.type() != pugi::node_element)
                continue;
            // Disabled variables are numbered as well, so that a message gives the variable's
            // place in the file and not in the image.
            ++variableNumber;
            const MBusAttributes v = MBusAttributes::ofVariable(child);
            if (v.isOne(VA::Enable))
                node.variables.push_back(readVariable(v, nodeNumber, variableNumber));
        }
        // A node with no enabled variable gets no record and is not counted. assignDataAddresses
        // relies on this, as it tests addresses only at variables.
        if (!node.variables.empty())
            m_nodes.push_back(std::move(node));
    }

    std::vector<ImageNode> &nodes() { return m_nodes; }

private:
    // Throws message 3919 with the file, the variable, the node and the attribute's name when
    // there is no number. Only enabled variables come here, so a disabled one may lack these
    // attributes.
    qint64 required(const MBusAttributes &v, int id, int nodeNumber, int variableNumber) const
    {
        const std::optional<qint64> value = v.number(id);
        if (!value)
            throw outputError(3919,
                {m_file, QString::number(variableNumber), QString::number(nodeNumber),
                    QString::fromLatin1(v.name(id))});
        return *value;
    }

    ImageVariable readVariable(const MBusAttributes &v, int nodeNumber, int variableNumber) const
    {
        ImageVariable variable;
        // With several of the three missing, the first in this order is the one told.
        const qint64 type = required(v, VA::Type, nodeNumber, variableNumber);
        const qint64 function = required(v, VA::Fun_Field, nodeNumber, variableNumber);
        const qint64 dimension = required(v, VA::Dim, nodeNumber, variableNumber);
        variable.number = variableNumber;
        variable.type = quint8(type);
        variable.function = functionCode(function);
        variable.dataField = dataFieldCode(dimension);
        variable.unit = quint8(v.number(VA::Unit, 0));
        variable.scale = v.isOne(VA::Scale);
        variable.storage = quint32(v.number(VA::StoNumber, 0));
        variable.tariff = quint32(v.number(VA::Tariff, 0));
        variable.vife = quint8(v.number(VA::VIFE, 0));
        const auto option = [&](int id, quint8 bit) { return v.isOne(id) ? bit : quint8(0); };
        variable.options = option(VA::BCDtoINT, VariableOption::Bcd) | option(VA::SWAP, VariableOption::Swap);
        // For other types the text stays empty, whatever the attribute holds, and takes no room in
        // the text area.
        if (type == MBusLists::VifInAsciiType)
            variable.vifText = QString::fromUtf8(v.text(VA::VIF_ASCII).value_or(std::string_view()));
        variable.length = dimension == MBusLists::VariableLengthDimension ? quint8(v.number(VA::Length, 0)) : 0;
        variable.options |= option(VA::TP_Mod_Regs, VariableOption::SixByteTimePoint)
            | option(VA::ForceInteger32, VariableOption::Force32);
        variable.postOperation = quint8(v.number(VA::Post_Operation, 0));
        variable.options |= option(VA::Conv_Float, VariableOption::Float);
        variable.position = quint8(v.number(VA::Position, 1));
        // Called last because it needs the length and the finished option bits. It takes type and
        // dimension as the file gives them, not the codes of the record.
        variable.bytes = valueBytes(qint32(type), qint32(dimension), variable.length,
            variable.options & VariableOption::SixByteTimePoint,
            variable.options & (VariableOption::Force32 | VariableOption::Float));
        return variable;
    }

    QString m_file;
    std::vector<ImageNode> m_nodes;
};

// Ends the run with the text that tells which limit of the image the network breaks, and where: the file and the
// numbers of the node (and variable) in it, then the values.
[[noreturn]] void refuse(int textId, const QString &file, const QList<qint64> &values)
{
    // The file fills the first place of the message and the values follow in the caller's order.
    QStringList filled {file};
    for (const qint64 value : values)
        filled.append(QString::number(value));
    throw outputError(textId, filled);
}

// Checks, node after node, the fields of the image (the node count, a node's variable count, a VIF text's length)
// and its bytes against the limit; the first node that breaks one is told.
void checkFields(const std::vector<ImageNode> &nodes, qint64 byteLimit, const QString &file)
{
    // Sums what the store loop will write: one node with two variables and a VIF text of 3
    // characters makes 17 + 28 + 2 * 27 + 3 = 102 bytes.
    qint64 bytes = HeaderSize + TrailerSize;
    for (size_t index = 0; index < nodes.size(); ++index) {
        const ImageNode &node = nodes[index];
        // Index 255 is the 256th node, the first one too many.
        if (index == size_t(MaxNodes))
            refuse(3925, file, {node.number, MaxNodes});
        if (node.variables.size() > MaxVariables)
            refuse(3926, file, {node.number, qint64(node.variables.size()), MaxVariables});
        bytes += NodeRecordSize;
        for (const ImageVariable &variable : node.variables) {
            if (variable.vifText.size() > MaxVifText)
                refuse(3927, file, {variable.number, node.number, variable.vifText.size(), MaxVifText});
            bytes += VariableRecordSize + variable.vifText.size();
        }
        if (bytes > byteLimit)
            refuse(3920, file, {node.number, bytes, byteLimit});
    }
}

// Gives every node its data block, in node order from address 0; the first variable whose data pass address 65535
// is told.
void assignDataAddresses(std::vector<ImageNode> &nodes, const QString &file)
{
    int at = 0;
    // Hands out the next free address and moves on only when the item is on, so an item that is
    // off gets the address of whatever follows. With node state, identification and access number
    // on and manufacturer data off, a first node gets 0, 1, 5 for the data that is off, 5 for
    // access, and 6 for addSignal.
    const auto take = [&at](bool on, int bytes) {
        const int address = at;
        if (on)
            at += bytes;
        return address;
    };
    for (ImageNode &node : nodes) {
        node.addNodeState = take(node.options & NodeOption::NodeState, 1);
        node.addIdent = take(node.options & NodeOption::IdentNum, 4);
        node.addMsd = take(node.options & NodeOption::Msd, node.msdLength);
        node.addAccess = take(node.options & NodeOption::AccessNumber, 1);
        node.addSignal = at;
        // A variable's scale address is the highest address stored so far.
        for (ImageVariable &variable : node.variables) {
            variable.valueAddress = take(true, variable.bytes);
            variable.scaleAddress = take(variable.scale, 1);
            // The scale address is the last one taken for the variable, so testing it covers the
            // value's address and the node's own before it. It is stored in two bytes even without
            // a scale: a 4-byte value at 65532 is refused, as its scale address would be 65536.
            if (variable.scaleAddress > MaxAddress)
                refuse(3928, file, {variable.number, node.number, variable.scaleAddress, MaxAddress});
        }
    }
}

// A text that is no 32-bit number gives the fallback; a negative one wraps, so -1 becomes
// 4294967295.
quint32 parGenNumber(const ProjectFiles &files, const char *key, int fallback)
{
    const ProjectFileReader &parGen = files.open(state().File_ParGen);
    return quint32(toInt32(parGen.text(key)).value_or(fallback));
}

} // namespace

// Returns the length of the image in bytes, from the header to the end of the trailer. When the
// network file does not exist, the image has no nodes and is 9 + 8 = 17 bytes long.
qint32 Create_Bin_MBus(OutputBuffers &buffers, qint32 limit, const ProjectFiles &files)
{
    const QString &path = state().File_M_Bus;
    ImageReader reader(path);
    const ProjectFileReader &network = files.open(path);
    if (network.exists()) {
        int nodeNumber = 0;
        for (const pugi::xml_node &child : network.root().children()) {
            if (child.type() == pugi::node_element)
                reader.readNode(child, ++nodeNumber);
        }
    }
    std::vector<ImageNode> &nodes = reader.nodes();

    const QString file = QDir::toNativeSeparators(path);
    // The image must fit both the caller's limit and the buffer, so the smaller one counts.
    checkFields(nodes, std::min<qint64>(limit, qint64(buffers.Bank2_Buffer.size())), file);
    assignDataAddresses(nodes, file);
    qint64 variableCount = 0;
    qint64 textBytes = 0;
    for (const ImageNode &node : nodes) {
        variableCount += qint64(node.variables.size());
        for (const ImageVariable &variable : node.variables)
            textBytes += variable.vifText.size();
    }
    // The parts follow each other without gaps. Two nodes with three variables in all and 5 text
    // bytes put the variables at 9 + 56 = 65, the texts at 65 + 81 = 146, the trailer at 151 and
    // the end at 159.
    const qint64 variablesAt = HeaderSize + NodeRecordSize * qint64(nodes.size());
    const qint64 textsAt = variablesAt + VariableRecordSize * variableCount;
    const qint64 trailerAt = textsAt + textBytes;
    const qint64 length = trailerAt + TrailerSize;

    const std::span<quint8> image(buffers.Bank2_Buffer.data(), size_t(length));
    // The block was packed already: this mark stays in the block and reaches no file.
    buffers.ParGen_Block[ImageKindOffset] = ImageKind;
    storeU8(image, 0, ImageKind);
    // The header is the kind byte, the offset of the first node record and the offset of the
    // trailer.
    storeU32(image, 1, HeaderSize);
    storeU32(image, 5, quint32(trailerAt));

    // Three cursors run through the three areas at once. All count from the start of the image,
    // and the records store them as offsets.
    int nodeAt = HeaderSize;
    int variableAt = int(variablesAt);
    int textAt = int(textsAt);
    for (const ImageNode &node : nodes) {
        storeU8(image, nodeAt + 0, node.idType);
        // Address 12345678 is 0x00BC614E and is stored as 00 BC 61 4E.
        for (int i = 0; i < 4; ++i) // most significant byte first
            storeU8(image, nodeAt + 1 + i, quint8(node.id >> (8 * (3 - i))));
        storeU16(image, nodeAt + 5, quint16(node.variables.size()));
        // variableAt stands at this node's first variable here, because the variables of the nodes
        // before it have already moved it on.
        storeU32(image, nodeAt + 7, quint32(variableAt));
        storeU8(image, nodeAt + 11, node.options);
        storeU8(image, nodeAt + 12, node.byPosition ? 0x01 : 0x00);
        storeU16(image, nodeAt + 13, quint16(node.addNodeState));
        storeU16(image, nodeAt + 15, quint16(node.addIdent));
        storeU8(image, nodeAt + 17, node.swap);
        storeU8(image, nodeAt + 18, node.frames);
        storeU8(image, nodeAt + 19, node.msdLength);
        storeU8(image, nodeAt + 20, node.msdOffset);
        storeU16(image, nodeAt + 21, quint16(node.addMsd));
        storeU16(image, nodeAt + 23, quint16(node.addSignal));
        storeU16(image, nodeAt + 25, quint16(node.addAccess));
        storeU8(image, nodeAt + 27, node.resetCode);
        nodeAt += NodeRecordSize;

        for (const ImageVariable &variable : node.variables) {
            storeU8(image, variableAt + 0, variable.type);
            storeU8(image, variableAt + 1, variable.function);
            storeU8(image, variableAt + 2, variable.dataField);
            storeU16(image, variableAt + 3, quint16(variable.valueAddress));
            storeU8(image, variableAt + 5, variable.scale ? 1 : 0);
            storeU16(image, variableAt + 6, quint16(variable.scaleAddress));
            storeU8(image, variableAt + 8, variable.unit);
            storeU32(image, variableAt + 9, variable.storage);
            storeU32(image, variableAt + 13, variable.tariff);
            storeU8(image, variableAt + 17, variable.vife);
            storeU8(image, variableAt + 18, variable.options);
            storeU8(image, variableAt + 19, variable.length);
            // checkFields has refused texts over 255 characters, so the length fits the byte.
            storeU8(image, variableAt + 20, quint8(variable.vifText.size()));
            // Taken before the text is stored, so it is the offset of the text's first byte. An
            // empty text gets the offset where the next text will begin.
            storeU32(image, variableAt + 21, quint32(textAt));
            storeU8(image, variableAt + 25, variable.position);
            storeU8(image, variableAt + 26, variable.postOperation);
            variableAt += VariableRecordSize;
            // The converter reads the text from its end: last character first, the low byte of each.
            for (qsizetype i = variable.vifText.size() - 1; i >= 0; --i)
                storeU8(image, textAt++, quint8(variable.vifText.at(i).unicode()));
        }
    }

    // textAt has arrived here too, since textBytes summed the same text sizes.
    const int trailer = int(trailerAt);
    storeU16(image, trailer, 0);
    storeU32(image, trailer + 2, parGenNumber(files, "Meter_Req_Delay", 100));
    storeU8(image, trailer + 6, quint8(parGenNumber(files, "Meter_NS_Error_Code", 0)));
    // The count fits one byte because checkFields stops at 255 nodes.
    storeU8(image, trailer + 7, quint8(nodes.size()));
    return qint32(length);
}
