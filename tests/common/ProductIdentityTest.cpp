/*
 * Checks the product table that ties a numeric product type to its description, codes, version and
 * window title. The first test fixes which type numbers exist, the second compares the texts of
 * chosen rows exactly, and the third builds a web address from a software code. The tests share no
 * state, so they can run in any order.
 */
#include "common/ProductIdentity.h"

#include <gtest/gtest.h>


TEST(ProductIdentity, NinetyFourTypesInFiveGroups)
{
    // With both ends of each group below included, the groups hold 28 + 32 + 32 + 1 + 1 = 94
    // types.
    const QList<int> &types = productTypes();
    EXPECT_EQ(types.size(), 94);
    // The lookup goes by type number, not by position in the list: the numbers have gaps between
    // the groups.
    for (int type : types)
        EXPECT_EQ(Product_Table(type).type, type);
    for (int type : {0, 27, 100, 131, 200, 231, 300, 400})
        EXPECT_TRUE(isProductType(type)) << type;
    // These numbers lie just outside the groups, so a range stretched by one at a tested end fails
    // here.
    for (int type : {-1, 28, 99, 132, 199, 232, 299, 301, 401})
        EXPECT_FALSE(isProductType(type)) << type;
}

TEST(ProductIdentity, RowsAndTitles)
{
    struct Case {
        int type;
        const char16_t *description;
        const char16_t *title;
        const char16_t *version;
    };
    // A title drops the description's " - Converter" where there is one, and ends in a blank that
    // the exact comparison needs.
    const Case cases[] = {
        {205, u"BACnet Master / HTTP/REST Client - Converter",
         u"Brivex - Configurator QXS205 - BACnet Master / HTTP/REST Client ", u"1.000"},
        {0, u"MQTT Broker", u"Brivex - Configurator QXS000 - MQTT Broker ", u"1.000"},
        {5, u"Modbus Slave / MQTT Broker - Converter", u"Brivex - Configurator QXS005 - Modbus Slave / MQTT Broker ",
         u"1.000"},
        {4, u"Modbus Master / MQTT Broker - Converter",
         u"Brivex - Configurator QXS004 - Modbus Master / MQTT Broker ", u"1.001"},
        {7, u"Modbus TCP Slave / MQTT Broker - Converter",
         u"Brivex - Configurator QXS007 - Modbus TCP Slave / MQTT Broker ", u"1.001"},
        {103, u"Modbus TCP Master / HTTP/REST Server - Converter",
         u"Brivex - Configurator QXS103 - Modbus TCP Master / HTTP/REST Server ", u"1.001"},
        {222, u"PROFINET Slave / HTTP/REST Client - Converter",
         u"Brivex - Configurator QXS222 - PROFINET Slave / HTTP/REST Client ", u"1.001"},
        {102, u"Modbus Slave + SNIFFER / HTTP/REST Server - Converter",
         u"Brivex - Configurator QXS102 - Modbus Slave + SNIFFER / HTTP/REST Server ", u"1.000"},
        // Two blanks after "MQTT": kept in both for 130, only in the description for 230.
        {130, u"MQTT  / HTTP/REST Server - Converter", u"Brivex - Configurator QXS130 - MQTT  / HTTP/REST Server ",
         u"1.000"},
        {230, u"MQTT  / HTTP/REST Client - Converter", u"Brivex - Configurator QXS230 - MQTT / HTTP/REST Client ",
         u"1.000"},
        {300, u"Programmable unit", u"Brivex - Configurator QXS300 - Programmable unit ", u"1.000"},
        {400, u"M-Bus Master / FTP Client", u"Brivex - Configurator QXS400 - M-Bus Master / FTP Client ", u"1.000"},
    };
    for (const Case &c : cases) {
        const ProductRow &row = Product_Table(c.type);
        EXPECT_EQ(row.description, QString::fromUtf16(c.description)) << c.type;
        EXPECT_EQ(mainCaptionOf(c.type), QString::fromUtf16(c.title)) << c.type;
        EXPECT_EQ(row.version, QString::fromUtf16(c.version)) << c.type;
    }
    // The three codes share the type padded to three digits, 5 giving "005", and differ only in
    // their third letter.
    const ProductRow &row = Product_Table(5);
    EXPECT_EQ(row.softwareCode, QStringLiteral("QXS005"));
    EXPECT_EQ(row.manualCode, QStringLiteral("QXM005"));
    EXPECT_EQ(row.hardwareCode, QStringLiteral("QXH005"));
}

TEST(ProductIdentity, ProductPage)
{
    // The base address is passed without a closing slash; the result has one before "HOME".
    EXPECT_EQ(productPageUrl(QStringLiteral("https://maker.example"), QStringLiteral("QXS205")),
              QStringLiteral("https://maker.example/HOME/default.asp?frompg=QXS205"));
}
