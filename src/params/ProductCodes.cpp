/*
 * Builds the list of order codes for a product type and reads the options back out of a chosen
 * code. The type is first sorted into a variant group, then each variant of the group is combined
 * with the five option parts. The two readers work on the text alone and don't check that a code
 * is in the list.
 */
#include "params/ProductCodes.h"

#include <QList>

#include "common/ProductIdentity.h"
#include "common/Text.h"

namespace {

enum class Variants { NoCodes, None, Bacnet, Serial };

// A type in none of the three lists gets NoCodes, so a new model has to be entered in one of them
// before it can have codes.
Variants variantsOf(int type)
{
    static const QList<int> bacnet = {9, 105, 106, 205, 206};
    static const QList<int> serial = {100, 101, 102, 117, 200, 201, 202, 217};
    static const QList<int> plain = [] {
        QList<int> types = {4, 5, 7, 23, 103, 104, 300, 400};
        for (int type = 107; type <= 131; ++type) {
            if (type != 117)
                types.append(type);
        }
        for (int type = 203; type <= 231; ++type) {
            if (type != 205 && type != 206 && type != 217)
                types.append(type);
        }
        return types;
    }();
    if (bacnet.contains(type))
        return Variants::Bacnet;
    if (serial.contains(type))
        return Variants::Serial;
    return plain.contains(type) ? Variants::None : Variants::NoCodes;
}

} // namespace

QStringList productCodes(int productType)
{
    QStringList variants;
    switch (variantsOf(productType)) {
    case Variants::None:
        // One empty variant, not an empty list: the loop below then runs once and yields five
        // codes.
        variants = {QString()};
        break;
    case Variants::Bacnet:
        variants = {QStringLiteral("-IP"), QStringLiteral("-MSTP")};
        break;
    case Variants::Serial:
        variants = {QStringLiteral("-2"), QStringLiteral("-5")};
        break;
    case Variants::NoCodes:
        return {};
    }
    static const QStringList options = {QString(), QStringLiteral("-L4M"), QStringLiteral("-L4M-E"),
                                        QStringLiteral("-L4M-VPN"), QStringLiteral("-L4M-E-VPN")};
    const QString hardware = Product_Table(productType).hardwareCode;
    QStringList codes;
    // The variant is the outer loop, so position = variant * 5 + option: for a serial model "-5"
    // with "-L4M-E" stands at 1 * 5 + 2 = 7.
    for (const QString &variant : variants) {
        for (const QString &option : options)
            codes.append(hardware + variant + option + QStringLiteral("-B2"));
    }
    return codes;
}

ProductOptions GetOptionsFormProductCode(const QString &code)
{
    QString kept = trimText(code).toUpper();
    if (const qsizetype dash = kept.indexOf(u'-'); dash >= 0)
        kept = trimText(QStringView(kept).sliced(dash));
    return {kept.contains(QStringLiteral("-L4M")), kept.contains(QStringLiteral("-E")),
            kept.contains(QStringLiteral("-VPN"))};
}

bool isBacnetIpCode(const QString &code)
{
    // The closing dash is there in every listed BACnet/IP code, since "-B2" or an option part
    // follows the variant.
    return code.contains(QStringLiteral("-IP-"));
}
